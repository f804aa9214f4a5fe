#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "discovery/SearchOpener.h"
#include "discovery/SearchedUnitsCls.h"
#include "platform/net/DatagramSocket.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace discovery {

struct UnitAnswer;
class SearchTransport;

// Opened from the start window (no "接続"), or the one window the monitor windows share.
enum class SearchWindowMode { FromStart, Shared };

// What the window uses from outside; tests replace the prompts, browsers and sockets.
struct SearchWindowServices {
    platform::UserPrompt* prompt = nullptr;         // null: Qt dialogs of its own
    platform::BrowserLauncher* launcher = nullptr;  // null: the system's browsers
    platform::DatagramSocketFactory sockets;        // empty: real UDP sockets
    // A new analog monitor window, shown, for a hand-over when the target window has gone.
    std::function<SearchOpener*()> openNewMonitor;
    int capacity = SearchedUnitsCls::kDefaultCapacity;
};

// `Form_SearchedUnits`: runs the simple and the full search on timers, lists the units found,
// opens a unit's web pages and hands the chosen address to the monitor window it works for.
class Form_SearchedUnits : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kProgressMax = 15000;  // ms of one search phase
    static constexpr int kProgressStep = 100;

    Form_SearchedUnits(SearchWindowMode mode, SearchOpener* target,
                       SearchWindowServices services = {}, QWidget* parent = nullptr);
    ~Form_SearchedUnits() override;

    SearchWindowMode mode() const { return mode_; }
    // The monitor window "接続" hands the unit to: the one that asked last.
    void setTarget(SearchOpener* target);
    SearchOpener* target() const { return target_; }
    const SearchedUnitsCls& units() const { return units_; }

    void Command_Search1_Click();
    void Command_Search2_Click();
    void Command_Connect_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    QTimer* makeTimer(const char* name, int intervalMs);
    void loadSearch();
    void resetSearch();
    void showResultCount();
    void setLog(const QString& text);
    void setSearchButtonsEnabled(bool on);
    void setUnitActionsEnabled(bool on);
    void showProgress();
    void endProgress();
    void refreshCaption();
    int selectedRow() const;

    // False when the window has gone while a prompt was open.
    bool sendRequest(int level);
    bool reportSendError(int error);
    void answerArrived(const UnitAnswer& answer, const QByteArray& datagram);
    void addUnitRow(const UnitAnswer& answer);

    void Timer_Search1_Timer();
    void Timer_Search2_Timer();
    void Timer_SearchLevel1_Timer();
    void Timer_SearchLevel2_Timer();
    void ListView1_SelectionChanged();
    void mnuGoToKvx_Click(const QString& browserName);

    SearchWindowMode mode_;
    SearchWindowServices services_;
    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::UserPrompt& prompt_;
    platform::BrowserLauncher& launcher_;
    QPointer<SearchOpener> target_;
    QMetaObject::Connection targetGone_;
    SearchedUnitsCls units_;
    SearchTransport* transport_ = nullptr;
    bool loaded_ = false;

    QPushButton* Command_Search1_ = nullptr;
    QPushButton* Command_Search2_ = nullptr;
    QPushButton* Command_Connect_ = nullptr;
    QGroupBox* Frame_Result_ = nullptr;
    QTreeWidget* ListView1_ = nullptr;
    QProgressBar* ProgressBar1_ = nullptr;
    QLabel* Label_Log_ = nullptr;
    QMenu* mnuGoToKvx_ = nullptr;
    QTimer* Timer_Search1_ = nullptr;
    QTimer* Timer_Search2_ = nullptr;
    QTimer* Timer_SearchLevel1_ = nullptr;
    QTimer* Timer_SearchLevel2_ = nullptr;
};

}  // namespace discovery
