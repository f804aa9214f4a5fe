#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <chrono>

#include "link/CommandSession.h"
#include "link/UnitWebControl.h"

class QTimer;

namespace platform {
class UserPrompt;
}

namespace monitor {

// The kind of unit a monitor window watches: analog units stream "\r\n" lines and run the
// "ADC" task, counter units stream "[[...]]" frames and run the "STREAM" task.
enum class UnitKind { Analog, Counter };

// What the connection needs of its window.
class MonitorConnectionHost {
  public:
    virtual ~MonitorConnectionHost() = default;
    // The status line `Label_Log`.
    virtual void setLog(const QString& text) = 0;
    virtual void bringWindowToFront() = 0;
    // The unit found by the connect sequence at `address`.
    virtual void showUnitName(const QString& unitName, const QString& address) = 0;
    // `Text1`..`Text4` joined with ".", read once per connect: the window keeps the boxes as
    // they were for `adoptConnectedUnit`, so one connect uses one address throughout.
    virtual QString takeConnectAddress() = 0;
    // The address boxes take typing only while idle.
    virtual void setAddressEditable(bool on) = 0;
    virtual void setConnectEnabled(bool on) = 0;
    virtual void setDisconnectEnabled(bool on) = 0;

    // The command session's chunk handler: whole records only (lines or frames).
    virtual void receiveChunk(QByteArrayView chunk) = 0;
    // Writes out the CSV files still being collected.
    virtual void closeFiles() = 0;
    // The command session of `sectionIP` ended on its own (the user is to be told).
    virtual void sessionFailed(unitlink::SessionFailure failure, const QString& sectionIP) = 0;

    // Connect completion before the session opens: remember the address taken for this
    // connect and the unit, load its section. Returns `SectionIP`.
    virtual QString adoptConnectedUnit(const QString& unitName) = 0;
    // Connect completion after the session opened; false when the chart could not be set up
    // (a window without such a step returns true).
    virtual bool prepareChart() = 0;
    virtual void startPlotting() = 0;

    // Disconnect completion: files and titles saved, logging off (before the buttons change).
    virtual void disconnectSaving() = 0;
    // Disconnect completion: plotting stopped, stores emptied (after the buttons changed).
    virtual void disconnectReset() = 0;
    // The window closes now (a close that waited for the disconnect).
    virtual void closeAfterDisconnect() = 0;
};

// The connect and disconnect flows of a monitor window: the one-shot starters, the
// web-control sequences, the command session, and the rules for closing while connected.
class MonitorConnection : public QObject, private unitlink::UnitWebControlHost {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kStarterDelay{100};

    MonitorConnection(UnitKind kind, MonitorConnectionHost& host, platform::UserPrompt& prompt,
                      QObject* parent = nullptr);
    ~MonitorConnection() override;

    // The buttons.
    void Command_AutoConnect_Click();
    void Command_AutoDisConnect_Click();
    // For other windows: start the flows through the one-shot timers.
    void Run_TimerAutoConnect();
    void Run_TimerAutoDisConnect();
    // The flows themselves (step 3 on).
    QCoro::Task<> SubCommand_AutoConnect_Click();
    QCoro::Task<> SubCommand_AutoDisConnect_Click();

    unitlink::ConnectState ConnectState() const { return session_->connectState(); }
    bool Flg_CmndsRunning() const { return cmndsRunning_; }
    bool Flg_LoginSent() const { return session_->loginSent(); }
    bool getFlg_SequenceConnect() const { return Flg_SequenceConnect_; }
    void setFlg_SequenceConnect(bool on) { Flg_SequenceConnect_ = on; }
    bool Flg_UnloadAfterDisconnect() const { return Flg_UnloadAfterDisconnect_; }
    // Where a disconnect goes: the unit the last connect sequence talked to (its tasks may run
    // even when that connect failed), else `SectionIP`.
    QString disconnectAddress() const;
    const QString& UnitName() const { return web_->UnitName(); }
    // Counter units: the work schedule read by the last connect sequence.
    const unitlink::WorkSchedule& fetchedWorkSchedule() const {
        return web_->fetchedWorkSchedule();
    }
    UnitKind unitKind() const { return kind_; }
    int closeRequestCount() const { return closeRequests_; }

    // A close request: true when the window may close now; otherwise the disconnect runs
    // first and the window closes when it completes. From the third request on the user may
    // force the close.
    bool requestClose();

    // Exit menu, close, end: the socket only, no word to the unit.
    void closeSocket();

    // Tests shorten the keep-alive and the page time limit; the program keeps the defaults.
    void setKeepAliveInterval(std::chrono::milliseconds interval);
    void setPageTimeoutMs(int ms);
    const unitlink::CommandSession& session() const { return *session_; }

  private:
    // UnitWebControlHost: the failure tails of the sequences.
    void setLog(const QString& text) override { host_.setLog(text); }
    void abortConnect() override;
    void abortDisconnect() override;
    void bringWindowToFront() override { host_.bringWindowToFront(); }
    void showUnitName(const QString& unitName) override {
        host_.showUnitName(unitName, unitAddress_);
    }

    void finishConnect(const QString& address);
    void afterSequence();
    void finishDisconnect();

    UnitKind kind_;
    MonitorConnectionHost& host_;
    platform::UserPrompt& prompt_;
    unitlink::CommandSession* session_;
    unitlink::UnitWebControl* web_;
    QTimer* Timer_AutoConnect_;
    QTimer* Timer_AutoDisConnect_;
    bool cmndsRunning_ = false;
    QString unitAddress_;  // taken when the last connect started
    bool Flg_SequenceConnect_ = false;
    bool Flg_UnloadAfterDisconnect_ = false;
    int closeRequests_ = 0;
    // A web sequence is running: a close request then waits for it instead of starting
    // another sequence beside it.
    enum class Sequence { None, Connect, Disconnect };
    Sequence running_ = Sequence::None;
    bool disconnectAfterSequence_ = false;
};

}  // namespace monitor
