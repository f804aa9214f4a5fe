#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

#include "link/records/RecordReassembler.h"
#include "platform/Status.h"

class QTcpSocket;
class QTimer;

namespace unitlink {

// `ConnectState` of a monitor window.
enum class ConnectState : int {
    Idle = 0,
    SequenceRunning = 1,  // from the user's connect request through the web-control sequence
    Connected = 2,        // from the socket's connected event
};

// Why a command session ended on its own. The owner tells the user in its own words.
enum class SessionFailure {
    OpenRefused,     // the connection could not even be started: nothing was started
    ConnectFailed,   // the connection never came up
    ConnectionLost,  // a connected session broke (the unit stays to be stopped)
};

// What the owning window supplies. Every hook is optional.
struct CommandSessionHooks {
    // The chunk handler: whole records only, up to and including the last terminator.
    std::function<void(QByteArrayView)> chunkHandler;
    // The close-files step: writes out the CSV files still being collected. Runs on a socket
    // error before the socket is closed.
    std::function<void()> closeFiles;
    // Text for the status line `Label_Log`.
    std::function<void(const QString&)> status;
    // The session ended on its own (after closeFiles for a failed or lost connection).
    std::function<void(SessionFailure)> failed;
    // The connection never came up (after `failed`): enable `Command_AutoConnect`, disable
    // `Command_AutoDisConnect`.
    std::function<void()> connectFailed;
    // `ConnectState` changed (the window keeps its address boxes read-only while not idle).
    std::function<void(ConnectState)> connectStateChanged;
};

// The command session to a unit's port 9998: logs in after the unit's first bytes on every
// connection, keeps the session alive with "NOOP", reconnects with a growing pause when the
// unit closes, and hands received text on as whole records (a record cut by a chunk boundary
// is completed by the next chunk).
class CommandSession : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 kPort = 9998;
    // Received bytes held before they are handed on; more waits in the network.
    static constexpr qint64 kReadBufferBytes = qint64(1) << 20;
    static constexpr std::chrono::milliseconds kKeepAliveInterval{60000};
    static constexpr int kTicksPerNoop = 4;
    // Pause before a reconnect: doubles while the unit keeps closing without sending anything.
    static constexpr std::chrono::milliseconds kFirstReconnectDelay{1000};
    static constexpr std::chrono::milliseconds kLongestReconnectDelay{30000};

    // `recordTerminator`: "\r\n" for analog lines, "]]" for counter frames.
    CommandSession(QByteArray recordTerminator, CommandSessionHooks hooks,
                   QObject* parent = nullptr);
    ~CommandSession() override;

    void setSectionIP(const QString& sectionIP) { SectionIP_ = sectionIP; }
    const QString& sectionIP() const { return SectionIP_; }
    void setRootPassword(const QString& password) { RootPassword_ = password; }

    // The window sets SequenceRunning at its connect request and Idle when its sequence fails.
    void setConnectState(ConnectState state);
    ConnectState connectState() const { return ConnectState_; }
    bool loginSent() const { return Flg_LoginSent_; }
    int noopTickCount() const { return NoopTickCount_; }
    // `Timer_WinsockSend`, to watch its ticks.
    const QTimer& keepAliveTimer() const { return *Timer_WinsockSend_; }

    // For tests; the product keeps the defaults.
    void setKeepAliveInterval(std::chrono::milliseconds interval);
    void setReconnectDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);
    // `Timer_Reconnect`: runs while a reconnect waits; its interval is that pause.
    const QTimer& reconnectTimer() const { return *Timer_Reconnect_; }
    // The address this session was opened on, which reconnects go to.
    const QString& connectionAddress() const { return address_; }

    // Closes any open connection, starts connecting to `address` port 9998 and enables the
    // keep-alive. On failure `failed` has reported OpenRefused and nothing was started.
    platform::Status openCommandSession(const QString& address);

    // The disconnect has completed: close without a word, stop the keep-alive and any waiting
    // reconnect, forget the login so the next connection logs in again.
    void closeCommandSession();

    // Exit menu, unload, terminate: just close the socket.
    void closeSocket();

    // One tick of `Timer_WinsockSend`: "NOOP" on every fourth.
    void keepAliveTick();

  private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void reconnect();
    void onError(QAbstractSocket::SocketError error);
    void failSession();
    void closeQuietly();
    void say(const QString& text) const;
    void report(SessionFailure failure) const;

    CommandSessionHooks hooks_;
    RecordReassembler reassembler_;
    QTcpSocket* Winsock1_;
    QTimer* Timer_WinsockSend_;
    QTimer* Timer_Reconnect_;
    QString SectionIP_;
    QString address_;
    QString RootPassword_;
    ConnectState ConnectState_ = ConnectState::Idle;
    bool Flg_LoginSent_ = false;
    int NoopTickCount_ = 0;  // never reset by connect or disconnect
    std::chrono::milliseconds firstReconnectDelay_ = kFirstReconnectDelay;
    std::chrono::milliseconds longestReconnectDelay_ = kLongestReconnectDelay;
    std::chrono::milliseconds reconnectDelay_ = kFirstReconnectDelay;
    bool waitingShown_ = false;  // the status line tells of a reconnect
};

}  // namespace unitlink
