/*
 * Builds the HTML of the simulated unit's web pages from a Unit's state, a PageLook and, for the
 * system page, a WorkSchedule. Every page goes through page(), which wraps a body in the same HTML
 * 4.01 frame and names the charset in a meta element. The result is a QString, left for the caller
 * to encode. The PageLook flags remove the maintenance link and the form fields. Counter units
 * also get the system-settings link and the stream task form.
 */
#include "tools/unitsim/PageHtml.h"

#include "tools/unitsim/Unit.h"

namespace unitsim {
namespace {

// All three values are filled by one multi-argument arg call, so a %-sequence inside the title or
// body is not substituted again. The title is escaped here, but the body must already be HTML.
QString page(const PageLook& look, const QString& title, const QString& body) {
    return QString(
               "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n"
               "<html>\r\n<head>\r\n"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\r\n"
               "<title>%2</title>\r\n</head>\r\n<body>\r\n%3</body>\r\n</html>\r\n")
        .arg(look.charset, htmlEscape(title), body);
}

QString kindText(const Unit& unit) {
    return unit.kind() == UnitKind::Analog ? "アナログKorvex" : "カウンターKorvex";
}

QString stateText(bool running) {
    return running ? "動作中" : "停止中";
}

// One post form per task: it shows the task's state as text, and the submit button's name and
// value tell which task was pressed.
QString taskForm(const QString& action, const QString& label, const QString& name,
                 const QString& value, bool running) {
    return QString(
               "<form method=\"post\" action=\"%1\">\r\n"
               "<p>%2: %3 <input type=\"submit\" name=\"%4\" value=\"%5\"></p>\r\n"
               "</form>\r\n")
        .arg(action, label, stateText(running), name, value);
}

// Every page except the overview ends with these links; the system-settings link appears only for
// counter units.
QString menu(const Unit& unit) {
    QString links =
        "<p><a href=\"/index.htm\">概要</a> | <a href=\"/maint/mainte.htm\">機器保守設定</a>";
    if (unit.kind() == UnitKind::Counter)
        links += " | <a href=\"/syspara/syspara.htm\">システム設定</a>";
    return links + "</p>\r\n";
}

QString checkedIf(bool on) {
    return on ? " checked" : "";
}

}  // namespace

QString htmlEscape(const QString& text) {
    return text.toHtmlEscaped();
}

QString overviewPage(const Unit& unit, const PageLook& look) {
    QString body = QString(
                       "<h1>概要</h1>\r\n<table border=\"1\">\r\n"
                       "<tr><th>ユニット名</th><td>%1</td></tr>\r\n"
                       "<tr><th>IPアドレス</th><td>%2</td></tr>\r\n"
                       "<tr><th>種別</th><td>%3</td></tr>\r\n</table>\r\n")
                       .arg(htmlEscape(unit.name()), unit.addressText(), kindText(unit));
    if (look.maintLink) body += "<p><a href=\"/maint/mainte.htm\">機器保守設定</a></p>\r\n";
    if (unit.kind() == UnitKind::Counter)
        body += "<p><a href=\"/syspara/syspara.htm\">システム設定</a></p>\r\n";
    return page(look, "概要", body);
}

QString maintenancePage(const Unit& unit, const PageLook& look) {
    const QString action = "/maint/mainte.htm";
    const bool command = unit.running(Task::Command);
    QString body = "<h1>機器保守設定</h1>\r\n";
    // The state markers are HTML comments, hidden in a browser but present in the page text: the
    // command-task marker always, and the stream marker only on counter units.
    body += command ? "<!--cmnds_is_running-->\r\n" : "<!--cmnds_is_stopped-->\r\n";
    if (unit.kind() == UnitKind::Counter) {
        const bool stream = unit.running(Task::Stream);
        body += stream ? "<!--stream_is_running-->\r\n" : "<!--stream_is_stopped-->\r\n";
        body += taskForm(action, "Stream Task", "task_stream", "STREAM", stream);
    }
    body += taskForm(action, "Command Task", "task_cmnds", "CMNDS", command);
    // The hidden note comes first: the shown one must be the only one after a visible
    // display:block, since the tool looks for that order.
    const QString started = "Command Task起動操作終了";
    const QString stopped = "Command Task停止操作終了";
    // The note texts follow the command state: while it runs, the visible note has the start text
    // and the hidden note the stop text; when it is stopped, the two swap.
    body += QString("<div id=\"cmnds_note_off\" style=\"display:none\">%1</div>\r\n")
                .arg(command ? stopped : started);
    body += QString("<div id=\"cmnds_note_on\" style=\"display:block\">%1</div>\r\n")
                .arg(command ? started : stopped);

    body += QString("<form method=\"post\" action=\"%1\">\r\n<table>\r\n").arg(action);
    // Each field is left out when its PageLook flag is off, so with both flags off the form holds
    // only the submit button.
    if (look.unitNameField)
        body += QString(
                    "<tr><td>ユニット名</td><td><input type=\"text\" name=\"unitnm\" "
                    "value=\"%1\" maxlength=\"17\"></td></tr>\r\n")
                    .arg(htmlEscape(unit.name()));
    // The rootpas field carries unit.sessionPassword(), not the web login password.
    if (look.rootPasswordField)
        body += QString(
                    "<tr><td>rootパスワード</td><td><input type=\"text\" name=\"rootpas\" "
                    "value=\"%1\"></td></tr>\r\n")
                    .arg(htmlEscape(unit.sessionPassword()));
    body += "</table>\r\n<input type=\"submit\" name=\"save_unit\" value=\"設定\">\r\n</form>\r\n";
    body += menu(unit);
    return page(look, "機器保守設定", body);
}

// The A/D state line appears only for analog units, but the buttons depend on adcButtons alone.
QString monitorPage(const Unit& unit, const PageLook& look, const QString& path, bool adcButtons) {
    QString body = "<h1>KorvexMailモニタ</h1>\r\n";
    if (unit.kind() == UnitKind::Analog)
        body += QString("<p>A/D: %1</p>\r\n").arg(stateText(unit.running(Task::Adc)));
    if (adcButtons) {
        body += QString(
                    "<form method=\"post\" action=\"%1\">\r\n"
                    "<input type=\"submit\" name=\"adc\" value=\"ADCon\">\r\n"
                    "<input type=\"submit\" name=\"adc\" value=\"ADCoff\">\r\n"
                    "</form>\r\n")
                    .arg(path);
    }
    body += menu(unit);
    return page(look, "KorvexMailモニタ", body);
}

QString systemPage(const Unit& unit, const PageLook& look, const WorkSchedule& schedule) {
    QString body = "<h1>システム設定</h1>\r\n";
    body += "<form method=\"post\" action=\"/syspara/syspara.htm\">\r\n";
    body += QString(
                "<p>稼働スケジュール: "
                "<input type=\"radio\" name=\"work_schedule\" id=\"id_radio_work_schedule_0\" "
                "value=\"0\"%1>無効 "
                "<input type=\"radio\" name=\"work_schedule\" id=\"id_radio_work_schedule_1\" "
                "value=\"1\"%2>有効</p>\r\n")
                .arg(checkedIf(!schedule.enabled), checkedIf(schedule.enabled));
    // Two-digit, zero-padded fields: hour 8 shows "08" and minute 0 shows "00".
    auto number = [](const QString& name, int value) {
        return QString("<input type=\"text\" name=\"%1\" value=\"%2\" size=\"2\">")
            .arg(name)
            .arg(value, 2, 10, QChar('0'));
    };
    body +=
        QString("<p>開始 %1:%2 終了 %3:%4</p>\r\n")
            .arg(number("work_start_h", schedule.startHour),
                 number("work_start_m", schedule.startMinute),
                 number("work_end_h", schedule.endHour), number("work_end_m", schedule.endMinute));
    body += "<p>";
    // %1 appears twice in the pattern, so each day fills both the name suffix and the label, as in
    // work_week_Mon.
    for (const QString& day : weekdayNames()) {
        body += QString("<input type=\"checkbox\" name=\"work_week_%1\" value=\"1\"%2>%1 ")
                    .arg(day, checkedIf(schedule.days.contains(day)));
    }
    body += "</p>\r\n<input type=\"submit\" name=\"save_schedule\" value=\"設定\">\r\n</form>\r\n";
    body += menu(unit);
    return page(look, "システム設定", body);
}

// The text is escaped and put in one paragraph; page() escapes the title.
QString messagePage(const PageLook& look, const QString& title, const QString& text) {
    return page(look, title, QString("<p>%1</p>\r\n").arg(htmlEscape(text)));
}

}  // namespace unitsim
