/*
 * Turns the target, graph-style and channel objects into plain chart content.
 * Initialize_MSChartWithTargetSetting lays an input's target list onto its chart by minutes from
 * the start. rebuildTargetChartKeepingResults wraps that call, saving the chart's results and
 * putting them back at their new rows. isNewWorkDay checks two stamps against entry 0's start
 * time. The all-inputs chart takes its mode from which inputs have a list and its table from both
 * channels' histories and the current targets, and its series looks follow the same column order.
 */
#include "counter/core/CounterChartContent.h"

#include <algorithm>
#include <optional>

#include "counter/core/CTChannelClass.h"
#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTGraphSettingCls.h"
#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterTime.h"

namespace counter {

namespace {

using platform::ChartTable;

using platform::kMarkerNone;

// Same bounds as the direct path of getMinutesFromStartToTarget; entries outside them are kept off
// the chart.
bool isTimeOfDay(std::int32_t hour, std::int32_t minute) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

QString inputName(int input) {
    return QStringLiteral("入力") + QString::number(input);
}

CounterSeriesLook resultsLook(const CTGraphSettingCls& g, int input) {
    return {inputName(input),
            g.getResultsMarkerStyle(input),
            g.getResultsMarkerSize(input),
            {g.getResultsMarkerColorR(input), g.getResultsMarkerColorG(input),
             g.getResultsMarkerColorB(input)},
            {g.getResultsLineColorR(input), g.getResultsLineColorG(input),
             g.getResultsLineColorB(input)}};
}

CounterSeriesLook targetLook(const CTGraphSettingCls& g, int input) {
    return {
        inputName(input) + QStringLiteral("の目標値  "),
        g.getTargetMarkerStyle(input),
        g.getTargetMarkerSize(input),
        {g.getTargetMarkerColorR(input), g.getTargetMarkerColorG(input),
         g.getTargetMarkerColorB(input)},
        {g.getTargetLineColorR(input), g.getTargetLineColorG(input), g.getTargetLineColorB(input)}};
}

// A line without legend entry or markers.
CounterSeriesLook lineOnly(CounterSeriesLook look) {
    // Cleared so that the line copy of a series adds no second legend entry beside its point
    // series.
    look.legendText.clear();
    look.markerStyle = kMarkerNone;
    look.markerSizeTwips = 0;
    return look;
}

// The clock part of a stamp: the text after the first ")".
QString clockPart(std::string_view stamp) {
    const std::size_t close = stamp.find(')');
    // A stamp without ')' gives an empty label rather than the whole stamp.
    const std::string_view clock =
        close == std::string_view::npos ? std::string_view() : stamp.substr(close + 1);
    return QString::fromLatin1(clock.data(), static_cast<qsizetype>(clock.size()));
}

}  // namespace

void Initialize_MSChartWithTargetSetting(CTChartWithTarget& chart,
                                         const CTTargetSettingCls& targets, int input) {
    const int entries = targets.getTargetSetting_Length(input);
    int length = 0;
    for (int j = 0; j < entries; ++j) {
        if (!isTimeOfDay(targets.getTargetSetting_Time_Hour(input, j),
                         targets.getTargetSetting_Time_Min(input, j))) {
            continue;
        }
        // The length must be known before the labels are sized, hence this separate first pass.
        length = std::max(length, targets.getTargetSetting_MinutesFromStart(input, j));
    }
    chart.setChartLength(length);
    // Sized after setChartLength so it matches the chart's new row count; rows without an entry
    // keep an empty label.
    QStringList labels(chart.rowCount());
    for (int j = 0; j < entries; ++j) {
        const std::int32_t hour = targets.getTargetSetting_Time_Hour(input, j);
        const std::int32_t minute = targets.getTargetSetting_Time_Min(input, j);
        if (!isTimeOfDay(hour, minute)) continue;
        const int row = targets.getTargetSetting_MinutesFromStart(input, j);
        const QString time = clockText(hour, minute);
        chart.setTargetSetting(row, time, targets.getTargetSetting_Target_Value(input, j));
        // When two entries fall on the same minute, the later one's time stays as the label.
        labels[row] = time;
    }
    chart.setRowLabels(labels);
}

void rebuildTargetChartKeepingResults(CTChartWithTarget& chart, const CTTargetSettingCls& targets,
                                      int input) {
    struct Placed {
        int row;  // under the new start time
        CTChartWithTarget::Result result;
    };
    std::vector<Placed> kept;
    for (int row = 0; row < chart.rowCount(); ++row) {
        const std::optional<std::int64_t> value = chart.getActualResults_Value(row);
        if (!value) continue;
        const std::string_view stamp = chart.getActualResults_Timestamp(row);
        const std::optional<ClockTime> clock = stampClock(stamp);
        // A stamp without a clock cannot be placed under the new start, so its result is dropped.
        if (!clock) continue;
        // The row counts from the new start: a result at 09:15 lands on row 75 when entry 0 is
        // 08:00. targets is read here, so it must already hold the new list.
        kept.push_back({targets.getMinutesFromStartToTarget(input, clock->hour, clock->minute),
                        {std::string(stamp), *value}});
    }
    // A new start time can turn the order of the rows; the line reaches back from each point
    // to the one on its left only, so the points go in from left to right.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Placed& a, const Placed& b) { return a.row < b.row; });
    // Taken before the reset below, which clears the chart's results. This way the latest,
    // previous and due state come back unchanged afterwards.
    const CTChartWithTarget::Result latest = chart.latestResults();
    const CTChartWithTarget::Result previous = chart.previousResults();
    const bool due = chart.IsDatalogOutputtable();
    Initialize_MSChartWithTargetSetting(chart, targets, input);
    for (const Placed& p : kept) {
        (void)chart.setActualResults(p.row, p.result.timeStamp, p.result.value);
    }
    chart.restoreLatestResults(latest, previous);
    chart.SetDatalogOutputtable(due);
}

TargetChartLook targetChartLook(const CTChartWithTarget& chart, const CTGraphSettingCls& graph,
                                int input) {
    TargetChartLook look;
    // A chart length of 0 means no valid entry lies after the start, so the title asks for targets
    // instead of naming the input.
    look.title = chart.getChartLength() == 0
                     ? QStringLiteral("  目標値を設定してください  ")
                     : QStringLiteral("  ") + inputName(input) + QStringLiteral("と目標値  ");
    look.categoryAxisTitle = QStringLiteral("時刻");
    look.valueAxisTitle = QStringLiteral(" 実績 ");
    // The line copies are built from the same looks, so each line keeps its series' colours while
    // hiding its markers and legend entry.
    look.series = {resultsLook(graph, input), targetLook(graph, input),
                   lineOnly(resultsLook(graph, input)), lineOnly(targetLook(graph, input))};
    return look;
}

bool isNewWorkDay(const CTTargetSettingCls& targets, int input, const CTChartWithTarget& chart,
                  std::string_view previousTimeStamp, std::string_view timeStamp) {
    const std::string_view reference =
        previousTimeStamp.empty() ? chart.GetLatestResults_Timestamp() : previousTimeStamp;
    if (reference.empty()) return false;
    // Most samples fall in the minute of the one before: no start time lies between them.
    if (sameStampMinute(reference, timeStamp)) return false;
    const std::optional<StampTime> now = readStamp(timeStamp);
    const std::optional<StampTime> before = readStamp(reference);
    if (!now || !before) return false;

    int elapsed = 0;  // minutes from the reference to this stamp, 1 … 1440
    if (now->dateTimeMinutes && before->dateTimeMinutes) {
        const std::int64_t difference = *now->dateTimeMinutes - *before->dateTimeMinutes;
        if (difference <= 0) return false;
        // Capped at one day. toStart never exceeds 1440, so any dated gap of a day or more answers
        // true.
        elapsed = static_cast<int>(std::min<std::int64_t>(difference, kMinutesPerDay));
    } else {
        elapsed = minutesForward(before->clock.minuteOfDay(), now->clock.minuteOfDay());
        // Equal minutes of the day on undated stamps count as no time passed.
        if (elapsed == 0) return false;
    }
    // An empty list reads entry 0 as hour 0, minute 0.
    const int start = minuteOfDay(targets.getTargetSetting_Time_Hour(input, 0),
                                  targets.getTargetSetting_Time_Min(input, 0));
    // The first start after the reference minute (a reference at the start itself waits a day).
    int toStart = minutesForward(before->clock.minuteOfDay(), start);
    if (toStart == 0) toStart = kMinutesPerDay;
    // Example: reference 07:58, start 08:00, this stamp 08:01 gives toStart 2 and elapsed 3, so a
    // new day. A reference of 08:00 itself gives toStart 1440, so only a full day's gap turns the
    // day.
    return toStart <= elapsed;
}

QString resultsChartModeText(ResultsChartMode mode) {
    switch (mode) {
        case ResultsChartMode::AllTarget0:
            return QStringLiteral("All+Target_0");
        case ResultsChartMode::AllTarget1:
            return QStringLiteral("All+Target_1");
        case ResultsChartMode::AllTargetAll:
            return QStringLiteral("All+Target_All");
        case ResultsChartMode::All:
            // All breaks to the common return below, which also answers any value outside the
            // enum.
            break;
    }
    return QStringLiteral("All");
}

ResultsChartMode resultsChartMode(const CTTargetSettingCls& targets, bool connected) {
    const bool has0 = targets.getTargetSetting_Length(0) >= 1;
    const bool has1 = targets.getTargetSetting_Length(1) >= 1;
    // When disconnected, the target lists are ignored and only the two results series get styled.
    if (!connected || (!has0 && !has1)) return ResultsChartMode::All;
    if (has0 && has1) return ResultsChartMode::AllTargetAll;
    return has0 ? ResultsChartMode::AllTarget0 : ResultsChartMode::AllTarget1;
}

void buildResultsChartTable(const CTChannelClass& ch0, const CTChannelClass& ch1,
                            const CTTargetSettingCls& targets, ChartTable& table) {
    const int rows = std::max(ch0.getDataSize(), 0);
    std::vector<double> targetValues;
    for (int input = 0; input < 2; ++input) {
        if (targets.getTargetSetting_Length(input) >= 1) {
            // Reads the index left by the last searchTargetIndexId for that input; the value is
            // taken once for the whole table.
            targetValues.push_back(targets.getTargetSetting_Current_Target_Value(input));
        }
    }
    // Two results columns plus one per input with a list: 2, 3 or 4 columns.
    table.reset(rows, 2 + static_cast<int>(targetValues.size()));
    table.rowLabels.resize(rows);
    int o = ch0.getOldestDataID();
    // Row r reads history index getOldestDataID() − r. Once that drops below 0, the row gets no
    // results and an empty label.
    for (int r = 0; r < rows; ++r, --o) {
        if (o < 0) {
            table.rowLabels[r].clear();
        } else {
            table.setCell(r, 0, static_cast<double>(ch0.getResults(o)));
            // Input 1 is read at the same index only where it holds a time stamp; otherwise its
            // cell stays as reset left it.
            if (!ch1.getTimeStamp(o).empty()) {
                table.setCell(r, 1, static_cast<double>(ch1.getResults(o)));
            }
            table.rowLabels[r] = clockPart(ch0.getTimeStamp(o));
        }
        // Targets go on every row, empty rows included, so each target has the same value across
        // the whole table.
        for (std::size_t t = 0; t < targetValues.size(); ++t) {
            table.setCell(r, 2 + static_cast<int>(t), targetValues[t]);
        }
    }
}

std::vector<CounterSeriesLook> resultsChartSeries(ResultsChartMode mode,
                                                  const CTGraphSettingCls& graph) {
    std::vector<CounterSeriesLook> series = {resultsLook(graph, 0), resultsLook(graph, 1)};
    const auto targetLine = [&graph](int input) {
        CounterSeriesLook look = targetLook(graph, input);
        // Unlike lineOnly, the legend text stays, so the target lines are named in the legend
        // while drawn without markers.
        look.markerStyle = kMarkerNone;
        look.markerSizeTwips = 0;
        return look;
    };
    // AllTargetAll adds both lines with input 0's first, matching the table's target column order.
    if (mode == ResultsChartMode::AllTarget0 || mode == ResultsChartMode::AllTargetAll) {
        series.push_back(targetLine(0));
    }
    if (mode == ResultsChartMode::AllTarget1 || mode == ResultsChartMode::AllTargetAll) {
        series.push_back(targetLine(1));
    }
    return series;
}

}  // namespace counter
