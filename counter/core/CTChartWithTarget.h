#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ChartTable.h"

namespace counter {

// The day's data of one input's results-with-target chart: one row per minute from the start
// time (row 0) to the end of the target list (row = chart length). It keeps the first result
// of each minute and the target entries at their minutes, and computes the chart's table with
// the straight-line fill between known points. Results are 64-bit (count total × coefficient
// can pass the 32-bit range); the table holds them as doubles, exact up to 2^53.
class CTChartWithTarget {
  public:
    // Table columns.
    static constexpr int kResultsPoints = 0;
    static constexpr int kTargetPoints = 1;
    static constexpr int kResultsLine = 2;
    static constexpr int kTargetLine = 3;
    static constexpr int kColumns = 4;

    struct Target {
        QString time;  // "hh:mm"
        std::int32_t value = 0;
        std::optional<int> minuteOfDay;  // of the time text, when it is a time of day
    };
    struct Result {
        std::string timeStamp;  // the unit's bytes as received
        std::int64_t value = 0;
    };

    CTChartWithTarget();

    // Back to the state of a new chart: no rows, no results, not due for a log.
    void Class_Initialize();

    // Rows 0 … length, all empty: targets, results and the table (row labels included).
    // A negative length is taken as 0.
    void setChartLength(int length);
    int getChartLength() const { return chartLength_; }
    // Rows of the table: chart length + 1 once a length was set, else 0.
    int rowCount() const { return static_cast<int>(results_.size()); }

    // Places a target at its minute and draws the target points and line up to it. Ignored
    // for an index outside the rows.
    void setTargetSetting(int index, const QString& timeText, std::int32_t value);
    QString getTargetSetting_Timestamp(int index) const;
    std::int32_t getTargetSetting_Value(int index) const;
    bool hasTargetSetting(int index) const;
    // The target time as a minute of the day, read once when the target was placed; nullopt
    // without a target there or for a time text that is no time of day. The day's end is
    // getTargetSetting_MinuteOfDay(getChartLength()).
    std::optional<int> getTargetSetting_MinuteOfDay(int index) const;

    // Charts the first result of a minute: ignored past the chart length and for a minute that
    // already holds one. A charted result becomes the latest (the one before it the previous)
    // and makes the day's results-with-target log due again. True when it was charted.
    bool setActualResults(int index, std::string_view timeStamp, std::int64_t value);
    std::optional<std::int64_t> getActualResults_Value(int index) const;
    std::string_view getActualResults_Timestamp(int index) const;  // "" when none
    // The first and the last minute holding a result, or -1.
    int firstActualResultsIndex() const;
    int lastActualResultsIndex() const;

    // Sets cell (index, column); for the line columns 2 and 3 the cells between the previous
    // point of that column and index are filled on the straight line. Cells after index are
    // left as they are.
    void interpolateChartData(int index, double value, int column);

    // The chart's data: rows 0 … chart length, columns as above, NaN for an empty cell, and
    // the row labels set by the target chart's set-up.
    const platform::ChartTable& getInterpolatedChartData() const { return table_; }
    void setRowLabels(const QStringList& labels) { table_.rowLabels = labels; }

    bool IsDatalogOutputtable() const { return DatalogOutputtable; }
    void SetDatalogOutputtable(bool on) { DatalogOutputtable = on; }

    // A new working day: the results and their columns are emptied; targets, the latest and
    // previous results stay.
    void RefreshChart();

    // Puts back the latest and previous results after the rows were rebuilt.
    void restoreLatestResults(Result latest, Result previous) {
        LatestResults = std::move(latest);
        PreviousResults = std::move(previous);
    }
    Result latestResults() const { return LatestResults; }
    Result previousResults() const { return PreviousResults; }

    std::string_view GetLatestResults_Timestamp() const { return LatestResults.timeStamp; }
    std::int64_t GetLatestResults_Value() const { return LatestResults.value; }
    std::string_view GetPreviousResults_Timestamp() const { return PreviousResults.timeStamp; }
    std::int64_t GetPreviousResults_Value() const { return PreviousResults.value; }

  private:
    bool validRow(int index) const { return index >= 0 && index < rowCount(); }

    std::vector<std::optional<Target>> TargetSetting;
    std::vector<std::optional<Result>> results_;  // ActualResults
    Result LatestResults;
    Result PreviousResults;
    int chartLength_ = 0;
    platform::ChartTable table_;  // InterpolatedChartData
    bool DatalogOutputtable = false;
};

}  // namespace counter
