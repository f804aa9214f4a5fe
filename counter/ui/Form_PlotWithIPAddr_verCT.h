#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "counter/core/CounterStores.h"
#include "counter/session/CounterMonitor.h"
#include "counter/ui/CounterDialogs.h"
#include "counter/ui/CounterDisplay.h"
#include "counter/ui/CounterMenus.h"
#include "counter/ui/CounterViewSettings.h"
#include "monitor/MonitorWindow.h"
#include "monitor/core/RedrawPacer.h"
#include "monitor/core/SettingKeys.h"
#include "platform/Status.h"

class QStackedWidget;
class QTimer;

namespace platform {
class ChartView;
}

namespace counter {

class AndonPanel;
class CounterChartComposer;

// The window that monitors one counter unit: address boxes, connect and disconnect, the
// all-inputs chart, the results-with-target chart of each input and the Andon panel, memos and
// the results logs. The parts do the work; this class wires them and offers the operations the
// dialogs and other windows call; the connection, the unit frame and the operations both
// monitor windows share come from `monitor::MonitorWindow`.
class Form_PlotWithIPAddr_verCT : public monitor::MonitorWindow {
    Q_OBJECT
  public:
    using AddressFields = monitor::AddressFields;

    // Without a prompt the window asks through Qt dialogs of its own.
    explicit Form_PlotWithIPAddr_verCT(platform::UserPrompt* prompt = nullptr,
                                       QWidget* parent = nullptr);
    ~Form_PlotWithIPAddr_verCT() override;

    // --- operations for other windows and the dialogs
    bool getFlag_InLogging() const { return unit_.isLogging(); }
    // Also shows or hides `Label_LoggingNow`.
    void setFlag_InLogging(bool on) { setLoggingShown(on); }
    void setLoggingSetting_CheckLog(int input, int value);
    void setLoggingSetting_CSVDataSize(int input, int size);
    void setLogData_OutputDir_CountVal(int input, const QString& dir);
    void updateLogDataSize(int input, int size);
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);
    // The target dialog edits the window's own object.
    CTTargetSettingCls& copyTargetSettingInfo() { return stores_.targets; }
    // Reloads the target lists, schedule and target-log choices from the unit section, and
    // looks up each input's current target by the samples already received.
    void readINIFILE_TargetSetting();
    void Initialize_MSChartWithTargetSetting(int input);
    // A fixed value range of the all-inputs chart (the range dialog): its menu key is stored
    // in one rewrite with the caller's keys, and the range is shown only once stored.
    [[nodiscard]] platform::Status Update_YAxis_DataScale(int maximum, int minimum,
                                                          monitor::KeyWrites alongWith = {});

    CounterMonitor& unit() { return unit_; }
    CounterStores& stores() { return stores_; }
    const CounterMenus& menus() const { return menus_; }
    CounterDisplay display() const { return display_; }
    platform::ChartView& chartView(CounterDisplay display);

    // Frames handed to the frame processing since the window opened.
    quint64 receivedFrameCount() const { return unit_.receivedFrameCount(); }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    // SessionView
    void unitAdopted() override { loadUnitSection(); }
    void startPlotting() override;
    void saveUnitViews() override { saveInputNames(); }

    // MonitorWindow
    void refreshDisplays() override;
    void hideDisplays() override;
    void closeSharedDialogs() override;
    MonitorWindow* createAnother(platform::UserPrompt* prompt) override;

    void buildControls();
    void connectMenus();
    void loadUnitSection();
    void framesArrived();
    void drawReceived();
    void restartCharts();
    void saveInputNames();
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
    void openDialog(CounterDialog dialog);

    CounterMonitor& unit_;
    CounterStores& stores_;
    CounterDisplay display_ = CounterDisplay::Andon;
    int updateIntervalIndex_ = 0;

    CounterMenus menus_;
    QStackedWidget* displayArea_ = nullptr;
    platform::ChartView* MSChart1_ = nullptr;
    std::array<platform::ChartView*, 2> MSChartWithTargetSetting_{};
    AndonPanel* Frame_Andon_ = nullptr;
    std::unique_ptr<CounterChartComposer> composer_;
    QTimer* Timer_ResizeAndon_ = nullptr;
    monitor::RedrawPacer* receptionRedraw_ = nullptr;
};

}  // namespace counter
