/*
 * Drives one unit's screenless session through a small state machine. connectNow starts the
 * connect flow, and the session reports how each flow ends through the SessionView overrides. A
 * failure schedules a single-shot retry whose pause doubles up to kLongestRetry. stop() sets
 * stopRequested_, and each later step checks it, so a pending connect or retry ends in finishStop
 * instead. Session and output-queue signals all become log lines named by the unit's address, and
 * finishStop ends the output and emits stopped() at most once.
 */
#include "collector/UnitRunner.h"

#include <QTimer>

#include "analog/session/AnalogMonitor.h"
#include "collector/EventLog.h"
#include "counter/session/CounterMonitor.h"
#include "csvout/FileOutputService.h"
#include "monitor/core/SessionFailureReport.h"

namespace collector {
namespace {

// As many values as a monitor window keeps at first.
constexpr int kHistory = 100;

// Analog units get an AnalogMonitor and every other kind a CounterMonitor; both start with
// kHistory values of history.
std::unique_ptr<monitor::UnitSession> makeSession(monitor::UnitKind kind,
                                                  platform::UserPrompt& prompt) {
    if (kind == monitor::UnitKind::Analog) {
        auto session = std::make_unique<analog::AnalogMonitor>(prompt);
        session->setDataCount(kHistory);
        return session;
    }
    auto session = std::make_unique<counter::CounterMonitor>(prompt);
    session->setDataSize(kHistory);
    return session;
}

// Logging starts through whichever concrete monitor the session is; a session of neither type is
// left as it is.
void beginLogging(monitor::UnitSession& session) {
    if (auto* analog = qobject_cast<analog::AnalogMonitor*>(&session)) {
        analog->beginLoggingFromSection();
    } else if (auto* counter = qobject_cast<counter::CounterMonitor*>(&session)) {
        counter->beginLoggingFromSection();
    }
}

}  // namespace

// prompt_ is declared before session_, so it is built before the session is given it; the member
// order must keep that.
UnitRunner::UnitRunner(const CollectorUnit& unit, std::optional<QString> rootPassword,
                       QObject* parent)
    : QObject(parent),
      unit_(unit),
      address_(monitor::joinAddress(unit.address)),
      prompt_(address_, rootPassword),
      session_(makeSession(unit.kind, prompt_)),
      retryTimer_(new QTimer(this)) {
    session_->useAddress(unit.address);
    // The runner is the session's view, so the connect and disconnect flows report back through
    // the overrides below.
    session_->setView(this);
    retryTimer_->setSingleShot(true);
    connect(retryTimer_, &QTimer::timeout, this, &UnitRunner::connectNow);
    wireLog();
}

UnitRunner::~UnitRunner() {
    // Detached first, so the session no longer holds this runner as its view while members are
    // destroyed.
    session_->setView(nullptr);
}

void UnitRunner::wireLog() {
    monitor::UnitSession* s = session_.get();
    // Empty texts are skipped, so clearing a status adds no blank log line.
    connect(s, &monitor::UnitSession::statusChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) logEvent(address_, text);
    });
    connect(s, &monitor::UnitSession::brokerStatusChanged, this, [this](const QString& text) {
        if (!text.isEmpty()) logEvent(address_, text);
    });
    // A disconnect turns logging off whether it ran or not: only a change is an event.
    connect(s, &monitor::UnitSession::loggingChanged, this, [this](bool on) {
        if (on == loggingLogged_) return;
        loggingLogged_ = on;
        logEvent(address_, on ? QStringLiteral("データロギングを開始しました")
                              : QStringLiteral("データロギングを停止しました"));
    });
    connect(s, &monitor::UnitSession::connectionFailed, this,
            [this](unitlink::SessionFailure failure, const QString& sectionIP) {
                const monitor::SessionFailureReport report =
                    monitor::sessionFailureReport(failure, sectionIP);
                logEvent(address_, report.text);
                // Only an active or pending connection is retried; a failure while waiting,
                // disconnecting or stopped only logs.
                if (state_ == State::Running || state_ == State::Connecting) {
                    retryLater(QStringLiteral("接続が切れました"));
                }
            });
    csvout::FileOutputClient* queue = &s->outputQueue();
    connect(queue, &csvout::FileOutputClient::written, this, [this](const QString& name) {
        logEvent(address_, QStringLiteral("\"%1\"を出力しました").arg(name));
    });
    connect(queue, &csvout::FileOutputClient::writeFailed, this,
            [this](const QString& text) { logEvent(address_, text); });
}

void UnitRunner::start() {
    connectNow();
}

void UnitRunner::connectNow() {
    if (stopRequested_) return;
    // Logging is asked for before each attempt when the unit's entry wants it, unless the session
    // already logs.
    if (unit_.logging && !session_->isLogging()) beginLogging(*session_);
    state_ = State::Connecting;
    logEvent(address_, QStringLiteral("接続します"));
    session_->connectUnit();
}

void UnitRunner::retryLater(const QString& why) {
    // A stop requested during the connect ends here instead of scheduling another attempt.
    if (stopRequested_) {
        finishStop();
        return;
    }
    state_ = State::Waiting;
    // Rounds up to whole seconds for the message: 1000 ms gives 1, 1500 ms would give 2.
    const auto seconds = (retryDelay_.count() + 999) / 1000;
    logEvent(address_, QStringLiteral("%1。%2秒後に再接続します").arg(why).arg(seconds));
    retryTimer_->start(retryDelay_);
    // The next pause doubles, capped: 1, 2, 4, 8, 16, then 30 seconds; startPlotting resets it to
    // kFirstRetry.
    retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
}

void UnitRunner::setConnectEnabled(bool on) {
    // The connect flow gave up: the connect button is offered again.
    if (on && state_ == State::Connecting) retryLater(QStringLiteral("接続できませんでした"));
}

void UnitRunner::startPlotting() {
    state_ = State::Running;
    retryDelay_ = kFirstRetry;
    logEvent(address_, QStringLiteral("接続しました"));
    // A stop that arrived while connecting was deferred; with the connect done, it now runs the
    // disconnect sequence.
    if (stopRequested_) stop();
}

void UnitRunner::setDisconnectEnabled(bool on) {
    // A disconnect that failed offers its button again; the socket goes anyway.
    if (on && state_ == State::Disconnecting) {
        session_->closeSession();
        finishStop();
    }
}

void UnitRunner::disconnectReset() {
    if (state_ == State::Disconnecting) finishStop();
}

void UnitRunner::stop() {
    stopRequested_ = true;
    switch (state_) {
        case State::Connecting:
            // The running connect may have started the unit's tasks: it ends first.
            return;
        case State::Running:
            state_ = State::Disconnecting;
            logEvent(address_, QStringLiteral("切断します"));
            session_->disconnectUnit();
            return;
        case State::Idle:
        // No connection is open or pending: the retry is cancelled and the session closed
        // directly.
        case State::Waiting:
            retryTimer_->stop();
            session_->closeSession();
            finishStop();
            return;
        case State::Disconnecting:
        case State::Stopped:
            return;
    }
}

void UnitRunner::finishStop() {
    // Both stop() and the disconnect callbacks can reach this, so the guard keeps stopped() to one
    // emission.
    if (state_ == State::Stopped) return;
    state_ = State::Stopped;
    (void)session_->finishOutput();
    // Emitted after the session's output was finished, whatever that call returned.
    emit stopped();
}

}  // namespace collector
