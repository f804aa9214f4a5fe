/*
 * Drives the application's start window through a scripted demo. It opens the search, analog,
 * optional counter and CSV windows by clicking named buttons and menu actions, types in the
 * simulated units' addresses to connect, waits inside Qt test event loops and saves PNG
 * screenshots into the output folder. Widgets are found by object name. A missing widget, a failed
 * wait or a write error prints to stderr and returns 1, and runScenario stops at the first nonzero
 * code. New windows are found by comparing the visible top-level widgets before and after each
 * click. One ModalAnswerer spans the connection steps, answering root logins and noting any other
 * dialog.
 */
#include "tools/demo/DemoScenario.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "app/MainWindows.h"
#include "platform/AppFolders.h"
#include "shell/Form_Start.h"
#include "tools/demo/ModalAnswerer.h"

namespace demo {
namespace {

// Flushes so each step shows at once even when stdout is a pipe.
void say(const QString& text) {
    std::printf("demo: %s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

// Returns 1 so that callers can hand back "return fail(...)" as their exit code.
int fail(const QString& text) {
    std::fprintf(stderr, "demo: %s\n", text.toUtf8().constData());
    return 1;
}

// Searches all descendants by object name and gives nullptr when none matches or the type differs.
template <typename T>
T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Returns false when the PNG cannot be written.
bool saveScreenshot(QWidget& window, const QString& path) {
    window.raise();
    QTest::qWait(300);  // let pending layouts and paints finish
    return window.grab().save(path, "PNG");
}

// The window the click opened: a visible top-level window that was not there before.
QWidget* newWindow(const QSet<QWidget*>& before) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && !before.contains(w)) return w;
    }
    return nullptr;
}

// The snapshot taken just before a click, for newWindow to compare against.
QSet<QWidget*> visibleWindows() {
    QSet<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible()) windows.insert(w);
    }
    return windows;
}

// Empty when the window has no Label_Log.
QString statusLine(QWidget& window) {
    auto* log = child<QLabel>(window, "Label_Log");
    return log ? log->text() : QString();
}

// The quickest chart redraw the window offers ("1秒"), so the short demo shows several.
int shortenRedrawInterval(QWidget& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->objectName() == QStringLiteral("mnuView_UpdateInterval_Index0")) {
            action->trigger();
            return 1;
        }
    }
    return 3;
}

// The start window's search: waits until every simulated unit is listed, selects the first
// and saves the window. The search window is closed again afterwards.
int runSearch(QWidget& start, const QStringList& listed, const QString& shotPath) {
    // If several actions match, the last one found is kept.
    QAction* menu = nullptr;
    for (QAction* action : start.findChildren<QAction*>()) {
        if (action->objectName() == QStringLiteral("mnuSearchKvx")) menu = action;
    }
    // A hidden menu item is treated as absent from this build.
    if (!menu || !menu->isVisible()) {
        return fail(QStringLiteral("this build has no unit search (mnuSearchKvx is hidden)"));
    }
    // Created before the menu is triggered, so it is watching for dialogs during the whole search.
    ModalAnswerer answerer{QString(), QString()};  // notes any error box
    const QSet<QWidget*> before = visibleWindows();
    menu->trigger();
    QPointer<QWidget> search;
    // The predicate stores the new window in the QPointer, which becomes null if the window is
    // later deleted.
    if (!QTest::qWaitFor([&] { return (search = newWindow(before)) != nullptr; }, 5000) ||
        !QTest::qWaitForWindowExposed(search)) {
        return fail(QStringLiteral("mnuSearchKvx opened no window"));
    }
    auto* list = child<QTreeWidget>(*search, "ListView1");
    if (!list) return fail(QStringLiteral("the search window has no ListView1"));
    // Matches on column 0 and gives -1 while an address is not listed yet.
    auto rowOf = [list](const QString& address) {
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            if (list->topLevelItem(r)->text(0) == address) return r;
        }
        return -1;
    };
    // Ends early if the search window goes away, so the following check can tell a closed window
    // from a timeout.
    const bool all = QTest::qWaitFor(
        [&] {
            return !search || std::all_of(listed.begin(), listed.end(),
                                          [&](const QString& a) { return rowOf(a) >= 0; });
        },
        10000);
    if (!search) return fail(QStringLiteral("the search window closed while searching"));
    // Any noted dialog fails the step even when every unit was found.
    if (!all || !answerer.otherDialogs().isEmpty()) {
        return fail(QStringLiteral("not every unit was found; status line: \"") +
                    statusLine(*search) + QStringLiteral("\"; dialogs: ") +
                    answerer.otherDialogs().join(u'|'));
    }
    for (const QString& address : listed) {
        QStringList row;
        // Every address now has a row, so rowOf cannot return -1 here.
        for (int c = 0; c < list->columnCount(); ++c)
            row << list->topLevelItem(rowOf(address))->text(c);
        say(QStringLiteral("found: ") + row.join(QStringLiteral(" | ")));
    }
    // Selects the first expected unit so the screenshot shows a selection.
    list->setCurrentItem(list->topLevelItem(rowOf(listed.first())));
    if (!saveScreenshot(*search, shotPath)) return fail(QStringLiteral("cannot write ") + shotPath);
    say(QStringLiteral("search window: ") + shotPath);
    search->close();
    return 0;
}

// A CSV window from the start window's "CSVファイルでプロット", reading the first alert file the
// analog window wrote, the way a user types its path.
int showAlertFile(QWidget& start, const QString& alertFolder, const QString& shot) {
    // Files are sorted by name and the first one is used.
    const QStringList alerts =
        QDir(alertFolder).entryList({QStringLiteral("*アラート_*.csv")}, QDir::Files, QDir::Name);
    if (alerts.isEmpty()) return fail(QStringLiteral("no alert file in ") + alertFolder);
    const QString path = QDir(alertFolder).absoluteFilePath(alerts.first());
    say(QStringLiteral("alert file: ") + path);

    auto* csvButton = child<QAbstractButton>(start, "Command1");
    if (!csvButton || csvButton->isHidden()) {
        return fail(QStringLiteral("this build has no CSV window (Command1 is hidden)"));
    }
    const QSet<QWidget*> before = visibleWindows();
    csvButton->click();
    QPointer<QWidget> csv;
    if (!QTest::qWaitFor([&] { return (csv = newWindow(before)) != nullptr; }, 5000) ||
        !QTest::qWaitForWindowExposed(csv)) {
        return fail(QStringLiteral("Command1 opened no window"));
    }
    auto* name = child<QLineEdit>(*csv, "Text_CsvFileName");
    auto* read = child<QAbstractButton>(*csv, "Command_ReadCsvFile");
    if (!name || !read) return fail(QStringLiteral("the CSV window has no file box or 読み込む"));
    // A fixed size keeps the screenshot the same from run to run.
    csv->resize(1100, 700);
    // Drops the ".csv" ending, which the name pattern guarantees, so the box gets the path without
    // its extension.
    name->setText(path.chopped(4));
    read->click();
    // Checked right after the click with no wait, so the read must have shown the chart by the
    // time click() returns.
    auto* chart = csv->findChild<QWidget*>(QStringLiteral("MSChart1"));
    if (!chart || !chart->isVisible())
        return fail(QStringLiteral("the alert file was not plotted"));
    if (!saveScreenshot(*csv, shot)) return fail(QStringLiteral("cannot write ") + shot);
    say(QStringLiteral("CSV window: ") + shot);
    return 0;
}

// Clicks a start-window button and returns the monitor window it opened.
QWidget* openFromStart(shell::Form_Start& start, const char* buttonName) {
    auto* button = child<QAbstractButton>(start, buttonName);
    if (!button || button->isHidden()) return nullptr;
    const QSet<QWidget*> before = visibleWindows();
    button->click();
    QWidget* window = nullptr;
    if (!QTest::qWaitFor([&] { return (window = newWindow(before)) != nullptr; }, 5000) ||
        !QTest::qWaitForWindowExposed(window)) {
        return nullptr;
    }
    return window;
}

// Types the address into the window's boxes, presses "接続" and waits for the connection.
// Empty on success, else why not.
QString connectWindow(QPointer<QWidget> window, const QString& address, ModalAnswerer& answerer) {
    // Missing address parts become empty boxes through value(), and any parts beyond four are
    // ignored.
    const char* boxes[] = {"Text1", "Text2", "Text3", "Text4"};
    const QStringList parts = address.split(u'.');
    for (int i = 0; i < 4; ++i) {
        auto* box = child<QLineEdit>(*window, boxes[i]);
        if (!box) return QStringLiteral("the window has no ") + boxes[i];
        box->setText(parts.value(i));
    }
    auto* connectButton = child<QAbstractButton>(*window, "Command_AutoConnect");
    auto* disconnectButton = child<QAbstractButton>(*window, "Command_AutoDisConnect");
    if (!connectButton || !disconnectButton) {
        return QStringLiteral("the window has no 接続/切断 buttons");
    }
    say(QStringLiteral("connecting to ") + address);
    connectButton->click();
    // A failed connect gives "接続" back; a working one enables "切断".
    const bool connected = QTest::qWaitFor(
        [&] {
            return !window || disconnectButton->isEnabled() || connectButton->isEnabled() ||
                   !answerer.otherDialogs().isEmpty();
        },
        60000);
    if (!window) return QStringLiteral("the window closed while connecting");
    // A wait that ended without 切断 being enabled counts as a failed connect. A timeout is reported
    // separately.
    if (!connected || !disconnectButton->isEnabled()) {
        QString why =
            QString::fromLatin1(connected ? "connecting failed" : "no connection after 60 s");
        why += QStringLiteral("; status line: \"") + statusLine(*window) + u'"';
        if (!answerer.otherDialogs().isEmpty()) {
            why += QStringLiteral("; dialogs: ") + answerer.otherDialogs().join(u'|');
        }
        return why;
    }
    say(QStringLiteral("connected (root logins answered: %1)").arg(answerer.loginsAnswered()));
    return {};
}

// Presses "切断" and waits until "接続" is back.
void disconnectWindow(QPointer<QWidget> window) {
    auto* connectButton = child<QAbstractButton>(*window, "Command_AutoConnect");
    child<QAbstractButton>(*window, "Command_AutoDisConnect")->click();
    say(QStringLiteral("disconnecting"));
    // After a timeout it prints nothing and reports no failure.
    if (QTest::qWaitFor([&] { return !window || connectButton->isEnabled(); }, 20000) && window) {
        say(QStringLiteral("status line: ") + statusLine(*window));
    }
}

struct DialogShot {
    const char* action;  // the menu item that opens the dialog
    const char* file;
};

// Opens each settings dialog of a monitor window through its menu item, saves a picture of it
// and closes it again without saving.
int shootDialogs(QWidget& window, std::initializer_list<DialogShot> shots,
                 const QString& outFolder) {
    for (const DialogShot& shot : shots) {
        auto* action = child<QAction>(window, shot.action);
        if (!action) return fail(QStringLiteral("the window has no ") + shot.action);
        const QSet<QWidget*> before = visibleWindows();
        action->trigger();
        QPointer<QWidget> dialog;
        if (!QTest::qWaitFor([&] { return (dialog = newWindow(before)) != nullptr; }, 5000) ||
            !QTest::qWaitForWindowExposed(dialog)) {
            return fail(QString::fromLatin1(shot.action) + QStringLiteral(" opened no dialog"));
        }
        const QString path = QDir(outFolder).absoluteFilePath(QString::fromLatin1(shot.file));
        if (!saveScreenshot(*dialog, path)) return fail(QStringLiteral("cannot write ") + path);
        say(dialog->windowTitle() + QStringLiteral(": ") + path);
        dialog->close();
        // A short pause after closing, before the next menu item takes its snapshot.
        QTest::qWait(100);
    }
    return 0;
}

void trigger(QWidget& window, const char* actionName) {
    // Does nothing when the window has no such action.
    if (auto* action = child<QAction>(window, actionName)) action->trigger();
}

// The counter window against its unit: the Andon panel halfway through the working day, then
// the results-with-target chart of input 0 filled up to the end of the day.
int runCounterPart(shell::Form_Start& start, const QString& unitAddress, const QString& outFolder,
                   int streamSeconds, ModalAnswerer& answerer) {
    const QString chartShot =
        QDir(outFolder).absoluteFilePath(QStringLiteral("counter-window.png"));
    const QString andonShot = QDir(outFolder).absoluteFilePath(QStringLiteral("counter-andon.png"));
    // The answerer comes from the analog part, so its login count and noted dialogs carry over
    // from there.
    QPointer<QWidget> counter = openFromStart(start, "Command_CT");
    if (!counter) return fail(QStringLiteral("Command_CT opened no window"));
    if (const QString why = connectWindow(counter, unitAddress, answerer); !why.isEmpty()) {
        return fail(QStringLiteral("counter window: ") + why);
    }
    trigger(*counter, "mnuView_Change_Graph_Type3");  // 生産管理表示
    say(QStringLiteral("letting frames stream for %1 s").arg(streamSeconds));
    // Splits the stream time in two: for 9 s the waits are 4500 ms and then 9000 - 4500 ms. The
    // second wait is the remainder, so the two always add up to streamSeconds.
    const int andonMs = streamSeconds * 1000 / 2;
    QTest::qWait(andonMs);
    // The QPointer is null if the window was deleted during the wait.
    if (!counter) return fail(QStringLiteral("the counter window closed while streaming"));
    if (!saveScreenshot(*counter, andonShot))
        return fail(QStringLiteral("cannot write ") + andonShot);
    say(QStringLiteral("counter Andon panel: ") + andonShot);
    trigger(*counter, "mnuView_Change_Graph_Type1");  // 入力0と目標値
    QTest::qWait(streamSeconds * 1000 - andonMs);
    if (!counter) return fail(QStringLiteral("the counter window closed while streaming"));
    if (!saveScreenshot(*counter, chartShot))
        return fail(QStringLiteral("cannot write ") + chartShot);
    say(QStringLiteral("counter window: ") + chartShot);
    if (const int code =
            shootDialogs(*counter,
                         {{"mnuTargetValSetting", "counter-target-dialog.png"},
                          {"mnuView_YAxis_DataScale_Custom", "counter-yrange-dialog.png"},
                          {"mnuSettingLogging", "counter-logging-dialog.png"}},
                         outFolder)) {
        return code;
    }
    disconnectWindow(counter);
    return 0;
}

}  // namespace

int runScenario(const QString& unitAddress, const QStringList& listedUnits,
                const QString& counterAddress, const QString& outFolder, int streamSeconds) {
    // The output folder is created first, because every screenshot is written there.
    QDir().mkpath(outFolder);
    const QString startShot = QDir(outFolder).absoluteFilePath(QStringLiteral("start-window.png"));
    const QString analogShot =
        QDir(outFolder).absoluteFilePath(QStringLiteral("analog-window.png"));

    // A QPointer, so that a deleted start window shows up as null in the final check.
    QPointer<shell::Form_Start> start = new shell::Form_Start(korvexapp::mainWindowFactories());
    start->show();
    if (!QTest::qWaitForWindowExposed(start)) return fail(QStringLiteral("start window not shown"));
    if (!saveScreenshot(*start, startShot))
        return fail(QStringLiteral("cannot write ") + startShot);
    say(QStringLiteral("start window: ") + startShot);

    const QString searchShot =
        QDir(outFolder).absoluteFilePath(QStringLiteral("search-window.png"));
    if (const int searched = runSearch(*start, listedUnits, searchShot); searched != 0) {
        return searched;
    }

    QPointer<QWidget> analog = openFromStart(*start, "Command_ANALOG");
    if (!analog) {
        return fail(QStringLiteral("this build has no analog window (Command_ANALOG is hidden)"));
    }
    // Answers root logins with root/root and saves a picture of the next login dialog.
    ModalAnswerer answerer(QStringLiteral("root"), QStringLiteral("root"));
    answerer.shootNextLogin(QDir(outFolder).absoluteFilePath(QStringLiteral("login-dialog.png")));
    if (const QString why = connectWindow(analog, unitAddress, answerer); !why.isEmpty()) {
        return fail(why);
    }

    const int redrawSeconds = shortenRedrawInterval(*analog);
    // Waits at least two redraws plus one second: with streamSeconds 2, a 1 s redraw gives max(2,
    // 3) = 3 and a 3 s redraw gives max(2, 7) = 7.
    const int waitSeconds = std::max(streamSeconds, 2 * redrawSeconds + 1);
    say(QStringLiteral("letting samples stream for %1 s").arg(waitSeconds));
    QTest::qWait(waitSeconds * 1000);
    auto* disconnectButton = child<QAbstractButton>(*analog, "Command_AutoDisConnect");
    if (!analog || !disconnectButton->isEnabled()) {
        return fail(QStringLiteral("the connection ended while streaming; status line: \"") +
                    (analog ? statusLine(*analog) : QString()) + u'"');
    }
    if (!saveScreenshot(*analog, analogShot)) {
        return fail(QStringLiteral("cannot write ") + analogShot);
    }
    say(QStringLiteral("analog window: ") + analogShot);
    if (!answerer.loginShotTaken().isEmpty()) {
        say(QStringLiteral("root login: ") + answerer.loginShotTaken());
    }
    if (const int code =
            shootDialogs(*analog,
                         {{"mnuSettingWatch", "analog-alert-dialog.png"},
                          {"mnuSettingAverage", "analog-averaging-dialog.png"},
                          {"mnuSettingLogging", "analog-logging-dialog.png"},
                          {"mnuView_YAxis_DataScale_Custom", "analog-yrange-dialog.png"}},
                         outFolder)) {
        return code;
    }
    disconnectWindow(analog);

    // The counter part runs only when a counter address is given.
    if (!counterAddress.isEmpty()) {
        if (const int code =
                runCounterPart(*start, counterAddress, outFolder, streamSeconds, answerer)) {
            return code;
        }
    }
    // Covers dialogs noted during both the analog and the counter windows.
    if (!answerer.otherDialogs().isEmpty()) {
        return fail(QStringLiteral("unexpected dialogs: ") + answerer.otherDialogs().join(u'|'));
    }
    if (!start) return fail(QStringLiteral("the start window closed"));
    // The demo's settings send channel 0's alert files to the documents folder.
    const QString alertFolder = platform::appFolders().documents;
    // Runs last, so the alert file written during the analog streaming is already on disk.
    return showAlertFile(*start, alertFolder,
                         QDir(outFolder).absoluteFilePath(QStringLiteral("csv-window.png")));
}

}  // namespace demo
