#include "link/CommandSession.h"

#include <QSignalBlocker>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

#include "platform/Cp932.h"
#include "platform/net/NetworkGuard.h"

namespace unitlink {

CommandSession::CommandSession(QByteArray recordTerminator, CommandSessionHooks hooks,
                               QObject* parent)
    : QObject(parent),
      hooks_(std::move(hooks)),
      reassembler_(std::move(recordTerminator)),
      Winsock1_(new QTcpSocket(this)),
      Timer_WinsockSend_(new QTimer(this)),
      Timer_Reconnect_(new QTimer(this)) {
    Winsock1_->setObjectName(QStringLiteral("Winsock1"));
    // A unit that sends faster than we take, or a record without end, is held back by TCP
    // instead of piling up in memory here.
    Winsock1_->setReadBufferSize(kReadBufferBytes);
    Timer_WinsockSend_->setObjectName(QStringLiteral("Timer_WinsockSend"));
    Timer_WinsockSend_->setInterval(kKeepAliveInterval);
    connect(Timer_WinsockSend_, &QTimer::timeout, this, &CommandSession::keepAliveTick);
    Timer_Reconnect_->setObjectName(QStringLiteral("Timer_Reconnect"));
    Timer_Reconnect_->setSingleShot(true);
    connect(Timer_Reconnect_, &QTimer::timeout, this, &CommandSession::reconnect);
    connect(Winsock1_, &QTcpSocket::connected, this, &CommandSession::onConnected);
    connect(Winsock1_, &QTcpSocket::readyRead, this, &CommandSession::onReadyRead);
    connect(Winsock1_, &QTcpSocket::disconnected, this, &CommandSession::onDisconnected);
    connect(Winsock1_, &QTcpSocket::errorOccurred, this, &CommandSession::onError);
}

CommandSession::~CommandSession() {
    Winsock1_->disconnect(this);
    Winsock1_->abort();
}

void CommandSession::setKeepAliveInterval(std::chrono::milliseconds interval) {
    Timer_WinsockSend_->setInterval(interval);
}

void CommandSession::setReconnectDelays(std::chrono::milliseconds first,
                                        std::chrono::milliseconds longest) {
    firstReconnectDelay_ = first;
    longestReconnectDelay_ = longest;
    reconnectDelay_ = first;
}

void CommandSession::setConnectState(ConnectState state) {
    if (ConnectState_ == state) return;
    ConnectState_ = state;
    if (hooks_.connectStateChanged) hooks_.connectStateChanged(state);
}

platform::Status CommandSession::openCommandSession(const QString& address) {
    closeQuietly();
    Timer_Reconnect_->stop();
    address_ = address;
    reconnectDelay_ = firstReconnectDelay_;
    Flg_LoginSent_ = false;
    platform::Status started = platform::connectGuarded(*Winsock1_, address, kPort);
    if (!started.ok()) {
        report(SessionFailure::OpenRefused);
        return started;
    }
    Timer_WinsockSend_->start();
    return started;
}

void CommandSession::closeCommandSession() {
    closeQuietly();
    Timer_WinsockSend_->stop();
    Timer_Reconnect_->stop();
    Flg_LoginSent_ = false;
    setConnectState(ConnectState::Idle);
}

void CommandSession::closeSocket() {
    closeQuietly();
    Timer_Reconnect_->stop();
}

void CommandSession::keepAliveTick() {
    NoopTickCount_ += 1;
    if (NoopTickCount_ < kTicksPerNoop) return;
    NoopTickCount_ = 0;
    // A failed send is ignored; the next attempt is four ticks later.
    if (Winsock1_->state() == QAbstractSocket::ConnectedState) Winsock1_->write("NOOP\r\n");
}

void CommandSession::onConnected() {
    setConnectState(ConnectState::Connected);
}

void CommandSession::onReadyRead() {
    if (Winsock1_->bytesAvailable() <= 0) return;
    reconnectDelay_ = firstReconnectDelay_;
    if (waitingShown_) {
        waitingShown_ = false;
        say(QString());
    }
    // The unit speaks first; the login goes out before anything it sent is handed on.
    if (!Flg_LoginSent_) {
        Flg_LoginSent_ = true;
        Winsock1_->write("LOGIN root " + platform::toCp932(RootPassword_) + "\r\n");
    }
    const QByteArray chunk = Winsock1_->readAll();
    reassembler_.feed(chunk, [this](QByteArrayView complete) {
        if (hooks_.chunkHandler) hooks_.chunkHandler(complete);
    });
}

// Reached only when the unit closed the connection: our own closes are silent.
void CommandSession::onDisconnected() {
    if (Winsock1_->bytesAvailable() > 0) onReadyRead();
    closeQuietly();
    // The unit treats a new connection as a new session, so it logs in again. The pause keeps
    // a unit that accepts and closes at once from making the window spin.
    Flg_LoginSent_ = false;
    const auto seconds = (reconnectDelay_.count() + 999) / 1000;
    say(QStringLiteral("ユニットが接続を閉じました。%1秒後に再接続します...").arg(seconds));
    waitingShown_ = true;
    Timer_Reconnect_->start(reconnectDelay_);
    reconnectDelay_ = std::min(reconnectDelay_ * 2, longestReconnectDelay_);
}

void CommandSession::reconnect() {
    if (!platform::connectGuarded(*Winsock1_, address_, kPort).ok()) failSession();
}

void CommandSession::onError(QAbstractSocket::SocketError error) {
    // A close by the unit is reported here too; disconnected() follows and reconnects.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    failSession();
}

void CommandSession::failSession() {
    Timer_WinsockSend_->stop();
    Timer_Reconnect_->stop();
    waitingShown_ = false;
    if (hooks_.closeFiles) hooks_.closeFiles();
    const bool wasConnected = ConnectState_ == ConnectState::Connected;
    closeQuietly();
    setConnectState(ConnectState::Idle);
    if (wasConnected) {
        // The buttons keep their state: the user can still stop the unit's tasks.
        report(SessionFailure::ConnectionLost);
        return;
    }
    report(SessionFailure::ConnectFailed);
    if (hooks_.connectFailed) hooks_.connectFailed();
}

void CommandSession::closeQuietly() {
    {
        const QSignalBlocker quiet(Winsock1_);
        Winsock1_->abort();
    }
    // A new connection starts a fresh stream: an old tail would corrupt its first record.
    reassembler_.clear();
}

void CommandSession::say(const QString& text) const {
    if (hooks_.status) hooks_.status(text);
}

void CommandSession::report(SessionFailure failure) const {
    if (hooks_.failed) hooks_.failed(failure);
}

}  // namespace unitlink
