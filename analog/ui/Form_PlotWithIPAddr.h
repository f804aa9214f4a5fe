#pragma once

#include <qcoro/qcorotask.h>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <chrono>
#include <memory>

#include "analog/core/AnalogStores.h"
#include "analog/ui/AnalogDialogs.h"
#include "analog/ui/AnalogMenus.h"
#include "analog/ui/AnalogUnitSettings.h"
#include "csvout/OutputContext.h"
#include "monitor/MonitorConnection.h"
#include "monitor/UnitAddressSettings.h"
#include "platform/Status.h"

class QTimer;

namespace platform {
class BrowserLauncher;
class ChartView;
class UserPrompt;
}  // namespace platform

namespace analogui {
class AnalogChartComposer;
}

namespace monitor {
class LabelUpdater;
class MemoPanel;
class StatusLine;
class UnitFrame;
}  // namespace monitor

namespace analog {

class BigViewPanel;
class ChartArea;
class ChartChoices;
class LatestValuePanel;
using monitor::AddressFields;

// The window that watches one analog unit: address boxes, connect and disconnect, the live
// chart, the latest-value panels, big view and memos. The parts do the work; this class wires
// them and offers the operations other windows call.
class Form_PlotWithIPAddr : public QMainWindow, private monitor::MonitorConnectionHost {
    Q_OBJECT
  public:
    // Without a prompt the window asks through Qt dialogs of its own.
    explicit Form_PlotWithIPAddr(platform::UserPrompt* prompt = nullptr, QWidget* parent = nullptr);
    ~Form_PlotWithIPAddr() override;

    // --- operations for other windows
    void Run_TimerAutoConnect();
    void Run_TimerAutoDisConnect();
    QCoro::Task<> SubCommand_AutoConnect_Click();
    QCoro::Task<> SubCommand_AutoDisConnect_Click();
    void setFlg_SequenceConnect(bool on);
    bool getFlg_SequenceConnect() const;
    const QString& getSectionIP() const { return SectionIP_; }
    const QString& getUnitName() const { return UnitName_; }
    void readINI_FILE4Alert(KorvexChannelClass& channel);
    void readINI_FILE4Average();
    void readINI_FILE4BigView();
    void Update_YAxis_DataScale();
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);

    // 0 idle, 1 connect sequence running, 2 connected.
    int ConnectState() const;
    bool Flg_isLogging() const { return Flg_isLogging_; }
    // Also shows or hides `Label_LoggingNow`.
    void setFlg_isLogging(bool on);
    bool Flg_CmndsRunning() const { return connection_->Flg_CmndsRunning(); }

    AddressFields addressFields() const;
    void setAddressFields(const AddressFields& fields);

    AnalogStores& stores() { return stores_; }
    // The prompt this window asks through; its dialogs ask through it too.
    platform::UserPrompt& prompt() { return prompt_; }
    const AnalogMenus& menus() const { return menus_; }
    platform::ChartView& chartView();

    // --- for tests: shorter timers and other adapters; the program keeps its defaults
    void setKeepAliveInterval(std::chrono::milliseconds interval);
    void setPageTimeoutMs(int ms);
    void setBrowserLauncher(platform::BrowserLauncher& launcher);
    void setOutputClock(std::function<QDateTime()> clock);
    const monitor::MonitorConnection& connection() const { return *connection_; }
    // Sample lines handed to the pipeline since the window opened.
    quint64 receivedSampleCount() const { return receivedSamples_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // MonitorConnectionHost
    void setLog(const QString& text) override;
    void bringWindowToFront() override;
    void showUnitName(const QString& unitName, const QString& address) override;
    QString takeConnectAddress() override;
    void setAddressEditable(bool on) override;
    void setConnectEnabled(bool on) override;
    void setDisconnectEnabled(bool on) override;
    void receiveChunk(QByteArrayView chunk) override;
    void closeFiles() override;
    QString adoptConnectedUnit(const QString& unitName) override;
    bool prepareChart() override;
    void startPlotting() override;
    void disconnectSaving() override;
    void disconnectReset() override;
    void closeAfterDisconnect() override;

    void buildControls();
    void connectMenus();
    void applyInitialChoices();
    void loadSectionIPFromFields(const AddressFields& fields);
    void loadUnitSection();
    void showUnitCaption();
    void refreshLatestPanels();
    void saveBigViewTitles();
    void setDataCount(int count);
    void resetStores();
    void stopMonitoring();
    void redrawChart();

    // menu handlers
    void mnuView_Channel_Click(const QString& view);
    void mnuSettingCh_ChangeData_Click(int channel, int kind);
    void mnuViewNumOfDataIs_Click(int index);
    void mnuViewNumOfDataIsUserCustom_Click();
    void mnuView_UpdateInterval_Index_Click(int index);
    void mnuView_YAxis_DataScale_Custom_Click();
    void mnuView_BigViewScaleData_Click();
    void mnuFile_ChangeSectionIP_Click();
    void mnuFile_WakeUpAnother_Click();
    void mnuFile_Exit_Click();
    void mnuFile_SaveGraph_Click();
    void openDialog(AnalogDialog dialog);
    void openSettingDialog(AnalogDialog dialog);
    void Command_Save_Memo_Click();
    void closeSharedDialogs();

    platform::UserPrompt* injectedPrompt_;  // null when the window owns its prompt
    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    platform::UserPrompt& prompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::BrowserLauncher* launcher_;
    QPointer<QWidget> opener_;

    AnalogStores stores_;
    csvout::OutputContext output_;
    QString SectionIP_;
    QString UnitName_;
    AddressFields connectFields_;  // the boxes as the running connect took them
    bool Flg_isLogging_ = false;
    bool closingNow_ = false;
    quint64 receivedSamples_ = 0;

    AnalogMenus menus_;
    monitor::UnitFrame* Frame1_ = nullptr;
    monitor::StatusLine* status_ = nullptr;
    ChartArea* chartArea_ = nullptr;
    std::unique_ptr<analogui::AnalogChartComposer> composer_;
    std::unique_ptr<ChartChoices> chart_;
    // The panels change with every received chunk; their labels are set once per frame.
    monitor::LabelUpdater* panelLabels_ = nullptr;
    std::array<LatestValuePanel*, 2> latest_{};
    std::array<BigViewPanel*, 2> bigView_{};
    monitor::MemoPanel* memos_ = nullptr;
    QTimer* Timer_KeepPlotting_ = nullptr;
    monitor::MonitorConnection* connection_ = nullptr;
};

}  // namespace analog
