#pragma once

#include <qcoro/qcorotask.h>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <chrono>
#include <memory>

#include "counter/core/CounterStores.h"
#include "counter/ui/CounterDialogs.h"
#include "counter/ui/CounterDisplay.h"
#include "counter/ui/CounterMenus.h"
#include "counter/ui/CounterViewSettings.h"
#include "csvout/OutputContext.h"
#include "monitor/MonitorConnection.h"
#include "monitor/UnitAddressSettings.h"
#include "platform/Status.h"

class QStackedWidget;
class QTimer;

namespace platform {
class BrowserLauncher;
class ChartView;
class UserPrompt;
}  // namespace platform

namespace monitor {
class MemoPanel;
class StatusLine;
class UnitFrame;
}  // namespace monitor

namespace counter {

class AndonPanel;
class CounterChartComposer;

// The window that monitors one counter unit: address boxes, connect and disconnect, the
// all-inputs chart, the results-with-target chart of each input and the Andon panel, memos and
// the results logs. The parts do the work; this class wires them and offers the operations the
// dialogs and other windows call.
class Form_PlotWithIPAddr_verCT : public QMainWindow, private monitor::MonitorConnectionHost {
    Q_OBJECT
  public:
    using AddressFields = monitor::AddressFields;

    // Without a prompt the window asks through Qt dialogs of its own.
    explicit Form_PlotWithIPAddr_verCT(platform::UserPrompt* prompt = nullptr,
                                       QWidget* parent = nullptr);
    ~Form_PlotWithIPAddr_verCT() override;

    // --- operations for other windows and the dialogs
    void Run_TimerAutoConnect();
    void Run_TimerAutoDisConnect();
    QCoro::Task<> SubCommand_AutoConnect_Click();
    QCoro::Task<> SubCommand_AutoDisConnect_Click();
    void setFlg_SequenceConnect(bool on);
    bool getFlg_SequenceConnect() const;
    const QString& getSectionIP() const { return SectionIP_; }
    const QString& getUnitName() const { return UnitName_; }
    // 0 idle, 1 connect sequence running, 2 connected.
    int getConnectState() const;
    bool getFlag_InLogging() const { return Flg_isLogging_; }
    // Also shows or hides `Label_LoggingNow`.
    void setFlag_InLogging(bool on);
    void setLoggingSetting_CheckLog(int input, int value);
    void setLoggingSetting_CSVDataSize(int input, int size);
    void setLogData_OutputDir_CountVal(int input, const QString& dir);
    void updateLogDataSize(int input, int size);
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);
    // The target dialog edits the window's own object.
    CTTargetSettingCls& copyTargetSettingInfo() { return stores_.targets; }
    // Reloads the target lists, schedule and target-log choices from the unit section.
    void readINIFILE_TargetSetting();
    void Initialize_MSChartWithTargetSetting(int input);
    // A fixed value range of the all-inputs chart (the range dialog), stored with the menus.
    void Update_YAxis_DataScale(int maximum, int minimum);

    AddressFields addressFields() const;
    void setAddressFields(const AddressFields& fields);

    CounterStores& stores() { return stores_; }
    platform::UserPrompt& prompt() { return prompt_; }
    const CounterMenus& menus() const { return menus_; }
    CounterDisplay display() const { return display_; }
    platform::ChartView& chartView(CounterDisplay display);
    const monitor::MonitorConnection& connection() const { return *connection_; }

    // --- for tests, the demo and benchmarks: shorter timers, other adapters
    void setKeepAliveInterval(std::chrono::milliseconds interval);
    void setPageTimeoutMs(int ms);
    void setBrowserLauncher(platform::BrowserLauncher& launcher);
    void setOutputClock(std::function<QDateTime()> clock);
    // Frames handed to the frame processing since the window opened.
    quint64 receivedFrameCount() const { return receivedFrames_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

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
    bool prepareChart() override { return true; }
    void startPlotting() override;
    void disconnectSaving() override;
    void disconnectReset() override;
    void closeAfterDisconnect() override;

    void buildControls();
    void connectMenus();
    void loadUnitSection();
    void showUnitCaption();
    void saveInputNames();
    void resetStores();
    void stopMonitoring();
    void refreshDisplays();
    bool connected() const;
    int dataSize() const;

    // menu handlers
    void mnuView_Change_Graph_Type_Click(int kind);
    void showDisplay(int kind);
    void mnuView_NumOfData_Index_Click(int index);
    void mnuView_NumOfData_Custom_Click();
    void applyDataSize(const DataSizeChoice& choice);
    DataSizeChoice dataSizeChoice() const;
    void mnuView_YAxis_DataScale_Auto_Click();
    void applyYAxisRange(const std::optional<YAxisRange>& range);
    void mnuView_UpdateInterval_Index_Click(int index);
    void applyUpdateInterval(int index);
    void mnuFile_WakeUpAnother_Click();
    void mnuFile_Exit_Click();
    void openDialog(CounterDialog dialog);
    void Command_Save_Memo_Click();
    void closeSharedDialogs();

    platform::UserPrompt* injectedPrompt_;  // null when the window owns its prompt
    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    platform::UserPrompt& prompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::BrowserLauncher* launcher_;
    QPointer<QWidget> opener_;

    CounterStores stores_;
    csvout::OutputContext output_;
    QString SectionIP_;
    QString UnitName_;
    AddressFields connectFields_;  // the boxes as the running connect took them
    QString chartsSection_;        // the unit whose day the results-with-target charts hold
    bool Flg_isLogging_ = false;
    bool closingNow_ = false;
    CounterDisplay display_ = CounterDisplay::Andon;
    int updateIntervalIndex_ = 0;
    quint64 receivedFrames_ = 0;

    CounterMenus menus_;
    monitor::UnitFrame* Frame1_ = nullptr;
    monitor::MemoPanel* memos_ = nullptr;
    monitor::StatusLine* status_ = nullptr;
    QStackedWidget* displayArea_ = nullptr;
    platform::ChartView* MSChart1_ = nullptr;
    std::array<platform::ChartView*, 2> MSChartWithTargetSetting_{};
    AndonPanel* Frame_Andon_ = nullptr;
    std::unique_ptr<CounterChartComposer> composer_;
    QTimer* Timer_KeepPlotting_ = nullptr;
    QTimer* Timer_ResizeAndon_ = nullptr;
    monitor::MonitorConnection* connection_ = nullptr;
};

}  // namespace counter
