#pragma once

#include <array>

#include "counter/core/CTGraphSettingCls.h"
#include "counter/ui/CounterDisplay.h"
#include "platform/ChartTable.h"

namespace platform {
class ChartView;
}

namespace counter {

struct CounterStores;

// Draws the counter window's charts through their chart views from the window's stores: the
// all-inputs chart `MSChart1` and the results-with-target charts `MSChartWithTargetSetting`(0)
// and (1). Only the chart on show is redrawn at once; a hidden one is brought up to date when
// it is shown, so a window refreshing on every reception draws one chart, not three.
class CounterChartComposer {
  public:
    CounterChartComposer(CounterStores& stores, platform::ChartView& allInputs,
                         platform::ChartView& target0, platform::ChartView& target1);

    // The fixed look of the all-inputs chart: legend, title " ", axis titles, grid, markers.
    void styleResultsChart();

    // Rebuilds an input's results-with-target chart from the target lists (its results are
    // cleared) and hands it to its view with title, axes, row labels and series styles.
    void Initialize_MSChartWithTargetSetting(int input);
    // Hands an input's chart data to its view as it stands.
    void plotTargetChart(int input);
    // Rebuilds the all-inputs chart from the stores; the target lines are styled only while
    // connected.
    void plotResultsChart(bool connected);

    // The value axis of the all-inputs chart, always 10 major and 2 minor divisions.
    void setYAxisAuto();
    void setYAxisRange(int minimum, int maximum);

    // The display on show; a chart that changed while hidden is drawn now.
    void setDisplay(CounterDisplay display);
    // A refresh of all three charts (reception or timer).
    void refreshCharts(bool connected);
    // The all-inputs chart alone (its data size changed).
    void refreshResultsChart(bool connected);

    const CTGraphSettingCls& graphSetting() const { return graph_; }
    const platform::ChartTable& resultsTable() const { return resultsTable_; }

  private:
    enum Chart { kAll = 0, kTarget0 = 1, kTarget1 = 2 };
    void drawIfShown(int chart);
    void draw(int chart);

    CounterStores& stores_;
    platform::ChartView& allInputs_;
    std::array<platform::ChartView*, 2> target_;
    CTGraphSettingCls graph_;
    platform::ChartTable resultsTable_;
    CounterDisplay display_ = CounterDisplay::Andon;
    bool connected_ = false;
    std::array<bool, 3> stale_{};
};

}  // namespace counter
