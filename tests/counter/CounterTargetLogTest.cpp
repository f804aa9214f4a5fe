/*
 * Checks the day log of results against targets. It covers the text resultsWithTargetLogContent
 * builds from a target chart, the file writeResultsWithTargetLog makes from that chart, and
 * isTargetLogDue, which decides when a sample ends the day. Charts are built from target lists as
 * at load and filled by row with setActualResults, a row being the minutes since the first target.
 * Tests cover dating rows by the unit's stamps or, for undated units, by the day the shift began.
 * They also cover shifts over midnight, days without results, failed writes and the due rule.
 */
#include <gtest/gtest.h>

#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterDataLog.h"
#include "counter/core/CounterTime.h"
#include "tests/counter/CounterTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

using counter::CTChartWithTarget;
using counter::CTTargetSettingCls;
using countertest::fixture;
using countertest::OutputFolder;

struct Target {
    int hour;
    int minute;
    int value;
};

// The chart of an input set up from a target list, as the window does at load.
CTChartWithTarget chartFor(std::initializer_list<Target> list, int input = 0) {
    CTTargetSettingCls targets;
    for (const Target& t : list) targets.setTargetSetting(input, t.hour, t.minute, t.value);
    CTChartWithTarget chart;
    counter::Initialize_MSChartWithTargetSetting(chart, targets, input);
    return chart;
}

const std::initializer_list<Target> kDay = {{8, 30, 0}, {8, 50, 20}};
// The night shift runs over midnight from 22:00 to 02:00, 240 rows.
const std::initializer_list<Target> kNight = {{22, 0, 0}, {23, 30, 150}, {1, 0, 300}, {2, 0, 400}};
// Units that send a date are dated by it, whenever the file is written.
const QDateTime kAnyWriteTime(QDate(2024, 5, 6), QTime(12, 0));

QString targetName(int input) {
    return QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績と目標値_入力%1.csv")
        .arg(input);
}

TEST(CounterTargetLogTest, StartBeforeTheFirstResultIsDatedFromIt) {
    OutputFolder out;
    CTChartWithTarget chart = chartFor(kDay);
    // On a chart starting at 08:30, row 15 is 08:45 and row 17 is 08:47.
    chart.setActualResults(15, "15/01/31(Sat)08:45:10", 690);
    chart.setActualResults(17, "15/01/31(Sat)08:47:30", 700);
    ASSERT_TRUE(counter::writeResultsWithTargetLog(chart, 0, out.path(), out.context).ok());
    ASSERT_EQ(OutputFolder::files(out.path()), QStringList{targetName(0)});
    EXPECT_EQ(OutputFolder::read(out.path(), targetName(0)),
              fixture("target_start0830_first084510.csv"));
    EXPECT_EQ(out.statuses, QStringList{"\"" + targetName(0) + "\"を出力しました"});
}

TEST(CounterTargetLogTest, NightShiftChangesTheDateAtMidnight) {
    CTChartWithTarget chart = chartFor(kNight);
    ASSERT_EQ(chart.getChartLength(), 240);
    // Row 119 is 23:59 on 01/31 and row 120 is 00:00 on 02/01, where the rows change date.
    chart.setActualResults(119, "15/01/31(Sat)23:59:30", 1000);
    chart.setActualResults(120, "15/02/01(Sun)00:00:20", 1010);
    EXPECT_EQ(counter::resultsWithTargetLogContent(chart, 0, kAnyWriteTime),
              fixture("target_night2200_0200.csv"));
}

TEST(CounterTargetLogTest, FirstResultAfterMidnightCountsBackIntoThePreviousDay) {
    CTChartWithTarget chart = chartFor(kNight, 1);
    // Row 150 is 00:30 on 02/01, so the rows from 22:00 up to midnight belong to 01/31. The value
    // is past 32 bits.
    chart.setActualResults(150, "15/02/01(Sun)00:30:05", 4294967294LL);
    EXPECT_EQ(counter::resultsWithTargetLogContent(chart, 1, kAnyWriteTime),
              fixture("target_night_first_after_midnight_input1.csv"));
}

TEST(CounterTargetLogTest, ADayWithoutResultsWritesNoDataAndLeavesTheStatusLine) {
    OutputFolder out;
    CTChartWithTarget chart = chartFor(kDay, 1);
    // Even with no results a file is written, with no data rows and no status line.
    ASSERT_TRUE(counter::writeResultsWithTargetLog(chart, 1, out.path(), out.context).ok());
    EXPECT_EQ(OutputFolder::read(out.path(), targetName(1)), fixture("target_no_data_input1.csv"));
    EXPECT_TRUE(out.statuses.isEmpty());
}

struct UndatedCase {
    const char* name;
    std::initializer_list<Target> targets;
    std::initializer_list<int> resultRows;  // results charted at these rows, clock from the row
    QDateTime writtenAt;                    // the PC's time of the write
    QStringList firstAndLastRows;
};

// A unit that sends "00/00/00" as its date: the rows carry the date on which the working day
// started, whenever the PC writes the file.
TEST(CounterTargetLogTest, AUnitWithoutDateIsDatedByTheDayItsShiftStarted) {
    const auto at = [](int day, int hour, int minute) {
        return QDateTime(QDate(2024, 5, day), QTime(hour, minute, 30));
    };
    // Every night case expects 05/06 22:00 to 05/07 02:00 whatever the write time. This holds for
    // a write at 22:00 on 05/07, when the next shift starts, and for one at 01:59 while the unit
    // already stamps 02:00.
    const UndatedCase cases[] = {
        {"DayShiftAtItsEnd",
         kDay,
         {15},
         at(6, 8, 50),
         {"2024/05/06 08:30,,0", "2024/05/06 08:50,,20"}},
        {"NightShiftAtItsEndAfterMidnight",
         kNight,
         {10, 239, 240},
         at(7, 2, 0),
         {"2024/05/06 22:00,,0", "2024/05/07 02:00,240,400"}},
        {"NightShiftStoppedBeforeMidnight",
         kNight,
         {10, 70},
         at(6, 23, 12),
         {"2024/05/06 22:00,,0", "2024/05/07 02:00,,400"}},
        {"NightShiftStoppedAfterMidnight",
         kNight,
         {10, 150},
         at(7, 0, 31),
         {"2024/05/06 22:00,,0", "2024/05/07 02:00,,400"}},
        {"NightShiftWrittenWhenTheNextOneStarts",
         kNight,
         {10, 230},
         at(7, 22, 0),
         {"2024/05/06 22:00,,0", "2024/05/07 02:00,,400"}},
        {"UnitClockAMinuteAheadOfThePc",
         kNight,
         {239, 240},
         at(7, 1, 59),
         {"2024/05/06 22:00,,0", "2024/05/07 02:00,240,400"}},
    };
    for (const UndatedCase& c : cases) {
        OutputFolder out;
        out.now = c.writtenAt;
        CTChartWithTarget chart = chartFor(c.targets);
        // The minute of day of the first target, for example 22 × 60 = 1320 for the night shift.
        const int start = *chart.getTargetSetting_MinuteOfDay(0);
        for (const int row : c.resultRows) {
            // The row's clock time: night row 150 gives 1320 + 150 = 1470, which minuteOfDay turns
            // into 00:30.
            const int clock = counter::minuteOfDay(0, start + row);
            const std::string stamp = QStringLiteral("00/00/00(Sun)%1:15")
                                          .arg(counter::clockText(clock / 60, clock % 60))
                                          .toStdString();
            // Each result equals its row, so a last line ending ",240,400" shows that row 240 was
            // charted.
            chart.setActualResults(row, stamp, row);
        }
        ASSERT_TRUE(counter::writeResultsWithTargetLog(chart, 0, out.path(), out.context).ok())
            << c.name;
        const QList<QByteArray> rows = OutputFolder::rows(out.path(), out.files().value(0), 6);
        ASSERT_FALSE(rows.isEmpty()) << c.name;
        // Only the first and last data rows are compared: the shift start on the day it began, and
        // its end, on the next day for the night shift.
        EXPECT_EQ(QStringList({QString::fromLatin1(rows.first().chopped(1)),
                               QString::fromLatin1(rows.last().chopped(1))}),
                  c.firstAndLastRows)
            << c.name;
    }
}

TEST(CounterTargetLogTest, AFailedFileIsReportedWithPathAndReasonAndTheDayStaysDue) {
    OutputFolder out;
    CTChartWithTarget chart = chartFor(kDay);
    // The flag starts cleared, so the failed write is seen setting it back.
    chart.SetDatalogOutputtable(false);
    const QString missing = out.path() + QStringLiteral("/missing/");
    EXPECT_FALSE(counter::writeResultsWithTargetLog(chart, 0, missing, out.context).ok());
    EXPECT_TRUE(chart.IsDatalogOutputtable());
    ASSERT_EQ(out.statuses.size(), 1);
    EXPECT_TRUE(
        out.statuses[0].startsWith("\"" + missing + targetName(0) + "\"を出力できませんでした: "))
        << out.statuses[0].toStdString();
}

struct DueCase {
    const char* name;
    std::initializer_list<Target> targets;
    const char* previous;  // the result charted before; "" for none
    const char* current;
    int sampleSeconds;
    // Whether isTargetLogDue reports the day as due; a due result also clears the outputtable
    // flag.
    bool due;
};

std::string stampAt(const char* clock) {
    // Puts a fixed date in front of an hh:mm:ss clock.
    return std::string("15/01/31(Sat)") + clock;
}

// The current sample is charted when its minute is inside the day and still free.
TEST(CounterTargetLogTest, DueWhenTheSamplePassedTheEndOfTheDay) {
    const std::initializer_list<Target> day = {{8, 30, 0}, {17, 30, 400}};
    // On the 08:30 to 17:30 day the end is row 540. 17:31 is row 541, outside the chart, yet it is
    // due because it passed the end. 17:29:30 repeats row 539, and 00:01 on the night chart is row
    // 121, inside the chart, so neither is due.
    const DueCase cases[] = {
        {"WalkReachesTheEndMinute", day, "17:29:00", "17:30:00", 60, true},
        {"ExactEndMinuteWithFastSamples", day, "17:29:00", "17:30:00", 10, true},
        {"ExactEndMinuteWithoutPrevious", day, "", "17:30:00", 60, true},
        {"BeforeTheEnd", day, "08:40:00", "09:00:00", 60, false},
        {"SameMinuteAsTheResultBefore", day, "17:29:00", "17:29:30", 60, false},
        {"PastTheEndFromAnEarlierResult", day, "17:10:00", "17:31:00", 60, true},
        {"NightShiftEnd", kNight, "01:59:00", "02:00:00", 60, true},
        {"NightShiftAcrossMidnight", kNight, "23:59:00", "00:01:00", 60, false},
    };
    for (const DueCase& c : cases) {
        CTChartWithTarget chart = chartFor(c.targets);
        CTTargetSettingCls targets;
        for (const Target& t : c.targets) targets.setTargetSetting(0, t.hour, t.minute, t.value);
        const auto index = [&](const char* clock) {
            // atoi reads the hours from the start and the minutes from offset 3, stopping at the
            // colon.
            return targets.getMinutesFromStartToTarget(0, std::atoi(clock), std::atoi(clock + 3));
        };
        if (*c.previous != '\0') chart.setActualResults(index(c.previous), stampAt(c.previous), 1);
        const bool charted = chart.setActualResults(index(c.current), stampAt(c.current), 2);
        // The flag is set before each check, so the assertion below shows whether the check
        // cleared it.
        chart.SetDatalogOutputtable(true);
        EXPECT_EQ(counter::isTargetLogDue(chart, stampAt(c.current), c.sampleSeconds, charted),
                  c.due)
            << c.name;
        EXPECT_EQ(chart.IsDatalogOutputtable(), !c.due) << c.name;
    }
}

TEST(CounterTargetLogTest, NeverDueWhileNothingNewWasCharted) {
    CTChartWithTarget chart = chartFor({{8, 30, 0}, {17, 30, 400}});
    chart.setActualResults(539, "15/01/31(Sat)17:29:00", 1);
    chart.SetDatalogOutputtable(false);
    // Even at the end minute, a sample that charted nothing new is not due.
    EXPECT_FALSE(counter::isTargetLogDue(chart, "15/01/31(Sat)17:30:00", 10, false));
}

}  // namespace
