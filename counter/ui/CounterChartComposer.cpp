/*
 * Turns the counter stores' chart data and the look settings into drawing calls on three ChartView
 * widgets. Target charts are rebuilt by rebuildTargetChartKeepingResults and drawn by
 * plotTargetChart; the all-inputs chart is rebuilt into resultsTable_ by buildResultsChartTable
 * and drawn by plotResultsChart. Each drawing clears that chart's stale_ flag, while refreshCharts
 * and refreshResultsChart set flags and drawIfShown draws only the chart whose index equals
 * display_. The Chart indices 0 … 2 equal the first three CounterDisplay values; Andon (3) matches
 * none, so no chart draws while it is shown, and setDisplay later draws whatever went stale.
 */
#include "counter/ui/CounterChartComposer.h"

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterStores.h"
#include "platform/widgets/ChartView.h"

namespace counter {

namespace {

using Axis = platform::ChartView::Axis;
using platform::ChartView;

// Used by every value-axis call, so automatic and fixed ranges get the same ticks.
constexpr int kMajorDivisions = 10;
constexpr int kMinorDivisions = 2;
const QColor kGridColour(200, 200, 200);

// Array elements 0, 1 and 2 are taken as red, green and blue.
QColor rgb(const std::array<int, 3>& c) {
    return QColor(c[0], c[1], c[2]);
}

// Outline and fill both take the marker colour, so each marker is one solid colour.
platform::SeriesStyle seriesStyle(const CounterSeriesLook& look) {
    platform::SeriesStyle style;
    style.legendText = look.legendText;
    style.lineColor = rgb(look.lineColor);
    style.markerStyle = look.markerStyle;
    style.markerSizeTwips = look.markerSizeTwips;
    style.markerFill = rgb(look.markerColor);
    style.markerOutline = rgb(look.markerColor);
    return style;
}

// Shared by both chart kinds; callers then override the titles that differ, e.g. the target charts
// clear the value-axis title.
void styleCommon(ChartView& view) {
    view.setChartTitleFontSize(15);
    view.setAxisTitle(Axis::Category, QStringLiteral("時刻"));
    view.setAxisTitleFontSize(12);
    view.setGridColor(kGridColour);
    view.setAxisTitleVisible(Axis::Secondary, false);
}

}  // namespace

CounterChartComposer::CounterChartComposer(CounterStores& stores, ChartView& allInputs,
                                           ChartView& target0, ChartView& target1)
    : stores_(stores), allInputs_(allInputs), target_{&target0, &target1} {}

// The default style gives series 50-twip filled-circle markers; plotResultsChart later sets
// per-series styles on top.
void CounterChartComposer::styleResultsChart() {
    platform::SeriesStyle markers;
    markers.markerStyle = ChartView::kMarkerFilledCircle;
    markers.markerSizeTwips = 50;
    allInputs_.setDefaultSeriesStyle(markers);
    allInputs_.setChartTitle(QStringLiteral(" "));
    styleCommon(allInputs_);
    allInputs_.setAxisTitle(Axis::Primary, QStringLiteral(" 実績 "));
    allInputs_.setAxisDivisions(Axis::Primary, kMajorDivisions, kMinorDivisions);
    allInputs_.refresh();
}

void CounterChartComposer::Initialize_MSChartWithTargetSetting(int input) {
    // input indexes target_ directly, so it must be 0 or 1.
    ChartView& view = *target_[static_cast<std::size_t>(input)];
    // A new target list in the middle of a day keeps the day's results.
    rebuildTargetChartKeepingResults(stores_.chart(input), stores_.targets, input);
    styleCommon(view);
    view.setAxisTitle(Axis::Primary, QString());
    view.setAxisAutoRange(Axis::Primary);
    view.setAxisDivisions(Axis::Primary, kMajorDivisions, kMinorDivisions);
    view.setRowLabelInterval(30);  // a tick every half hour
    // Drawn at once whatever the display, which also clears this chart's stale flag.
    plotTargetChart(input);
}

void CounterChartComposer::plotTargetChart(int input) {
    ChartView& view = *target_[static_cast<std::size_t>(input)];
    const CTChartWithTarget& chart = stores_.chart(input);
    // The look depends on the chart content and graph_, so it is worked out again on every plot.
    const TargetChartLook look = targetChartLook(chart, graph_, input);
    view.setTable(chart.getInterpolatedChartData());
    view.setChartTitle(look.title);
    view.setChartTitleFontSize(look.titleFontSize);
    view.setAxisTitle(Axis::Category, look.categoryAxisTitle);
    view.setAxisTitle(Axis::Primary, look.valueAxisTitle);
    view.setAxisTitleFontSize(look.axisTitleFontSize);
    for (int c = 0; c < static_cast<int>(look.series.size()); ++c) {
        view.setSeriesStyle(c, seriesStyle(look.series[static_cast<std::size_t>(c)]));
    }
    view.refresh();
    // kTarget0 + input gives stale_ index 1 for input 0 and 2 for input 1.
    stale_[static_cast<std::size_t>(kTarget0 + input)] = false;
}

void CounterChartComposer::plotResultsChart(bool connected) {
    connected_ = connected;
    // resultsTable_ is a member so the table last drawn stays readable through resultsTable().
    buildResultsChartTable(stores_.channel(0), stores_.channel(1), stores_.targets, resultsTable_);
    allInputs_.setTable(resultsTable_);
    // The mode depends on the targets and the connection state, so the series styles are redone on
    // every draw.
    const std::vector<CounterSeriesLook> series =
        resultsChartSeries(resultsChartMode(stores_.targets, connected), graph_);
    for (std::size_t c = 0; c < series.size(); ++c) {
        allInputs_.setSeriesStyle(static_cast<int>(c), seriesStyle(series[c]));
    }
    allInputs_.refresh();
    stale_[kAll] = false;
}

void CounterChartComposer::setYAxisAuto() {
    allInputs_.setAxisAutoRange(Axis::Primary);
    allInputs_.setAxisDivisions(Axis::Primary, kMajorDivisions, kMinorDivisions);
    allInputs_.refresh();
}

// The divisions are set after the range so the fixed range also gets 10 major and 2 minor
// divisions.
void CounterChartComposer::setYAxisRange(int minimum, int maximum) {
    allInputs_.setAxisRange(Axis::Primary, minimum, maximum);
    allInputs_.setAxisDivisions(Axis::Primary, kMajorDivisions, kMinorDivisions);
    allInputs_.refresh();
}

// Only stale charts are considered and drawIfShown compares with the new display_, so at most one
// draws. Example: display TargetInput1 (2) with stale_ {true, false, true} draws chart 2 alone.
void CounterChartComposer::setDisplay(CounterDisplay display) {
    display_ = display;
    for (int chart = kAll; chart <= kTarget1; ++chart) {
        if (stale_[static_cast<std::size_t>(chart)]) drawIfShown(chart);
    }
}

// All three are marked first, so the two hidden ones are drawn later by setDisplay.
void CounterChartComposer::refreshCharts(bool connected) {
    connected_ = connected;
    stale_.fill(true);
    for (int chart = kAll; chart <= kTarget1; ++chart) drawIfShown(chart);
}

void CounterChartComposer::refreshResultsChart(bool connected) {
    connected_ = connected;
    stale_[kAll] = true;
    drawIfShown(kAll);
}

// Relies on Chart and CounterDisplay sharing the values 0 … 2.
void CounterChartComposer::drawIfShown(int chart) {
    if (static_cast<int>(display_) == chart) draw(chart);
}

// chart - kTarget0 turns chart 1 or 2 into input 0 or 1.
void CounterChartComposer::draw(int chart) {
    if (chart == kAll) {
        plotResultsChart(connected_);
    } else {
        plotTargetChart(chart - kTarget0);
    }
}

}  // namespace counter
