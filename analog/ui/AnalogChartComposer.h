#pragma once

#include <QString>

#include "analog/core/AnalogStores.h"
#include "analog/core/GraphSettingValueClass.h"
#include "analog/core/KorvexChannelClass.h"
#include "analog/core/PlotViewer4IPAddrClass.h"
#include "platform/ChartTable.h"

namespace platform {
class ChartView;
}  // namespace platform

namespace analogui {

// Draws the analog window's chart `MSChart1` from the channel stores through the chart view.
// Holds only a reference to the view and the last table it built.
class AnalogChartComposer {
  public:
    explicit AnalogChartComposer(platform::ChartView& chart);

    // The fixed look, once per connect: legend, white backgrounds, title " " at 15 points,
    // axis titles at 12 points, light grey grid, markers of style 9 and size 50.
    bool prepareChart(const analog::AnalogStores& stores);

    // Rebuilds the data table, row labels, axis titles and chart title of the current view
    // and draws them. Showing the chart and enabling "グラフ保存" stay with the window.
    void redrawChart(const analog::AnalogStores& stores,
                     const analog::PlotViewer4IPAddrClass& viewer);

    // The series styles of a view ("入力0", "入力1" or "All").
    void applySeriesStyles(const QString& view);

    // The chart's part of a view change: for "All" a channel of kind 2 first becomes kind 0
    // and one of kind 3 kind 1, ticking its data-kind item; then `setPlotChannel`,
    // `redrawChart` and `applySeriesStyles`. The average menu items and re-applying the Y range
    // mode stay with the window.
    void changeView(const QString& view, analog::AnalogStores& stores,
                    analog::PlotViewer4IPAddrClass& viewer,
                    const analog::MenuCheckSetter& setMenuCheck);

    // Fixed Y range from the unit section: `tickedView` is the view whose menu item carries the
    // tick ("" for none). Ticks "ユーザー設定", unticks "自動" and stores "CUSTOM" under
    // "mnuView_YAxis_DataScale". False, and nothing changes, when a range key is missing, holds
    // no whole number or its minimum is not below its maximum.
    bool Update_YAxis_DataScale(const QString& tickedView, const QString& section,
                                const QString& iniFile,
                                const analog::MenuCheckSetter& setMenuCheck);

    // The "自動" item: both Y axes scale automatically; ticks "自動", unticks "ユーザー設定"
    // and stores "AUTO" under "mnuView_YAxis_DataScale".
    void setYAxisDataScaleAuto(const QString& section, const QString& iniFile,
                               const analog::MenuCheckSetter& setMenuCheck);
    // The same without storing anything: loading a section only shows what it holds.
    void applyYAxisDataScaleAuto(const analog::MenuCheckSetter& setMenuCheck);

    // The table of the last redraw.
    const platform::ChartTable& table() const { return table_; }

  private:
    platform::ChartView& chart_;
    analog::GraphSettingValueClass graph_;
    platform::ChartTable table_;
};

}  // namespace analogui
