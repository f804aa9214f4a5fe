/*
 * Drives a monitor window's connect and disconnect: a button disables itself and starts a
 * single-shot timer, the timer runs a web-control coroutine, and on success the command session is
 * opened or closed and the window updated through `MonitorConnectionHost`. `running_` lets one
 * sequence run at a time, and `requestClose` uses it with `Flg_UnloadAfterDisconnect_` and
 * `disconnectAfterSequence_` so the window closes only once the unit is left idle. The session's
 * hooks forward records, failures and state changes to the host.
 */
#include "monitor/core/MonitorConnection.h"

#include <QPointer>
#include <QTimer>

#include "platform/UserPrompt.h"

namespace monitor {

using unitlink::ConnectState;

namespace {

// Counter records end in "]]" and analog lines in CR LF; the result is handed to the session as
// its record terminator.
QByteArray recordTerminator(UnitKind kind) {
    return kind == UnitKind::Counter ? QByteArrayLiteral("]]") : QByteArrayLiteral("\r\n");
}

unitlink::UnitWebControl::Kind webKind(UnitKind kind) {
    return kind == UnitKind::Counter ? unitlink::UnitWebControl::Kind::Counter
                                     : unitlink::UnitWebControl::Kind::Analog;
}

}  // namespace

MonitorConnection::MonitorConnection(UnitKind kind, MonitorConnectionHost& host,
                                     platform::UserPrompt& prompt, QObject* parent)
    : QObject(parent),
      kind_(kind),
      host_(host),
      prompt_(prompt),
      session_(new unitlink::CommandSession(
          recordTerminator(kind),
          unitlink::CommandSessionHooks{
              [this](QByteArrayView chunk) { host_.receiveChunk(chunk); },
              [this] { host_.closeFiles(); }, [this](const QString& text) { host_.setLog(text); },
              [this](unitlink::SessionFailure failure) {
                  // The section is read from the session when the failure comes, not when the hook
                  // is made.
                  host_.sessionFailed(failure, session_->sectionIP());
              },
              [this] {
                  host_.setConnectEnabled(true);
                  host_.setDisconnectEnabled(false);
              },
              [this](unitlink::ConnectState state) {
                  // The address boxes take typing only in the Idle state and lock in every other,
                  // SequenceRunning included.
                  host_.setAddressEditable(state == unitlink::ConnectState::Idle);
              }},
          this)),
      web_(new unitlink::UnitWebControl(webKind(kind), *this, prompt, this)),
      Timer_AutoConnect_(new QTimer(this)),
      Timer_AutoDisConnect_(new QTimer(this)) {
    Timer_AutoConnect_->setObjectName(QStringLiteral("Timer_AutoConnect"));
    Timer_AutoDisConnect_->setObjectName(QStringLiteral("Timer_AutoDisConnect"));
    for (QTimer* t : {Timer_AutoConnect_, Timer_AutoDisConnect_}) {
        t->setInterval(kStarterDelay);
        t->setSingleShot(true);
    }
    connect(Timer_AutoConnect_, &QTimer::timeout, this, [this] { SubCommand_AutoConnect_Click(); });
    connect(Timer_AutoDisConnect_, &QTimer::timeout, this,
            [this] { SubCommand_AutoDisConnect_Click(); });
}

MonitorConnection::~MonitorConnection() = default;

void MonitorConnection::setKeepAliveInterval(std::chrono::milliseconds interval) {
    session_->setKeepAliveInterval(interval);
}

void MonitorConnection::setPageTimeoutMs(int ms) {
    web_->setPageTimeoutMs(ms);
}

void MonitorConnection::abortConnect() {
    session_->setConnectState(ConnectState::Idle);
    host_.setConnectEnabled(true);
}

void MonitorConnection::abortDisconnect() {
    host_.setDisconnectEnabled(true);
    host_.setLog(QStringLiteral("切断に失敗しました"));
}

void MonitorConnection::Command_AutoConnect_Click() {
    host_.setConnectEnabled(false);
    Run_TimerAutoConnect();
}

void MonitorConnection::Command_AutoDisConnect_Click() {
    host_.setDisconnectEnabled(false);
    Flg_SequenceConnect_ = false;
    Run_TimerAutoDisConnect();
}

void MonitorConnection::Run_TimerAutoConnect() {
    // Restarting a running single-shot timer only moves its timeout, so several calls within the
    // delay start one flow.
    Timer_AutoConnect_->start(kStarterDelay);
}

void MonitorConnection::Run_TimerAutoDisConnect() {
    Timer_AutoDisConnect_->start(kStarterDelay);
}

QCoro::Task<> MonitorConnection::SubCommand_AutoConnect_Click() {
    // A start while any sequence runs is dropped, whether it came from the timer or from
    // `finishDisconnect`.
    if (running_ != Sequence::None) co_return;
    // The window may delete this object during the await; after resuming, no member is touched
    // unless it still exists.
    QPointer<MonitorConnection> self(this);
    host_.setConnectEnabled(false);
    session_->setConnectState(ConnectState::SequenceRunning);
    running_ = Sequence::Connect;
    // Taken once and kept in `unitAddress_`, so a later disconnect goes to this unit even when the
    // connect fails.
    const QString address = host_.takeConnectAddress();
    unitAddress_ = address;
    const bool ok = co_await web_->runConnectSequence(address);
    if (!self) co_return;  // the window has gone meanwhile
    running_ = Sequence::None;
    cmndsRunning_ = web_->Flg_CmndsRunning();
    if (ok) finishConnect(address);
    afterSequence();
}

QString MonitorConnection::disconnectAddress() const {
    return unitAddress_.isEmpty() ? session_->sectionIP() : unitAddress_;
}

QCoro::Task<> MonitorConnection::SubCommand_AutoDisConnect_Click() {
    if (running_ != Sequence::None) co_return;
    QPointer<MonitorConnection> self(this);
    host_.setDisconnectEnabled(false);
    running_ = Sequence::Disconnect;
    const bool ok = co_await web_->runDisconnectSequence(disconnectAddress());
    if (!self) co_return;
    running_ = Sequence::None;
    cmndsRunning_ = web_->Flg_CmndsRunning();
    if (ok) {
        finishDisconnect();  // may close the window: nothing after it
        co_return;
    }
    // A close that waited for this disconnect: once the command task is stopped and no session
    // runs, nothing is left on the unit for this window (a unit without an A/D task fails the
    // rest of the sequence every time).
    if (Flg_UnloadAfterDisconnect_ && ConnectState() == ConnectState::Idle && !cmndsRunning_) {
        host_.closeAfterDisconnect();
    }
}

void MonitorConnection::afterSequence() {
    // Acts only when a close came during the connect; clearing the flag makes it act once.
    if (!disconnectAfterSequence_) return;
    disconnectAfterSequence_ = false;
    // If the connect left a session or the unit's tasks running, the close waits for a disconnect;
    // otherwise the window closes now.
    if (ConnectState() != ConnectState::Idle || cmndsRunning_) {
        Command_AutoDisConnect_Click();
    } else {
        host_.closeAfterDisconnect();
    }
}

void MonitorConnection::finishConnect(const QString& address) {
    // The host loads the unit's section first, so the session gets that section's IP and the
    // password read by the sequence before it opens.
    const QString sectionIP = host_.adoptConnectedUnit(web_->UnitName());
    session_->setSectionIP(sectionIP);
    session_->setRootPassword(web_->RootPassword());
    // A refused open has been told to the user; the buttons stay as they are, and a close
    // request still stops the unit's tasks.
    if (!session_->openCommandSession(address).ok()) return;
    host_.setConnectEnabled(false);
    host_.setDisconnectEnabled(true);
    host_.setLog(QStringLiteral("初期設定中です..."));
    if (!host_.prepareChart()) {
        host_.setLog(QStringLiteral("初期設定が失敗しました"));
        return;
    }
    host_.setLog(QString());
    host_.startPlotting();
}

void MonitorConnection::finishDisconnect() {
    // Order follows the host's contract: session closed, files written, saving and logging off,
    // then the buttons, then the reset.
    session_->closeCommandSession();
    host_.closeFiles();
    host_.disconnectSaving();
    host_.setLog(QStringLiteral("接続を切断しました"));
    host_.setConnectEnabled(true);
    host_.setDisconnectEnabled(false);
    host_.disconnectReset();
    if (Flg_UnloadAfterDisconnect_) {
        host_.closeAfterDisconnect();
        return;
    }
    // Only sequence connects go on to the next unit; a plain disconnect stops here.
    if (!Flg_SequenceConnect_) return;
    if (kind_ == UnitKind::Counter) {
        // The counter window moves to the next unit at once, without the starter delay.
        host_.setConnectEnabled(false);
        SubCommand_AutoConnect_Click();
    } else {
        Command_AutoConnect_Click();
    }
}

bool MonitorConnection::requestClose() {
    closeRequests_ += 1;
    // From the third request on, the user is asked; Ok marks the session Idle and the tasks
    // stopped, so the check below lets the window close at once.
    if (closeRequests_ >= 3 &&
        prompt_.message(QStringLiteral("画面を強制終了しますか？"), QStringLiteral("強制終了"),
                        platform::PromptIcon::Exclamation,
                        platform::PromptButtons::OkCancel) == platform::PromptAnswer::Ok) {
        session_->setConnectState(ConnectState::Idle);
        cmndsRunning_ = false;
    }
    // Nothing is left on the unit, so the window may close without a disconnect.
    if (ConnectState() == ConnectState::Idle && !cmndsRunning_) return true;
    Flg_UnloadAfterDisconnect_ = true;
    switch (running_) {
        case Sequence::None:
            Command_AutoDisConnect_Click();
            break;
        case Sequence::Connect:
            disconnectAfterSequence_ = true;
            break;
        case Sequence::Disconnect:
            break;  // its completion closes the window
    }
    return false;
}

void MonitorConnection::closeSocket() {
    session_->closeSocket();
}

}  // namespace monitor
