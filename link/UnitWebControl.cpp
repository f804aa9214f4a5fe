/*
 * Drives a unit's web pages through a PageSession to start or stop its tasks: the command task and
 * A/D converter of an analog unit, or the stream and command tasks of a counter unit. The two
 * sequences load pages, click elements picked by tests, and judge each step by wildcard markers in
 * the lowercased page body, reporting progress on the host's status line. Every awaiting step
 * holds a QPointer to this object and ends with false or nullopt once the object is gone. The
 * connect path also keeps the unit name, root password, command-task flag and, for counters, the
 * work schedule for the getters. prepareBrowser must run before any page is loaded, because
 * loadPage uses the session without checking it.
 */
#include "link/UnitWebControl.h"

#include "platform/UserPrompt.h"
#include "platform/net/PageSession.h"
#include "settings/IniFileMdl.h"

namespace unitlink {
namespace {

using platform::HtmlElement;

// Clicks allowed per start or stop step in startTaskByMarker.
constexpr int kTaskClicks = 5;
// Attempts runAdcLoop makes at finding the A/D button.
constexpr int kAdcAttempts = 6;

// Wildcard patterns for platform::matchesPattern. The body and button patterns are matched against
// lowercased text, so they hold no capitals; kMaintLink is matched against the href as it stands.
const QString kMaintLink = QStringLiteral("*/maint/mainte.htm*");
const QString kCmndsButton = QStringLiteral("*cmnds*");
const QString kAnalogStarted = QStringLiteral("*\"*display*block*command task起動操作終了*");
const QString kAnalogStopped = QStringLiteral("*\"*display*block*command task停止操作終了*");
// Matches either cmnds_is_ comment, so it only shows that the counter's maintenance page came up,
// whatever the task state.
const QString kCounterMaint = QStringLiteral("*<!--cmnds_is_*-->*");
const QString kCounterCmndsRunning = QStringLiteral("*<!--cmnds_is_running-->*");
const QString kCounterStreamRunning = QStringLiteral("*<!--stream_is_running-->*");

// Exact, case-sensitive comparison of the value attribute.
bool valueIs(const HtmlElement& e, const char* value) {
    return e.attribute(QStringLiteral("value")) == QLatin1String(value);
}

bool isCmndsInput(const HtmlElement& e) {
    return e.tag == u"input" &&
           platform::matchesPattern(e.attribute(QStringLiteral("value")).toLower(), kCmndsButton);
}

// The lambda keeps the pointer, so `value` must outlive the test; every caller here passes a
// string literal.
std::function<bool(const HtmlElement&)> inputWithValue(const char* value) {
    return [value](const HtmlElement& e) { return e.tag == u"input" && valueIs(e, value); };
}

// Any "checked" text anywhere in the element's lowercased outer HTML counts.
bool isChecked(const HtmlElement& e) {
    return platform::matchesPattern(e.outerHtml.toLower(), u"*checked*");
}

// The UnitWebPort value from the NETWORK section. For example "8080" gives 8080, while "abc", "0"
// or "70000" fall back to 80.
int webPortSetting() {
    const QString value = settings::getIniValue(QStringLiteral("UnitWebPort"),
                                                QStringLiteral("NETWORK"), settings::iniFilePath());
    bool ok = false;
    const int port = value.toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 80;
}

}  // namespace

UnitWebControl::UnitWebControl(Kind kind, UnitWebControlHost& host, platform::UserPrompt& prompt,
                               QObject* parent)
    : QObject(parent),
      kind_(kind),
      host_(host),
      prompt_(prompt),
      pageTimeoutMs_(platform::PageSession::kDefaultTimeoutMs) {}

UnitWebControl::~UnitWebControl() = default;

// Applies to a session that already exists, and prepareBrowser hands it on to a session made
// later.
void UnitWebControl::setPageTimeoutMs(int ms) {
    pageTimeoutMs_ = ms;
    if (session_) session_->setTimeoutMs(ms);
}

// The session is created once and then reused. Port and timeout are set again on every call, so a
// changed INI port takes effect at the next sequence that calls this.
void UnitWebControl::prepareBrowser() {
    if (!session_) session_ = std::make_unique<platform::PageSession>(prompt_);
    session_->setPort(webPortSetting());
    session_->setTimeoutMs(pageTimeoutMs_);
}

// Loads a page, showing the waiting text meanwhile. False only when this object is gone; a page
// that cannot be had leaves an empty page, and the next element or marker test fails.
QCoro::Task<bool> UnitWebControl::loadPage(QString url, QString waitingText) {
    // The host call or the await may delete this object, so the QPointer is checked after
    // resuming.
    QPointer<UnitWebControl> self(this);
    host_.setLog(waitingText);
    co_await session_->load(url);
    co_return !self.isNull();
}

// The waiting text shows only while a page loads, as nothing loads when nothing is clicked.
QCoro::Task<bool> UnitWebControl::clickFirst(ElementTest test, QString waitingText) {
    QPointer<UnitWebControl> self(this);
    // Only the first matching element is clicked. With no match nothing is clicked and the result
    // is still true, so callers notice through their later element or marker tests.
    if (const HtmlElement* element = firstInput(test)) {
        if (!waitingText.isEmpty()) host_.setLog(waitingText);
        co_await session_->click(*element);
    }
    co_return !self.isNull();
}

// Scans the current page's elements in page order and returns the first one passing the test,
// whatever its tag; the test itself checks the tag. Null when no browser exists yet.
const HtmlElement* UnitWebControl::firstInput(const ElementTest& test) const {
    if (!session_) return nullptr;
    for (const HtmlElement& e : session_->page().elements()) {
        if (test(e)) return &e;
    }
    return nullptr;
}

// False while no browser exists.
bool UnitWebControl::bodyMatches(const QString& pattern) const {
    return session_ &&
           platform::matchesPattern(session_->page().bodyOuterHtml().toLower(), pattern);
}

// At most five clicks; the state after the fifth is not looked at. nullopt: this object is gone.
QCoro::Task<std::optional<bool>> UnitWebControl::startTaskByMarker(PageTest goal,
                                                                   ElementTest button,
                                                                   QString attemptText) {
    QPointer<UnitWebControl> self(this);
    // The goal is checked before each click, so a goal already met returns true with no click at
    // all. Attempts are numbered 0 to 4, e.g. attemptText + "2)".
    for (int i = 0; i < kTaskClicks; ++i) {
        if (goal()) co_return true;
        host_.setLog(attemptText + QString::number(i) + u')');
        // clickFirst returns false only when this object is gone.
        if (!co_await clickFirst(button) || !self) co_return std::nullopt;
    }
    co_return false;
}

QCoro::Task<std::optional<bool>> UnitWebControl::runAdcLoop(bool start) {
    QPointer<UnitWebControl> self(this);
    const QString attempt =
        start ? QStringLiteral("ADCの起動を試みます(") : QStringLiteral("ADCの停止を試みます(");
    const char* value = start ? "ADCon" : "ADCoff";
    const ElementTest button = inputWithValue(value);
    // Returns true once an ADCon or ADCoff input is on the page and has been clicked; the click's
    // effect is not checked. False after six attempts with no such input.
    for (int i = 0; i < kAdcAttempts; ++i) {
        host_.setLog(attempt + QString::number(i) + u')');
        if (firstInput(button)) {
            if (!co_await clickFirst(button) || !self) co_return std::nullopt;
            co_return true;
        }
    }
    co_return false;
}

// The A/D button on the mail monitor page, then at its second address.
QCoro::Task<std::optional<bool>> UnitWebControl::adcOnBothAddresses(QString address, bool start) {
    QPointer<UnitWebControl> self(this);
    const QString failed = start ? QStringLiteral("ADCの起動に失敗。接続に失敗しました")
                                 : QStringLiteral("ADCの停止に失敗しました");
    const QString waiting = QStringLiteral("KorvexMailモニタ画面にアクセスしています");
    const QString reached = QStringLiteral("KorvexMailモニタ画面にアクセスしました");
    // The protected monitor page is tried first. The failure text is shown before the second
    // address is tried and shown again if that also fails.
    for (const char* path : {"/protect/kvxmonitor.htm", "/kvxmonitor.htm"}) {
        if (QLatin1String(path) != QLatin1String("/protect/kvxmonitor.htm")) host_.setLog(failed);
        if (!co_await loadPage(address + QLatin1String(path), waiting)) co_return std::nullopt;
        host_.setLog(reached);
        const std::optional<bool> clicked = co_await runAdcLoop(start);
        if (!clicked || !self) co_return std::nullopt;
        // The first address whose page had the A/D button ends the loop.
        if (*clicked) co_return true;
    }
    host_.setLog(failed);
    co_return false;
}

void UnitWebControl::readUnitNameAndPassword() {
    const HtmlElement* name = firstInput([](const HtmlElement& e) {
        return e.tag == u"input" && e.attribute(QStringLiteral("name")) == u"unitnm";
    });
    unitName_ = name ? name->attribute(QStringLiteral("value")) : QStringLiteral("???");
    const HtmlElement* password = firstInput([](const HtmlElement& e) {
        return e.tag == u"input" && e.attribute(QStringLiteral("name")) == u"rootpas";
    });
    rootPassword_ = password ? password->attribute(QStringLiteral("value")) : kFallbackRootPassword;
}

// Weekday boxes OR their bits into weekBits, e.g. Mon and Fri checked gives 2 | 32 = 34. A
// non-numeric time value becomes 0 through toInt.
void UnitWebControl::readWorkSchedule() {
    static const QList<std::pair<QString, int>> weekdays = {
        {QStringLiteral("work_week_Sun"), 1},  {QStringLiteral("work_week_Mon"), 2},
        {QStringLiteral("work_week_Tue"), 4},  {QStringLiteral("work_week_Wed"), 8},
        {QStringLiteral("work_week_Thu"), 16}, {QStringLiteral("work_week_Fri"), 32},
        {QStringLiteral("work_week_Sat"), 64},
    };
    // Reset first, so a field missing from the page stays at its default instead of keeping an
    // earlier value; an empty page yields all defaults.
    schedule_ = WorkSchedule();
    for (const HtmlElement* e : session_->page().elementsByTag(QStringLiteral("input"))) {
        const QString id = e->attribute(QStringLiteral("id"));
        const QString name = e->attribute(QStringLiteral("name"));
        const int number = e->attribute(QStringLiteral("value")).trimmed().toInt();
        // With neither radio button checked, Switch stays false.
        if (id == u"id_radio_work_schedule_0" && isChecked(*e)) schedule_.Switch = false;
        if (id == u"id_radio_work_schedule_1" && isChecked(*e)) schedule_.Switch = true;
        if (name == u"work_start_h") schedule_.startHour = number;
        if (name == u"work_start_m") schedule_.startMinute = number;
        if (name == u"work_end_h") schedule_.endHour = number;
        if (name == u"work_end_m") schedule_.endMinute = number;
        for (const auto& [box, bit] : weekdays) {
            if (name == box && isChecked(*e)) schedule_.weekBits |= bit;
        }
    }
}

// The generic failure text is set after the host call, so it replaces any step-specific text
// already shown.
void UnitWebControl::abortDisconnect() {
    host_.abortDisconnect();
    host_.setLog(QStringLiteral("切断に失敗しました"));
}

// One start or stop loop; a failure shows its text and runs the sequence's abort tail.
QCoro::Task<bool> UnitWebControl::runTaskStep(TaskStep step, bool connecting) {
    // nullopt means this object is gone; the step then returns false without logging or aborting.
    QPointer<UnitWebControl> self(this);
    const std::optional<bool> done =
        co_await startTaskByMarker(step.goal, step.button, step.attemptText);
    if (!done || !self) co_return false;
    if (!*done) {
        host_.setLog(step.failedText);
        // On failure the connect path calls the host abort directly, while the disconnect path
        // also sets the generic failure text.
        connecting ? host_.abortConnect() : abortDisconnect();
    }
    co_return *done;
}

QCoro::Task<bool> UnitWebControl::runConnectSequence(QString address) {
    QPointer<UnitWebControl> self(this);
    const bool analog = kind_ == Kind::Analog;

    host_.setLog(QStringLiteral("接続準備をしています（環境によっては時間がかかります）"));
    // Creates the session if needed and always refreshes its port and timeout.
    prepareBrowser();
    if (!co_await loadPage(address + QStringLiteral("/index.htm"),
                           QStringLiteral("概要画面にアクセスしています"))) {
        co_return false;
    }
    host_.setLog(QStringLiteral("概要画面にアクセスしました"));
    // The maintenance link comes from the overview page. If it is missing, nothing is clicked and
    // the maintenance-page checks below fail.
    if (!co_await clickFirst(
            [](const HtmlElement& e) {
                return e.tag == u"a" &&
                       platform::matchesPattern(e.attribute(QStringLiteral("href")), kMaintLink);
            },
            QStringLiteral("Root Login Passwordを入力してください"))) {
        co_return false;
    }

    if (analog) {
        host_.setLog(QStringLiteral("機器保守設定画面にアクセスしました"));
        host_.bringWindowToFront();
        // The analog maintenance page must offer a CMNDS input, or the connect is aborted.
        if (!firstInput(isCmndsInput)) {
            host_.abortConnect();
            host_.setLog(QStringLiteral("機器保守設定画面のアクセスに失敗。接続に失敗しました"));
            co_return false;
        }
        // The goal also stores the result in cmndsRunning_ each time it is checked, so the flag
        // reflects the last check made.
        if (!co_await runTaskStep({[this] { return cmndsRunning_ = bodyMatches(kAnalogStarted); },
                                   isCmndsInput, QStringLiteral("CMNDSの起動を試みます("),
                                   QStringLiteral("CMNDSの起動に失敗。接続に失敗しました")},
                                  true)) {
            co_return false;
        }
        host_.setLog(QStringLiteral("CMNDSの起動に成功しました"));
        readUnitNameAndPassword();
        host_.showUnitName(unitName_);

        // The A/D converter is started only after the command task runs, first at the protected
        // monitor page.
        const std::optional<bool> adc = co_await adcOnBothAddresses(address, true);
        if (!adc || !self) co_return false;
        if (!*adc) {
            host_.abortConnect();
            co_return false;
        }
        host_.setLog(QStringLiteral("ADCの起動に成功しました"));
        co_return true;
    }

    host_.setLog(QStringLiteral("メンテナンス設定画面にアクセスしました"));
    host_.bringWindowToFront();
    // A counter's maintenance page must carry one of the cmnds_is_ comments.
    if (!bodyMatches(kCounterMaint)) {
        host_.setLog(QStringLiteral("メンテナンス画面のアクセス失敗。接続に失敗しました"));
        host_.abortConnect();
        co_return false;
    }
    host_.setLog(QStringLiteral("STREAMの起動を試みています"));
    // STREAM is started before CMNDS; each step succeeds once its running comment appears in the
    // body.
    if (!co_await runTaskStep({[this] { return bodyMatches(kCounterStreamRunning); },
                               inputWithValue("STREAM"), QStringLiteral("STREAMの起動を試みます("),
                               QStringLiteral("STREAMの起動に失敗。接続に失敗しました")},
                              true)) {
        co_return false;
    }
    host_.setLog(QStringLiteral("STREAMの起動に成功しました"));
    host_.setLog(QStringLiteral("CMNDSの起動を試みています"));
    if (!co_await runTaskStep({[this] { return bodyMatches(kCounterCmndsRunning); },
                               inputWithValue("CMNDS"), QStringLiteral("CMNDSの起動を試みます("),
                               QStringLiteral("CMNDSの起動に失敗。接続に失敗しました")},
                              true)) {
        co_return false;
    }
    host_.setLog(QStringLiteral("CMNDSの起動に成功しました"));
    readUnitNameAndPassword();
    host_.showUnitName(unitName_);

    // The schedule is read from the system settings page. A page that could not be had is empty,
    // so readWorkSchedule leaves every field at its default.
    if (!co_await loadPage(address + QStringLiteral("/syspara/syspara.htm"),
                           QStringLiteral("システム設定画面にアクセスしています"))) {
        co_return false;
    }
    host_.setLog(QStringLiteral("システム設定画面にアクセスしました"));
    host_.setLog(QStringLiteral("スケジュール設定を取得しています"));
    readWorkSchedule();
    host_.setLog(QStringLiteral("スケジュール設定の取得に成功しました"));
    co_return true;
}

// The stop steps mirror the connect ones, addressed to sectionIP, and failures run abortDisconnect
// instead of the host's connect abort.
QCoro::Task<bool> UnitWebControl::runDisconnectSequence(QString sectionIP) {
    QPointer<UnitWebControl> self(this);
    const bool analog = kind_ == Kind::Analog;

    host_.setLog(QStringLiteral("切断処理の準備をしています（環境によっては時間がかかります）"));
    // Analog always refreshes the browser settings; a counter reuses an existing session as it is,
    // keeping its port and timeout.
    if (analog || !session_) prepareBrowser();
    const QString maintWaiting = analog ? QStringLiteral("機器保守設定画面にアクセスしています")
                                        : QStringLiteral("メンテナンス画面にアクセスしています");
    if (!co_await loadPage(sectionIP + QStringLiteral("/maint/mainte.htm"), maintWaiting)) {
        co_return false;
    }

    if (analog) {
        host_.setLog(QStringLiteral("機器保守設定画面にアクセスしました"));
        host_.bringWindowToFront();
        if (!firstInput(isCmndsInput)) {
            abortDisconnect();
            host_.setLog(QStringLiteral("機器保守設定画面のアクセスに失敗。接続に失敗しました"));
            co_return false;
        }
        // Sets cmndsRunning_ to the opposite of the stop marker on every check.
        const PageTest stopped = [this] {
            const bool found = bodyMatches(kAnalogStopped);
            cmndsRunning_ = !found;
            return found;
        };
        if (!co_await runTaskStep({stopped, isCmndsInput, QStringLiteral("CMNDSの停止を試みます("),
                                   QStringLiteral("CMNDSの停止に失敗しました")},
                                  false)) {
            co_return false;
        }
        host_.setLog(QStringLiteral("CMNDSの停止に成功しました"));
        const std::optional<bool> adc = co_await adcOnBothAddresses(sectionIP, false);
        if (!adc || !self) co_return false;
        if (!*adc) {
            abortDisconnect();
            co_return false;
        }
        host_.setLog(QStringLiteral("ADCの停止に成功しました"));
        co_return true;
    }

    host_.setLog(QStringLiteral("メンテナンス画面にアクセスしました"));
    host_.bringWindowToFront();
    if (!bodyMatches(kCounterMaint)) {
        host_.setLog(QStringLiteral("メンテナンス画面のアクセス失敗。接続に失敗しました"));
        abortDisconnect();
        co_return false;
    }
    host_.setLog(QStringLiteral("STREAMの停止を試みます"));
    // The counter stop goals are negated markers, so a task whose running comment is already
    // absent counts as stopped without a click.
    if (!co_await runTaskStep({[this] { return !bodyMatches(kCounterStreamRunning); },
                               inputWithValue("STREAM"), QStringLiteral("STREAMの停止を試みます("),
                               QStringLiteral("STREAMの停止に失敗しました")},
                              false)) {
        co_return false;
    }
    host_.setLog(QStringLiteral("STREAMの停止に成功しました"));
    host_.setLog(QStringLiteral("CMNDSの停止を試みます"));
    // CMNDS is stopped after STREAM, the reverse of the start order.
    if (!co_await runTaskStep(
            {[this] { return !bodyMatches(kCounterCmndsRunning); }, inputWithValue("CMNDS"),
             QStringLiteral("CMNDSの停止を試みます("), QStringLiteral("CMNDSの停止に失敗しました")},
            false)) {
        co_return false;
    }
    host_.setLog(QStringLiteral("CMNDSの停止に成功しました"));
    co_return true;
}

}  // namespace unitlink
