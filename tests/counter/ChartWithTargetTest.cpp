/*
 * Tests CTChartWithTarget, which keeps per-row target settings and actual results on a chart of
 * chartLength + 1 rows and derives a four-column table from them: a target line, target points, a
 * results line and results points, where empty cells are NaN. Points sit on the rows where a value
 * was set, and lines are interpolated linearly between neighbouring points. setChartLength resets
 * every column and setting, so it comes before any value is set. A result is accepted once per
 * row; RefreshChart starts a new day and frees the rows again.
 */
#include "counter/core/CTChartWithTarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using counter::CTChartWithTarget;
using platform::ChartTable;

// The empty value used in expected rows; expectCells checks these cells with isnan.
constexpr double kE = ChartTable::kEmpty;

// The cells of one column, NaN for empty.
std::vector<double> column(const CTChartWithTarget& chart, int c) {
    // Returns a copy of one column of the interpolated table; c is one of the kTargetLine …
    // kResultsPoints constants.
    return chart.getInterpolatedChartData().columns[static_cast<std::size_t>(c)];
}

// Compares with NaN meaning "empty" on both sides.
void expectCells(const std::vector<double>& actual, const std::vector<double>& expected,
                 const char* what) {
    // A size mismatch ends the helper here, before the loop could index past the end of actual.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t r = 0; r < expected.size(); ++r) {
        if (std::isnan(expected[r])) {
            EXPECT_TRUE(std::isnan(actual[r])) << what << " row " << r << " is " << actual[r];
        } else {
            EXPECT_DOUBLE_EQ(actual[r], expected[r]) << what << " row " << r;
        }
    }
}

TEST(ChartWithTarget, TargetLineRisesStraightToEachTarget) {
    CTChartWithTarget chart;
    chart.setChartLength(12);
    chart.setTargetSetting(0, "08:30", 0);
    chart.setTargetSetting(10, "08:40", 100);
    // Target 0 at row 0 and 100 at row 10 give a rise of 10 per row, so row 4 is 0 + 4 × (100 − 0)
    // / 10 = 40. Rows 11 and 12 lie past the last target and stay empty.
    expectCells(column(chart, CTChartWithTarget::kTargetLine),
                {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, kE, kE}, "target line");
    expectCells(column(chart, CTChartWithTarget::kTargetPoints),
                {0, kE, kE, kE, kE, kE, kE, kE, kE, kE, 100, kE, kE}, "target points");
    EXPECT_EQ(chart.getTargetSetting_Timestamp(10), "08:40");
    EXPECT_EQ(chart.getTargetSetting_Value(10), 100);
    EXPECT_FALSE(chart.hasTargetSetting(5));
    // The minute of day is parsed from the HH:MM text, so 08:40 gives 8 × 60 + 40 = 520. '8:41',
    // without the leading zero, does not parse and gives nullopt.
    EXPECT_EQ(chart.getTargetSetting_MinuteOfDay(10), 8 * 60 + 40);
    EXPECT_EQ(chart.getTargetSetting_MinuteOfDay(5), std::nullopt);
    chart.setTargetSetting(11, "8:41", 110);
    EXPECT_EQ(chart.getTargetSetting_MinuteOfDay(11), std::nullopt);
}

TEST(ChartWithTarget, ResultsLineStartsAtTheFirstResult) {
    CTChartWithTarget chart;
    chart.setChartLength(8);
    ASSERT_TRUE(chart.setActualResults(3, "15/01/31(Sat)08:33:10", 5));
    ASSERT_TRUE(chart.setActualResults(6, "15/01/31(Sat)08:36:02", 11));
    // The line starts at the first result, not at row 0. From 5 at row 3 to 11 at row 6, each row
    // adds (11 − 5) / 3 = 2.
    expectCells(column(chart, CTChartWithTarget::kResultsLine), {kE, kE, kE, 5, 7, 9, 11, kE, kE},
                "results line");
    expectCells(column(chart, CTChartWithTarget::kResultsPoints),
                {kE, kE, kE, 5, kE, kE, 11, kE, kE}, "results points");
    EXPECT_EQ(chart.getActualResults_Value(3), 5);
    EXPECT_EQ(chart.getActualResults_Timestamp(6), "15/01/31(Sat)08:36:02");
    EXPECT_EQ(chart.getActualResults_Value(4), std::nullopt);
    EXPECT_EQ(chart.firstActualResultsIndex(), 3);
    // Latest and previous follow the order of the accepted calls, not the row positions.
    EXPECT_EQ(chart.GetLatestResults_Timestamp(), "15/01/31(Sat)08:36:02");
    EXPECT_EQ(chart.GetLatestResults_Value(), 11);
    EXPECT_EQ(chart.GetPreviousResults_Timestamp(), "15/01/31(Sat)08:33:10");
    EXPECT_EQ(chart.GetPreviousResults_Value(), 5);
}

TEST(ChartWithTarget, OnlyTheFirstResultOfAMinuteWithinTheDayIsCharted) {
    CTChartWithTarget chart;
    chart.setChartLength(8);
    ASSERT_TRUE(chart.setActualResults(3, "15/01/31(Sat)08:33:10", 5));
    ASSERT_TRUE(chart.setActualResults(6, "15/01/31(Sat)08:36:02", 11));
    // Clears the log flag so that the test can see whether any of the refused calls below raises
    // it again.
    chart.SetDatalogOutputtable(false);
    const ChartTable before = chart.getInterpolatedChartData();
    struct Case {
        const char* name;
        int index;
    };
    // Row 6 is already charted today; 9 is one past rows 0 … 8; 1439 is far past them; and −1 is
    // negative. Each call is refused and changes no column, no latest or previous value, no flag
    // and no stored value.
    for (const Case& c : {Case{"same minute again", 6}, Case{"past the end", 9},
                          Case{"far past the end", 1439}, Case{"negative", -1}}) {
        EXPECT_FALSE(chart.setActualResults(c.index, "15/01/31(Sat)08:36:40", 99)) << c.name;
    }
    for (int col = 0; col < CTChartWithTarget::kColumns; ++col) {
        expectCells(column(chart, col), before.columns[static_cast<std::size_t>(col)], "after");
    }
    EXPECT_EQ(chart.GetLatestResults_Value(), 11);
    EXPECT_EQ(chart.GetPreviousResults_Value(), 5);
    EXPECT_FALSE(chart.IsDatalogOutputtable());
    EXPECT_EQ(chart.getActualResults_Value(6), 11);
}

TEST(ChartWithTarget, ANewlyChartedMinuteMakesTheLogDue) {
    CTChartWithTarget chart;
    // The log flag starts false, and an accepted result raises it.
    EXPECT_FALSE(chart.IsDatalogOutputtable());
    chart.setChartLength(3);
    ASSERT_TRUE(chart.setActualResults(1, "15/01/31(Sat)08:31:00", 1));
    EXPECT_TRUE(chart.IsDatalogOutputtable());
}

TEST(ChartWithTarget, APointLeftOfOthersDoesNotRedrawTheLineToItsRight) {
    CTChartWithTarget chart;
    chart.setChartLength(8);
    // Row 6 is set first and row 3 after it, to its left. Rows 4 and 5 stay empty, because a point
    // set left of an existing one does not fill the gap toward it.
    ASSERT_TRUE(chart.setActualResults(6, "15/01/31(Sat)08:36:00", 11));
    ASSERT_TRUE(chart.setActualResults(3, "15/01/31(Sat)08:33:00", 5));
    expectCells(column(chart, CTChartWithTarget::kResultsLine), {kE, kE, kE, 5, kE, kE, 11, kE, kE},
                "results line");
}

TEST(ChartWithTarget, ResultsPastThe32BitRangeAreChartedExactly) {
    CTChartWithTarget chart;
    chart.setChartLength(2);
    // big is 2 × 2147483647 = 4294967294, past the 32-bit range. The midpoint at row 1 is exactly
    // 2147483647, since both ends are integers that a double holds exactly.
    const std::int64_t big = std::int64_t{2147483647} * 2;
    ASSERT_TRUE(chart.setActualResults(0, "15/01/31(Sat)08:30:00", 0));
    ASSERT_TRUE(chart.setActualResults(2, "15/01/31(Sat)08:32:00", big));
    EXPECT_EQ(chart.getActualResults_Value(2), 4294967294);
    EXPECT_EQ(chart.GetLatestResults_Value(), 4294967294);
    expectCells(column(chart, CTChartWithTarget::kResultsLine), {0, 2147483647, 4294967294},
                "results line");
    EXPECT_EQ(column(chart, CTChartWithTarget::kResultsPoints)[2], 4294967294.0);
}

TEST(ChartWithTarget, TheFillEndsExactlyOnTheNewPoint) {
    CTChartWithTarget chart;
    chart.setChartLength(1439);
    // Over 1439 rows the last row must equal 7 exactly, not just within rounding, while row 719
    // lies on the straight line at 7 × 719 / 1439.
    chart.setTargetSetting(0, "00:00", 0);
    chart.setTargetSetting(1439, "23:59", 7);
    const std::vector<double> line = column(chart, CTChartWithTarget::kTargetLine);
    EXPECT_EQ(line[1439], 7.0);
    EXPECT_NEAR(line[719], 7.0 * 719 / 1439, 1e-12);
}

TEST(ChartWithTarget, ANewDayEmptiesTheResultsAndKeepsTheTargets) {
    CTChartWithTarget chart;
    chart.setChartLength(4);
    chart.setTargetSetting(0, "08:30", 0);
    chart.setTargetSetting(4, "08:34", 40);
    ASSERT_TRUE(chart.setActualResults(1, "15/01/31(Sat)08:31:00", 3));
    ASSERT_TRUE(chart.setActualResults(3, "15/01/31(Sat)08:33:00", 9));
    // Empties both results columns, the per-row timestamps and the first results index, but keeps
    // the target line and the latest and previous values. Row 1 can then be charted again with the
    // next date.
    chart.RefreshChart();
    expectCells(column(chart, CTChartWithTarget::kResultsPoints), {kE, kE, kE, kE, kE}, "points");
    expectCells(column(chart, CTChartWithTarget::kResultsLine), {kE, kE, kE, kE, kE}, "line");
    expectCells(column(chart, CTChartWithTarget::kTargetLine), {0, 10, 20, 30, 40}, "targets");
    EXPECT_EQ(chart.firstActualResultsIndex(), -1);
    EXPECT_EQ(chart.getActualResults_Timestamp(1), "");
    EXPECT_EQ(chart.GetLatestResults_Value(), 9);
    EXPECT_EQ(chart.GetPreviousResults_Value(), 3);
    // The minute can be charted again on the new day.
    EXPECT_TRUE(chart.setActualResults(1, "15/02/01(Sun)08:31:00", 4));
}

TEST(ChartWithTarget, ANewLengthStartsAnEmptyChart) {
    CTChartWithTarget chart;
    EXPECT_EQ(chart.rowCount(), 0);
    // Before setChartLength there are no rows at all; a length of 0 gives one row.
    EXPECT_FALSE(chart.setActualResults(0, "15/01/31(Sat)08:30:00", 1));  // no rows yet
    chart.setChartLength(0);
    EXPECT_EQ(chart.rowCount(), 1);
    EXPECT_EQ(chart.getInterpolatedChartData().rowCount(), 1);
    EXPECT_EQ(chart.getInterpolatedChartData().columnCount(), 4);
    ASSERT_TRUE(chart.setActualResults(0, "15/01/31(Sat)08:30:00", 1));
    chart.setTargetSetting(0, "08:30", 0);
    // The new length drops the result and the target set on row 0 and leaves four empty row
    // labels.
    chart.setChartLength(3);
    EXPECT_EQ(chart.getChartLength(), 3);
    for (int col = 0; col < CTChartWithTarget::kColumns; ++col) {
        expectCells(column(chart, col), {kE, kE, kE, kE}, "after the new length");
    }
    EXPECT_FALSE(chart.hasTargetSetting(0));
    EXPECT_EQ(chart.getActualResults_Value(0), std::nullopt);
    EXPECT_EQ(chart.getInterpolatedChartData().rowLabels, QStringList(4));
}

}  // namespace
