/*
 * Serves the pages of one unit through its own HttpServer. handle() applies the fault options
 * first, then the method check and the root login on protected paths. After that it applies any
 * submitted form to the Unit or schedule_, renders the routed page and encodes it in the
 * configured charset. The form goes before the page is rendered, so the page shown already
 * reflects the change. The remaining fault options then alter the finished response.
 */
#include "tools/unitsim/UnitWeb.h"

#include "tools/unitsim/HttpServer.h"
#include "tools/unitsim/PageHtml.h"
#include "tools/unitsim/Unit.h"

namespace unitsim {
namespace {

constexpr const char* kRealm = "Korvex";

bool isProtected(const QByteArray& path) {
    return path.startsWith("/maint/") || path.startsWith("/protect/");
}

}  // namespace

UnitWeb::UnitWeb(Unit* unit, const Options& options, QObject* parent)
    : QObject(parent),
      unit_(unit),
      options_(options),
      charset_(options.utf8),
      schedule_(options.schedule),
      server_(new HttpServer([this](const HttpRequest& r) { return handle(r); }, this)) {}

bool UnitWeb::listen(quint16 port, QString* error) {
    return server_->listen(unit_->address(), port, error);
}

std::optional<HttpResponse> UnitWeb::handle(const HttpRequest& request) {
    const QString what =
        QString("web %1 %2")
            .arg(QString::fromLatin1(request.method), QString::fromLatin1(request.path));
    // Returning nullopt means no response, so the request is left unanswered.
    if (options_.has("hang")) {
        unit_->log(what + " (never answered)");
        return std::nullopt;
    }
    if (request.method != "GET" && request.method != "POST") {
        unit_->log(what + " 405");
        return HttpResponse{405, {{"Allow", "GET, POST"}}, {}, {}, false};
    }
    // Only /maint/ and /protect/ paths need the login. The log tells a missing Authorization
    // header apart from a rejected one.
    if (isProtected(request.path) && !authorized(request)) {
        unit_->log(what + (request.header("authorization").isEmpty() ? " 401 (login asked)"
                                                                     : " 401 (login refused)"));
        HttpResponse r = htmlResponse(401, messagePage({charset_.name()}, "401 Unauthorized",
                                                       "Root Login Passwordが必要です"));
        r.headers.append({"WWW-Authenticate", QByteArray("Basic realm=\"") + kRealm + "\""});
        return r;
    }

    const QByteArray& path = request.path;
    // A POST counts as a form only with a body, and a GET only with a query. A POST whose data
    // sits only in the query changes nothing.
    const bool isForm =
        request.method == "POST" ? !request.body.isEmpty() : !request.query.isEmpty();
    if (isForm) applyForm(path, request.method == "POST" ? request.body : request.query);

    PageLook look{charset_.name(), !options_.has("no-maint-link"), !options_.has("no-unitnm"),
                  !options_.has("no-rootpas")};
    // With adc-second-page, the ADC flag is false on the protected monitor page but true on the
    // open one. no-adc clears it on both. The flag is only ever true for analog units.
    const bool adcFirst = !options_.has("no-adc") && !options_.has("adc-second-page");
    const bool adcSecond = !options_.has("no-adc");
    std::optional<QString> html;
    if (path == "/" || path == "/index.htm") {
        html = overviewPage(*unit_, look);
    } else if (path == "/maint/mainte.htm") {
        html = maintenancePage(*unit_, look);
    } else if (path == "/protect/kvxmonitor.htm") {
        html = monitorPage(*unit_, look, QString::fromLatin1(path),
                           unit_->kind() == UnitKind::Analog && adcFirst);
    } else if (path == "/kvxmonitor.htm") {
        html = monitorPage(*unit_, look, QString::fromLatin1(path),
                           unit_->kind() == UnitKind::Analog && adcSecond);
    } else if (path == "/syspara/syspara.htm" && unit_->kind() == UnitKind::Counter) {
        html = systemPage(*unit_, look, schedule_);
    }
    if (!html) {
        unit_->log(what + " 404");
        return htmlResponse(404, messagePage(look, "404 Not Found", "ページがありません"));
    }
    HttpResponse response = htmlResponse(200, *html);
    if (options_.has("half-page")) {
        // The headers promise the whole page; half of it comes, then nothing more.
        const QByteArray whole = response.serialize();
        // With a 1000-byte body, the last 500 bytes of the serialized message are dropped.
        // keepOpen leaves the connection waiting for the rest.
        response.raw = whole.left(whole.size() - response.body.size() / 2);
        response.keepOpen = true;
        unit_->log(what + " 200 (half a page)");
        return response;
    }
    if (options_.has("garbage")) {
        QByteArray noise;
        // The bytes are the same on every request: i=0 gives 13 and i=1 gives 7932 % 256 = 252.
        for (int i = 0; i < 4096; ++i) noise += static_cast<char>((i * 7919 + 13) % 256);
        response.raw = noise;
        unit_->log(what + " (garbage)");
        return response;
    }
    unit_->log(what + " 200");
    return response;
}

bool UnitWeb::authorized(const HttpRequest& request) const {
    const auto credentials = basicCredentials(request);
    // The user must be exactly "root". The password is decoded with the page charset before
    // comparing, so non-ASCII passwords match only when the client encoded them the same way.
    return credentials && credentials->user == "root" &&
           charset_.decode(credentials->password) == options_.rootPassword;
}

void UnitWeb::applyForm(const QByteArray& path, const QByteArray& form) {
    const auto pairs = parseForm(form);
    // Returns the first pair with that name, decoded. Buttons are detected by presence alone,
    // whatever their value.
    auto field = [&](const QByteArray& name) -> std::optional<QString> {
        for (const auto& [n, v] : pairs)
            if (n == name) return charset_.decode(v);
        return std::nullopt;
    };

    if (path == "/maint/mainte.htm") {
        // A press toggles the task from its current state rather than setting a fixed one.
        if (field("task_cmnds")) click(Task::Command, !unit_->running(Task::Command));
        if (field("task_stream") && unit_->kind() == UnitKind::Counter)
            click(Task::Stream, !unit_->running(Task::Stream));
        if (field("save_unit")) {
            if (const auto name = field("unitnm")) unit_->setName(*name);
            // This changes the unit's session password. The web login still checks
            // options_.rootPassword.
            if (const auto pw = field("rootpas")) unit_->setSessionPassword(*pw);
            unit_->log(QString("settings saved: unitnm=%1 rootpas=%2")
                           .arg(unit_->name(), unit_->sessionPassword()));
        }
    } else if (path.endsWith("/kvxmonitor.htm") && unit_->kind() == UnitKind::Analog) {
        if (const auto adc = field("adc")) {
            if (*adc == "ADCon") click(Task::Adc, true);
            if (*adc == "ADCoff") click(Task::Adc, false);
        }
    } else if (path == "/syspara/syspara.htm" && field("save_schedule")) {
        WorkSchedule s;
        s.enabled = field("work_schedule").value_or("0") == "1";
        // Missing or non-numeric fields become 0, since toInt gives 0 on failure. The values are
        // not range-checked.
        s.startHour = field("work_start_h").value_or("0").toInt();
        s.startMinute = field("work_start_m").value_or("0").toInt();
        s.endHour = field("work_end_h").value_or("0").toInt();
        s.endMinute = field("work_end_m").value_or("0").toInt();
        s.days.clear();
        // The day list is rebuilt from scratch, so every unchecked day is dropped.
        for (const QString& day : weekdayNames())
            if (field("work_week_" + day.toLatin1())) s.days << day;
        schedule_ = s;
        unit_->log("work schedule saved");
    }
}

void UnitWeb::click(Task task, bool start) {
    const QString name = Unit::taskName(task);
    if (start && options_.has("task-never-starts")) {
        unit_->log(QString("task %1 start ignored (task-never-starts)").arg(name));
        return;
    }
    if (!start && options_.has("task-never-stops")) {
        unit_->log(QString("task %1 stop ignored (task-never-stops)").arg(name));
        return;
    }
    // Only logged. setRunning then returns without effect, because the state is unchanged.
    if (unit_->running(task) == start)
        unit_->log(QString("task %1 already %2").arg(name, start ? "running" : "stopped"));
    unit_->setRunning(task, start);
}

// The Content-Type charset and the body encoding come from the same PageCharset, so they always
// agree.
HttpResponse UnitWeb::htmlResponse(int status, const QString& html) const {
    return HttpResponse{
        status,
        {{"Content-Type", "text/html; charset=" + charset_.name()}, {"Cache-Control", "no-cache"}},
        charset_.encode(html),
        {},
        false};
}

}  // namespace unitsim
