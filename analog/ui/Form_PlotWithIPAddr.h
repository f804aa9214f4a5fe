#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "analog/core/AnalogStores.h"
#include "analog/session/AnalogMonitor.h"
#include "analog/ui/AnalogDialogs.h"
#include "analog/ui/AnalogMenus.h"
#include "monitor/MonitorWindow.h"
#include "platform/Status.h"

class QTimer;

namespace platform {
class ChartView;
}

namespace analogui {
class AnalogChartComposer;
}

namespace monitor {
class LabelUpdater;
}

namespace analog {

class BigViewPanel;
class ChartArea;
class ChartChoices;
class LatestValuePanel;
using monitor::AddressFields;

// The window that watches one analog unit: address boxes, connect and disconnect, the live
// chart, the latest-value panels, big view and memos. The parts do the work; this class wires
// them and offers the operations other windows call; the connection, the unit frame and the
// operations both monitor windows share come from `monitor::MonitorWindow`.
class Form_PlotWithIPAddr : public monitor::MonitorWindow {
    Q_OBJECT
  public:
    // Without a prompt the window asks through Qt dialogs of its own.
    explicit Form_PlotWithIPAddr(platform::UserPrompt* prompt = nullptr, QWidget* parent = nullptr);
    ~Form_PlotWithIPAddr() override;

    // --- operations for other windows
    void readINI_FILE4Alert(KorvexChannelClass& channel);
    void readINI_FILE4Average();
    void readINI_FILE4BigView();
    void Update_YAxis_DataScale();
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);

    bool Flg_isLogging() const { return unit_.isLogging(); }
    // Also shows or hides `Label_LoggingNow`.
    void setFlg_isLogging(bool on) { setLoggingShown(on); }
    bool Flg_CmndsRunning() const { return unit_.connection().Flg_CmndsRunning(); }

    AnalogMonitor& unit() { return unit_; }
    AnalogStores& stores() { return unit_.stores(); }
    const AnalogMenus& menus() const { return menus_; }
    platform::ChartView& chartView();

    // Sample lines handed to the pipeline since the window opened.
    quint64 receivedSampleCount() const { return unit_.receivedSampleCount(); }

  private:
    // SessionView
    void unitAdopted() override;
    bool prepareChart() override;
    void startPlotting() override;
    void disconnectReset() override;
    void saveUnitViews() override { saveBigViewTitles(); }

    // MonitorWindow
    void refreshDisplays() override { redrawChart(); }
    void closeSharedDialogs() override;
    void hideDisplays() override;
    MonitorWindow* createAnother(platform::UserPrompt* prompt) override;

    void buildControls();
    void connectMenus();
    void applyInitialChoices();
    void loadUnitSection();
    void refreshLatestPanels();
    void saveBigViewTitles();
    void setDataCount(int count);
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
    void mnuFile_SaveGraph_Click();
    void openDialog(AnalogDialog dialog);
    void openSettingDialog(AnalogDialog dialog);

    AnalogMonitor& unit_;
    AnalogStores& stores_;

    AnalogMenus menus_;
    ChartArea* chartArea_ = nullptr;
    std::unique_ptr<analogui::AnalogChartComposer> composer_;
    std::unique_ptr<ChartChoices> chart_;
    // The panels change with every received chunk; their labels are set once per frame.
    monitor::LabelUpdater* panelLabels_ = nullptr;
    std::array<LatestValuePanel*, 2> latest_{};
    std::array<BigViewPanel*, 2> bigView_{};
};

}  // namespace analog
