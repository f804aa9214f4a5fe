#pragma once

#include <qcoro/qcorotask.h>
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>

#include "monitor/core/MonitorConnection.h"
#include "monitor/core/UnitAddressSettings.h"
#include "monitor/core/UnitSession.h"

class QHBoxLayout;
class QTimer;
class QVBoxLayout;

namespace csvout {
class FileOutputClient;
struct FinishReport;
}  // namespace csvout

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace monitor {

struct HelpMenu;
class MemoPanel;
class StatusLine;
class UnitFrame;

// What the analog and the counter monitor window have in common: the view of one unit session
// (the unit frame, memos and status line, the unit's address and name), the prompt, the opener
// and the rules for closing. Each window adds its displays and menus; the session does the
// unit's work.
class MonitorWindow : public QMainWindow, protected SessionView {
    Q_OBJECT
  public:
    ~MonitorWindow() override;

    // --- operations for other windows and the dialogs
    void Run_TimerAutoConnect();
    void Run_TimerAutoDisConnect();
    QCoro::Task<> SubCommand_AutoConnect_Click();
    QCoro::Task<> SubCommand_AutoDisConnect_Click();
    void setFlg_SequenceConnect(bool on);
    bool getFlg_SequenceConnect() const;
    const QString& getSectionIP() const { return session_.SectionIP(); }
    const QString& getUnitName() const { return session_.UnitName(); }
    // 0 idle, 1 connect sequence running, 2 connected.
    int ConnectState() const;
    // Whether the connect and disconnect buttons take a click.
    bool connectEnabled() const;
    bool disconnectEnabled() const;

    AddressFields addressFields() const;
    void setAddressFields(const AddressFields& fields);

    // The prompt this window asks through; its dialogs ask through it too.
    platform::UserPrompt& prompt() { return prompt_; }
    const MonitorConnection& connection() const { return session_.connection(); }
    UnitSession& session() { return session_; }

    // --- for tests, the demo and benchmarks: shorter timers, other adapters
    void setKeepAliveInterval(std::chrono::milliseconds interval);
    void setPageTimeoutMs(int ms);
    void setBrowserLauncher(platform::BrowserLauncher& launcher);
    void setOutputClock(std::function<QDateTime()> clock);
    // This window's queue at the file output service.
    csvout::FileOutputClient& outputQueue() { return session_.outputQueue(); }

    static constexpr std::chrono::milliseconds kOutputSettle = UnitSession::kOutputSettle;
    static constexpr std::chrono::milliseconds kOutputLastAttempt = UnitSession::kOutputLastAttempt;

  protected:
    // The window's session, made with the prompt the window asks through and owned by it.
    using SessionMaker = std::function<UnitSession*(platform::UserPrompt& prompt, QObject* owner)>;
    // Without a prompt the window asks through Qt dialogs of its own.
    MonitorWindow(const SessionMaker& makeSession, const QString& objectName,
                  platform::UserPrompt* prompt, QWidget* parent);

    // --- what each window adds
    // `Timer_KeepPlotting` is due.
    virtual void refreshDisplays() = 0;
    // The unit's view settings the user edited on the window (on disconnect and close).
    void saveUnitViews() override = 0;
    // Only the dialogs this window opened: another window's dialog stays with its own window.
    virtual void closeSharedDialogs() = 0;
    // A session dropped without a disconnect leaves no stale chart behind.
    virtual void hideDisplays() {}
    virtual MonitorWindow* createAnother(platform::UserPrompt* prompt) = 0;

    // --- building: the address frame, the window's own panels beside it, memos and status
    void buildUnitRow(QVBoxLayout& root, QWidget& central,
                      const std::function<void(QHBoxLayout&)>& panels = {});
    void connectHelpMenu(HelpMenu& help);

    // --- the unit section
    // The section named by the stored last address, shown in the boxes.
    void loadLastAddress();
    void showSectionIP(const AddressFields& fields);
    // The unit's whole section name: `SectionIP` with the kind's prefix.
    QString unitSection() const { return session_.unitSection(); }
    const QString& sectionIP() const { return session_.SectionIP(); }
    // The unit name and memos of the section, and the caption.
    void loadUnitNameAndMemos();
    // The memos of the section, and the caption.
    void showMemosAndCaption();
    void showUnitCaption();

    bool connected() const;
    // Opened by the other kind of monitor window (for its search): it asks to connect at once.
    bool openedByOtherKind() const;
    void startConnect();
    // After files were handed over on the user's word (stop, disconnect, exit): they are on the
    // disk when the window goes on, unless a slow or failing folder holds them.
    void settleOutput();
    // Also shows or hides `Label_LoggingNow`.
    void setLoggingShown(bool on) { session_.setLogging(on); }
    // Drops the session without touching the unit; the files still being collected are
    // written before anything empties the stores.
    void stopMonitoring();
    // Ends the session without a word to the unit and writes the files still open.
    void closeSession();

    // --- menus both windows have
    void mnuFile_WakeUpAnother_Click();
    void mnuFile_Exit_Click();
    void Command_Save_Memo_Click();

    void setLog(const QString& text);

    // SessionView: the parts both windows answer alike.
    void bringToFront() override;
    void showUnitName(const QString& unitName, const QString& address) override;
    std::optional<AddressFields> connectAddress() override { return addressFields(); }
    void showConnectAddress(const AddressFields& fields) override;
    void setAddressEditable(bool on) override;
    void setConnectEnabled(bool on) override;
    void setDisconnectEnabled(bool on) override;
    void closeAfterDisconnect() override;

    void closeEvent(QCloseEvent* event) override;

  private:
    void connectSession();
    void outputFinished(const csvout::FinishReport& report);

    platform::UserPrompt* injectedPrompt_;  // null when the window owns its prompt
    std::unique_ptr<platform::UserPrompt> ownPrompt_;

  protected:
    platform::UserPrompt& prompt_;
    UnitSession& session_;

  private:
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::BrowserLauncher* launcher_;
    QPointer<QWidget> opener_;
    bool closingNow_ = false;
    bool closeWaitsForOutput_ = false;
    bool outputFinishedForClose_ = false;

  protected:
    UnitFrame* Frame1_ = nullptr;
    MemoPanel* memos_ = nullptr;
    StatusLine* status_ = nullptr;
    QTimer* Timer_KeepPlotting_ = nullptr;
};

}  // namespace monitor
