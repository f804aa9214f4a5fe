#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ChartTable.h"

// The content of the counter window's charts, computed without any widget: tables for the
// chart view adapter (rows x columns, NaN gaps, row labels), titles and series looks.
namespace counter {

class CTChannelClass;
class CTChartWithTarget;
class CTGraphSettingCls;
class CTTargetSettingCls;

// How one series is drawn, in the chart view's terms.
struct CounterSeriesLook {
    QString legendText;        // "" keeps the series out of the legend
    int markerStyle = 9;       // 9 filled circle, 15 none
    int markerSizeTwips = 50;  // 0 hides the markers
    std::array<int, 3> markerColor{};
    std::array<int, 3> lineColor{};
    bool operator==(const CounterSeriesLook&) const = default;
};

// Rebuilds an input's results-with-target chart from its target list: all results are
// cleared; the length is the largest minutes-from-start of the entries, every entry is placed
// at its minute with its "hh:mm" time (the start puts 0 at row 0, so the target line rises
// from 0), and the rows of the entries carry their times as labels. Entries whose time is no
// time of day are left out.
void Initialize_MSChartWithTargetSetting(CTChartWithTarget& chart,
                                         const CTTargetSettingCls& targets, int input);

// The same for new targets in the middle of a day: the day's results are placed again at the
// minutes their time stamps give under the new start time (those past the new length are
// dropped), and the latest and previous results and whether the day's log is due stay as
// they were, so the end-of-day file still holds the day.
void rebuildTargetChartKeepingResults(CTChartWithTarget& chart, const CTTargetSettingCls& targets,
                                      int input);

// Title, axis titles and series of a results-with-target chart; the series follow the table
// columns (results points, target points, results line, target line).
struct TargetChartLook {
    QString title;  // asks for targets while the chart has only its start row
    int titleFontSize = 15;
    QString categoryAxisTitle;
    QString valueAxisTitle;
    int axisTitleFontSize = 12;
    int rowsPerTick = 30;  // a tick every half hour
    std::array<CounterSeriesLook, 4> series;
};
TargetChartLook targetChartLook(const CTChartWithTarget& chart, const CTGraphSettingCls& graph,
                                int input);

// Whether the input's start time was passed since the reference sample: it lies after the
// reference's minute, up to and including this stamp's minute. The reference is the channel's
// previous sample, or, when it has none (a reconnect emptied the store), the chart's latest
// result; ask before this sample is charted. When both stamps carry calendar dates, full
// date-times are compared (a day or more apart is always a new day, a stamp before the
// reference never is); otherwise the clocks alone, wrapping at midnight. No reference, or a
// stamp without a clock: no.
bool isNewWorkDay(const CTTargetSettingCls& targets, int input, const CTChartWithTarget& chart,
                  std::string_view previousTimeStamp, std::string_view timeStamp);

// The all-inputs chart's series sets: "All", "All+Target_0", "All+Target_1", "All+Target_All".
enum class ResultsChartMode { All, AllTarget0, AllTarget1, AllTargetAll };
QString resultsChartModeText(ResultsChartMode mode);
// By the inputs with a target list; "All" whenever the window is not connected.
ResultsChartMode resultsChartMode(const CTTargetSettingCls& targets, bool connected);

// The all-inputs table into `table`, reusing its storage: one row per history entry of input
// 0, oldest first (rows past the oldest stay empty, label ""), columns the results of input 0
// and input 1 at the same history index (each with the coefficient it came with; an entry input
// 1 does not hold yet is empty), then the current target of each input with a target list, in
// input order. Row labels are the clock part of input 0's time stamps.
void buildResultsChartTable(const CTChannelClass& ch0, const CTChannelClass& ch1,
                            const CTTargetSettingCls& targets, platform::ChartTable& table);

// The styled series of the all-inputs chart for a mode; "All" styles only the two results
// series (further columns keep the view's default style).
std::vector<CounterSeriesLook> resultsChartSeries(ResultsChartMode mode,
                                                  const CTGraphSettingCls& graph);

}  // namespace counter
