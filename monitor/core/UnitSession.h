#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "csvout/OutputContext.h"
#include "monitor/core/MonitorConnection.h"
#include "monitor/core/UnitAddressSettings.h"
#include "monitor/core/UnitPublisher.h"

namespace csvout {
class FileOutputClient;
}

namespace platform {
class UserPrompt;
}

namespace monitor {

// What a session shows on a screen. A session without a view runs headless: every step does
// nothing there and the session connects to the address it was given.
class SessionView {
  public:
    virtual ~SessionView() = default;
    virtual void bringToFront() {}
    // The unit found by the connect sequence at `address`.
    virtual void showUnitName(const QString& /*unitName*/, const QString& /*address*/) {}
    // The address boxes as the user left them; nullopt takes the session's own address.
    virtual std::optional<AddressFields> connectAddress() { return std::nullopt; }
    virtual void setAddressEditable(bool /*on*/) {}
    virtual void setConnectEnabled(bool /*on*/) {}
    virtual void setDisconnectEnabled(bool /*on*/) {}
    // The connect took `fields`: show them and the section.
    virtual void showConnectAddress(const AddressFields& /*fields*/) {}
    // The session has loaded the unit's section after a connect: show what the view keeps.
    virtual void unitAdopted() {}
    // false when the chart could not be set up.
    virtual bool prepareChart() { return true; }
    virtual void startPlotting() {}
    // Disconnect: the view's own settings of the unit are saved (before logging stops).
    virtual void saveUnitViews() {}
    // Disconnect completed, the stores are empty: stop plotting.
    virtual void disconnectReset() {}
    // A close that waited for the disconnect may go on now.
    virtual void closeAfterDisconnect() {}
};

// One unit's work without a screen: the connection and its flows, the unit's section in the
// settings file, the logging state and this unit's queue at the file output service. The kind
// adds its stores and the receive path. It talks to people only through the prompt; what
// happened is reported by signals and the view's steps, and the window chooses the words.
class UnitSession : public QObject, private MonitorConnectionHost {
    Q_OBJECT
  public:
    ~UnitSession() override;

    // The sessions of one kind of unit at `sectionIP` alive in the program, oldest first: a
    // settings dialog reloads them all when it saves.
    template <class Session>
    static QList<Session*> sessionsOfUnit(const QString& sectionIP) {
        QList<Session*> found;
        for (UnitSession* session : live()) {
            auto* typed = qobject_cast<Session*>(session);
            if (typed != nullptr && session->SectionIP() == sectionIP) found.append(typed);
        }
        return found;
    }

    UnitKind kind() const { return kind_; }
    const UnitSections& sections() const { return sections_; }
    // The view is not owned; nullptr runs headless.
    void setView(SessionView* view);
    platform::UserPrompt& prompt() { return prompt_; }

    // --- the unit section
    const QString& SectionIP() const { return SectionIP_; }
    const QString& UnitName() const { return UnitName_; }
    // `SectionIP` with the kind's prefix.
    QString unitSection() const { return sections_.unitSection(SectionIP_); }
    // The address a headless connect uses; it also names the section.
    const AddressFields& address() const { return address_; }
    void useAddress(const AddressFields& fields);
    // The stored last address of this kind becomes the session's address.
    AddressFields loadLastAddress();
    // The unit name of the section.
    void loadUnitName();

    // --- the connection
    MonitorConnection& connection() { return *connection_; }
    const MonitorConnection& connection() const { return *connection_; }
    bool connected() const;
    // The buttons: start the flows through the starter timers.
    void connectUnit();
    void disconnectUnit();
    // Drops the connection without a word to the unit and writes the files still open.
    void closeSession();

    // --- logging and files
    bool isLogging() const { return Flg_isLogging_; }
    void setLogging(bool on);
    csvout::FileOutputClient& outputQueue() { return *outputQueue_; }
    const csvout::OutputContext& outputContext() const { return output_; }
    void setOutputClock(std::function<QDateTime()> clock);
    // Writes out the CSV files still being collected.
    virtual void closeFiles() = 0;
    // Files handed over on the user's word are on the disk when the caller goes on, unless a
    // slow or failing folder holds them.
    void settleOutput();
    // After a disconnect or before a close: blocks being written are waited for briefly; those
    // that still wait get a last attempt in the background. Returns how many wait.
    int finishOutput();

    // How long a disconnect, stop or close waits at most for blocks being written, and how long
    // blocks that wait for a failing folder get before they go to the fallback folder.
    static constexpr std::chrono::milliseconds kOutputSettle{300};
    static constexpr std::chrono::milliseconds kOutputLastAttempt{5000};

    // Empties the stores (the kind's history keeps its length).
    virtual void resetStores() = 0;

    // --- the broker of the "MQTT" section (nullptr while nothing is published)
    UnitPublisher* publisher() { return publisher_.get(); }
    // "MQTT: …", empty while nothing is published.
    QString brokerStatus() const;

  signals:
    // Text for the status line.
    void statusChanged(const QString& text);
    void loggingChanged(bool on);
    // Records of one reception were processed (`count` of them).
    void samplesArrived(int count);
    // A last attempt for `waiting` blocks has started (see finishOutput).
    void lastAttemptStarted(int waiting);
    // The command session ended on its own; its status text has been sent already. The view
    // shows the box of monitor::sessionFailureReport.
    void connectionFailed(unitlink::SessionFailure failure, const QString& sectionIP);
    // The broker's state for the status line; empty when nothing is published.
    void brokerStatusChanged(const QString& text);

  protected:
    UnitSession(UnitKind kind, const UnitSections& sections, platform::UserPrompt& prompt,
                QObject* parent);

    SessionView& view() { return *view_; }
    // The address this connect took becomes the session's section; the unit's name is stored.
    void adoptConnectAddress(const QString& unitName);

    // --- what each kind adds
    void receiveChunk(QByteArrayView chunk) override = 0;
    // The unit's section after a connect; returns `SectionIP`.
    QString adoptConnectedUnit(const QString& unitName) override = 0;
    // The kind's part of a disconnect, before the view's.
    virtual void resetAfterDisconnect() { resetStores(); }

    csvout::OutputContext output_;
    QString SectionIP_;
    QString UnitName_;

  private:
    static QList<UnitSession*>& live();

    // A connected unit publishes while the "MQTT" section names a broker.
    void startPublishing(const QString& unitName);
    void stopPublishing();

    // MonitorConnectionHost
    void setLog(const QString& text) override { emit statusChanged(text); }
    void bringWindowToFront() override { view_->bringToFront(); }
    void showUnitName(const QString& unitName, const QString& address) override {
        view_->showUnitName(unitName, address);
    }
    QString takeConnectAddress() override;
    void setAddressEditable(bool on) override { view_->setAddressEditable(on); }
    void setConnectEnabled(bool on) override { view_->setConnectEnabled(on); }
    void setDisconnectEnabled(bool on) override { view_->setDisconnectEnabled(on); }
    bool prepareChart() override { return view_->prepareChart(); }
    void startPlotting() override { view_->startPlotting(); }
    void disconnectSaving() override;
    void disconnectReset() override;
    void closeAfterDisconnect() override { view_->closeAfterDisconnect(); }
    void reportSessionFailure(unitlink::SessionFailure failure, const QString& sectionIP);
    void sessionFailed(unitlink::SessionFailure failure, const QString& sectionIP) override {
        reportSessionFailure(failure, sectionIP);
    }

    const UnitKind kind_;
    const UnitSections sections_;
    platform::UserPrompt& prompt_;
    SessionView headless_;
    SessionView* view_ = &headless_;
    AddressFields address_;
    AddressFields connectFields_;  // the address as the running connect took it
    bool Flg_isLogging_ = false;
    csvout::FileOutputClient* outputQueue_ = nullptr;
    MonitorConnection* connection_ = nullptr;
    std::unique_ptr<UnitPublisher> publisher_;
};

}  // namespace monitor
