/*
 * Keeps one day's per-minute targets and first results and updates the chart table as each
 * arrives. A new target or result writes its points column and extends its line column by
 * straight-line fill from the previous known cell. setChartLength must run first, since rows
 * outside 0 … chart length are ignored. RefreshChart clears only the results side for a new day.
 */
#include "counter/core/CTChartWithTarget.h"

#include <algorithm>

#include "counter/core/CounterTime.h"

namespace counter {

using platform::ChartTable;

CTChartWithTarget::CTChartWithTarget() {
    Class_Initialize();
}

void CTChartWithTarget::Class_Initialize() {
    TargetSetting.clear();
    results_.clear();
    LatestResults = Result();
    PreviousResults = Result();
    chartLength_ = 0;
    // No rows until setChartLength, so every index is outside the rows.
    table_.reset(0, kColumns);
    table_.rowLabels.clear();
    DatalogOutputtable = false;
}

void CTChartWithTarget::setChartLength(int length) {
    chartLength_ = std::max(length, 0);
    // A length of 60 gives rows 0 … 60, 61 rows in all.
    const int rows = chartLength_ + 1;
    TargetSetting.assign(static_cast<std::size_t>(rows), std::nullopt);
    results_.assign(static_cast<std::size_t>(rows), std::nullopt);
    table_.reset(rows, kColumns);
    table_.rowLabels = QStringList(rows);
}

void CTChartWithTarget::setTargetSetting(int index, const QString& timeText, std::int32_t value) {
    if (!validRow(index)) return;
    // The minute is parsed once here; a time text that does not parse still stores the target,
    // with no minute.
    const std::optional<ClockTime> clock = parseTimeText(timeText);
    TargetSetting[static_cast<std::size_t>(index)] = Target{
        timeText, value, clock ? std::optional<int>(clock->minuteOfDay()) : std::optional<int>()};
    // Each target value goes into both the points column and the line column.
    interpolateChartData(index, value, kTargetPoints);
    interpolateChartData(index, value, kTargetLine);
}

QString CTChartWithTarget::getTargetSetting_Timestamp(int index) const {
    return hasTargetSetting(index) ? TargetSetting[static_cast<std::size_t>(index)]->time
                                   : QString();
}

std::int32_t CTChartWithTarget::getTargetSetting_Value(int index) const {
    return hasTargetSetting(index) ? TargetSetting[static_cast<std::size_t>(index)]->value : 0;
}

std::optional<int> CTChartWithTarget::getTargetSetting_MinuteOfDay(int index) const {
    return hasTargetSetting(index) ? TargetSetting[static_cast<std::size_t>(index)]->minuteOfDay
                                   : std::nullopt;
}

bool CTChartWithTarget::hasTargetSetting(int index) const {
    return validRow(index) && TargetSetting[static_cast<std::size_t>(index)].has_value();
}

bool CTChartWithTarget::setActualResults(int index, std::string_view timeStamp,
                                         std::int64_t value) {
    if (!validRow(index)) return false;
    std::optional<Result>& slot = results_[static_cast<std::size_t>(index)];
    // Later results in the same minute return false and leave latest and previous untouched.
    if (slot) return false;
    slot = Result{std::string(timeStamp), value};
    // On the first result the previous becomes the default, empty Result.
    PreviousResults = std::move(LatestResults);
    LatestResults = *slot;
    DatalogOutputtable = true;
    interpolateChartData(index, static_cast<double>(value), kResultsPoints);
    interpolateChartData(index, static_cast<double>(value), kResultsLine);
    return true;
}

std::optional<std::int64_t> CTChartWithTarget::getActualResults_Value(int index) const {
    if (!validRow(index) || !results_[static_cast<std::size_t>(index)]) return std::nullopt;
    return results_[static_cast<std::size_t>(index)]->value;
}

std::string_view CTChartWithTarget::getActualResults_Timestamp(int index) const {
    if (!validRow(index) || !results_[static_cast<std::size_t>(index)]) return {};
    return results_[static_cast<std::size_t>(index)]->timeStamp;
}

int CTChartWithTarget::firstActualResultsIndex() const {
    const auto it = std::find_if(results_.begin(), results_.end(),
                                 [](const std::optional<Result>& r) { return r.has_value(); });
    return it == results_.end() ? -1 : static_cast<int>(it - results_.begin());
}

int CTChartWithTarget::lastActualResultsIndex() const {
    const auto it = std::find_if(results_.rbegin(), results_.rend(),
                                 [](const std::optional<Result>& r) { return r.has_value(); });
    // rend() - it is one past the found index counted from the front; when none is found it is 0,
    // giving -1.
    return static_cast<int>(results_.rend() - it) - 1;
}

void CTChartWithTarget::interpolateChartData(int index, double value, int column) {
    if (!validRow(index) || column < 0 || column >= kColumns) return;
    std::vector<double>& cells = table_.columns[static_cast<std::size_t>(column)];
    const auto at = [&cells](int row) -> double& { return cells[static_cast<std::size_t>(row)]; };
    // Points columns, and row 0 of any column, take the value with no fill.
    if (index == 0 || column == kResultsPoints || column == kTargetPoints) {
        at(index) = value;
        return;
    }
    int previous = index - 1;
    while (previous >= 0 && ChartTable::isEmpty(at(previous))) --previous;
    if (previous < 0) {
        at(index) = value;
        return;
    }
    // Each cell from the known start, so no rounding piles up along a long line; the new point
    // itself is exact.
    const double from = at(previous);
    // For example, from 10 at row 2 to 40 at row 5 the step is 10, so rows 3 and 4 become 20 and
    // 30.
    const double step = (value - from) / (index - previous);
    for (int k = previous + 1; k < index; ++k) at(k) = from + step * (k - previous);
    at(index) = value;
}

void CTChartWithTarget::RefreshChart() {
    // Targets and their columns stay, so the target line is still drawn after the reset.
    std::fill(results_.begin(), results_.end(), std::nullopt);
    for (const int column : {kResultsPoints, kResultsLine}) {
        std::vector<double>& cells = table_.columns[static_cast<std::size_t>(column)];
        std::fill(cells.begin(), cells.end(), ChartTable::kEmpty);
    }
}

}  // namespace counter
