// The target dialog's rows: the time test, the edits, the order of the day, and their save.
#include "counter/core/TargetRows.h"

#include <gtest/gtest.h>

#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterChartContent.h"
#include "counter/core/TargetSettingFile.h"
#include "platform/ProfileFile.h"
#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolders.h"

namespace {

using counter::TargetEdit;
using counter::TargetRows;

// Flattens each row into "text=value", so a whole table is checked in one comparison.
QStringList texts(const TargetRows& rows) {
    QStringList out;
    for (const counter::TargetRow& row : rows.rows()) out << row.text + "=" + row.value;
    return out;
}

// A table holding only the start row for the given time, with value "0"; the start row's text is
// the time followed by "(開始)".
TargetRows startingAt(const QString& start) {
    TargetRows rows;
    rows.append(counter::startRowText(start), "0");
    return rows;
}

// Adding a target and moving the start take exactly the times the counter's time test takes; each
// case starts from a fresh table at 12:34, a time no case uses, so neither edit collides with the
// start row.
TEST(TargetRows, TimeTestPassesOnlyTwoDigitTimesOfDay) {
    const struct {
        QString time;
        bool valid;
    } cases[] = {
        {"00:00", true},  {"19:59", true},    {"23:59", true},   {"8:30", false},
        {"24:00", false}, {"08:60", false},   {"08:30 ", false}, {"０８:３０", false},
        {"", false},      {"08:30\n", false}, {" 08:30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.toStdString());
        TargetRows rows = startingAt("12:34");
        EXPECT_EQ(rows.addTarget(c.time, 5) == TargetEdit::Done, c.valid);
        EXPECT_EQ(rows.setStartTime(c.time) == TargetEdit::Done, c.valid);
    }
}

TEST(TargetRows, EditsKeepOneRowPerTimeAndTheStartRowFirst) {
    TargetRows rows = startingAt("08:30");
    EXPECT_EQ(rows.addTarget("10:00", 100), TargetEdit::Done);
    // A second target at the same time replaces the first one's value instead of adding a row:
    // 10:00 ends up holding 150.
    EXPECT_EQ(rows.addTarget("10:00", 150), TargetEdit::Done);
    EXPECT_EQ(texts(rows), QStringList({"08:30(開始)=0", "10:00=150"}));

    // A target at the start time is refused; a start time at a target's time drops it.
    EXPECT_EQ(rows.addTarget("08:30", 1), TargetEdit::AtStartTime);
    EXPECT_EQ(rows.setStartTime("10:00"), TargetEdit::Done);
    EXPECT_EQ(texts(rows), QStringList({"10:00(開始)=0"}));
    // startTime gives the bare time, without the "(開始)" suffix shown in the row.
    EXPECT_EQ(rows.startTime(), "10:00");

    // Row 0 is always the start row and cannot be removed; indexes past either end give NoRow, and
    // the table keeps its one row.
    EXPECT_EQ(rows.removeAt(0), TargetEdit::StartRow);
    EXPECT_EQ(rows.removeAt(5), TargetEdit::NoRow);
    EXPECT_EQ(rows.removeAt(-1), TargetEdit::NoRow);
    EXPECT_EQ(rows.rows().size(), 1u);
}

// Rows are ordered by minutes forward from the start, not by clock time: from 22:00, 22:30 is 30
// minutes, 23:30 is 90 and 01:00 is 180.
TEST(TargetRows, TheDayRunsFromTheStartPastMidnight) {
    TargetRows rows = startingAt("22:00");
    rows.addTarget("23:30", 10);
    rows.addTarget("01:00", 20);
    rows.addTarget("22:30", 5);
    EXPECT_EQ(texts(rows), QStringList({"22:00(開始)=0", "22:30=5", "23:30=10", "01:00=20"}));
}

// Forty-eight half-hour steps, from 00:00 to 23:30.
TEST(TargetRows, HalfHourChoices) {
    const QStringList times = counter::halfHourTimes();
    ASSERT_EQ(times.size(), 48);
    EXPECT_EQ(times.first(), "00:00");
    EXPECT_EQ(times[1], "00:30");
    EXPECT_EQ(times.last(), "23:30");
}

// The box always shows what "追加" stores: no minus sign, no wrap past 32 bits.
TEST(TargetRows, ArrowsStayWithinTheStorableValues) {
    // steppedTargetValue reads the box text, moves it by one arrow step and keeps the result in
    // 0..2147483647; text that is no number reads as 0, and a comma is taken as a thousands
    // separator, so "1,200" steps down to 1199.
    const struct {
        QString text;
        int step;
        int shown;
    } cases[] = {
        {"0", -1, 0},
        {"1", -1, 0},
        {"5", 1, 6},
        {"-3", 1, 4},
        {"2147483647", 1, 2147483647},
        {"abc", 1, 1},
        {"1,200", -1, 1199},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(counter::steppedTargetValue(c.text, c.step), c.shown);
    }
}

// Each test gets its own temporary folders; stored reads one key of the section straight from the
// settings file, giving nullopt when the key is absent.
class TargetListSave : public ::testing::Test {
  protected:
    std::optional<QString> stored(const QString& key) const {
        return platform::ProfileFile(settings::iniFilePath()).read(kSection, key);
    }
    // saveTargetListSettings takes both inputs at once, so the second input always gets a bare
    // start at midnight.
    static std::array<counter::TargetListSetting, 2> lists(const TargetRows& first) {
        std::array<counter::TargetListSetting, 2> inputs;
        inputs[0].rows = first;
        inputs[1].rows = startingAt("00:00");
        return inputs;
    }
    const QString kSection = QStringLiteral("(CT)127.0.9.1");
    testsupport::TempFolders folders;
};

// The start row is stored under ListView_StartTime, and targets take positions 2 onwards, so the
// fifth target lands at position 6.
TEST_F(TargetListSave, RowsGoToTheirListPositionsAndOlderPositionsGo) {
    TargetRows five = startingAt("08:00");
    for (const char* t : {"09:00", "10:00", "11:00", "12:00", "13:00"}) five.addTarget(t, 1);
    ASSERT_TRUE(counter::saveTargetListSettings(kSection, lists(five)));
    EXPECT_EQ(stored("Ch(0)_ListView_Time(6)"), "13:00");

    TargetRows rows = startingAt("22:00");
    rows.addTarget("23:30", 10);
    rows.addTarget("01:00", 20);
    auto inputs = lists(rows);
    inputs[1].logChecked = true;
    inputs[1].logFolder = "/tmp/x/";
    // A shorter list written over a longer one writes positions 2 and 3 and deletes positions 4 to
    // 6 left from the first save; position 1 is never written.
    ASSERT_TRUE(counter::saveTargetListSettings(kSection, inputs));
    EXPECT_EQ(stored("Ch(0)_ListView_StartTime"), "22:00");
    EXPECT_EQ(stored("Ch(0)_ListView_Time(1)"), std::nullopt);
    EXPECT_EQ(stored("Ch(0)_ListView_Time(2)"), "23:30");
    EXPECT_EQ(stored("Ch(0)_ListView_TargetValue(2)"), "10");
    EXPECT_EQ(stored("Ch(0)_ListView_Time(3)"), "01:00");
    for (const char* gone : {"Ch(0)_ListView_Time(4)", "Ch(0)_ListView_Time(5)",
                             "Ch(0)_ListView_Time(6)", "Ch(0)_ListView_TargetValue(6)"}) {
        EXPECT_EQ(stored(gone), std::nullopt) << gone;
    }
    // The log check of each input is stored as "0" or "1", and its folder as given.
    EXPECT_EQ(stored("Ch(0)_Check_TargetDatalog"), "0");
    EXPECT_EQ(stored("Ch(1)_Check_TargetDatalog"), "1");
    EXPECT_EQ(stored("Ch(1)_Text_TargetDatalogOutput"), "/tmp/x/");

    // Read back as the dialog shows it, and as the window's targets.
    const counter::TargetListSetting again = counter::readTargetListSetting(kSection, 0);
    // Read back for the dialog, the start row comes back with value 0 ahead of the targets.
    EXPECT_EQ(texts(again.rows), QStringList({"22:00(開始)=0", "23:30=10", "01:00=20"}));
    counter::CTTargetSettingCls targets;
    (void)counter::readINIFILE_TargetSetting(targets, kSection);
    // The window's loader reads the same keys: the start row plus two targets gives a length of 3.
    EXPECT_EQ(targets.getTargetSetting_Length(0), 3);
}

// With nothing stored, an input reads as a start at 00:00 with the log off and the default folder
// under the documents folder, named with the section's address and the input number.
TEST_F(TargetListSave, AnEmptySectionReadsAsAStartAtMidnightWithTheDefaultFolder) {
    const counter::TargetListSetting setting = counter::readTargetListSetting(kSection, 1);
    EXPECT_EQ(texts(setting.rows), QStringList({"00:00(開始)=0"}));
    EXPECT_FALSE(setting.logChecked);
    EXPECT_EQ(setting.logFolder, folders.documents() +
                                     "/Korvexデータログフォルダ/カウンターKorvex/127_0_9_1/入力1/"
                                     "実績と目標値/");
    // Reading the dialog's list writes no rows into the section.
    EXPECT_EQ(stored("Ch(1)_ListView_Time(2)"), std::nullopt);
}

// New targets in the middle of a day: the day's results stay at their clock times.
TEST(TargetChartRebuild, KeepsTheDaysResultsAndItsLogFlag) {
    // The first day runs from 08:00 to 12:00; result rows are minutes from that start, so row 60
    // is 09:00 and row 200 is 11:20.
    counter::CTTargetSettingCls targets;
    targets.setTargetSetting(0, 8, 0, 0);
    targets.setTargetSetting(0, 12, 0, 100);
    counter::CTChartWithTarget chart;
    counter::Initialize_MSChartWithTargetSetting(chart, targets, 0);
    ASSERT_TRUE(chart.setActualResults(60, "26/12/13(Sun)09:00:05", 10));
    ASSERT_TRUE(chart.setActualResults(200, "26/12/13(Sun)11:20:05", 30));
    chart.SetDatalogOutputtable(false);

    // The day now ends at 10:00 and starts at 08:30.
    counter::CTTargetSettingCls shorter;
    shorter.setTargetSetting(0, 8, 30, 0);
    shorter.setTargetSetting(0, 10, 0, 50);
    // Rebuilding over 08:30 to 10:00 gives 90 rows: the 09:00 result moves to row 30 with its
    // value and stamp, while 11:20 lies past the new end.
    counter::rebuildTargetChartKeepingResults(chart, shorter, 0);
    EXPECT_EQ(chart.getChartLength(), 90);
    EXPECT_EQ(chart.getActualResults_Value(30), 10);
    EXPECT_EQ(chart.getActualResults_Timestamp(30), "26/12/13(Sun)09:00:05");
    EXPECT_EQ(chart.firstActualResultsIndex(), 30);
    // The last row, 90, holds the end target of 50.
    EXPECT_EQ(chart.getTargetSetting_Value(90), 50);
    EXPECT_FALSE(chart.IsDatalogOutputtable());
    // The latest and previous results stay 30 and 10, even though the 11:20 result no longer has a
    // row.
    EXPECT_EQ(chart.GetLatestResults_Value(), 30);
    EXPECT_EQ(chart.GetPreviousResults_Value(), 10);
}

// A start moved past some results turns their row order: the results line still joins every
// kept point to the next one.
TEST(TargetChartRebuild, AStartMovedPastResultsStillDrawsTheWholeLine) {
    // The night runs from 22:00 to 02:00, so 23:00 is row 60 and 01:00 is row 180.
    counter::CTTargetSettingCls night;
    night.setTargetSetting(0, 22, 0, 0);
    night.setTargetSetting(0, 2, 0, 400);
    counter::CTChartWithTarget chart;
    counter::Initialize_MSChartWithTargetSetting(chart, night, 0);
    ASSERT_TRUE(chart.setActualResults(60, "26/12/13(Sun)23:00:05", 100));
    ASSERT_TRUE(chart.setActualResults(180, "26/12/14(Mon)01:00:05", 300));

    // The day now starts at 00:30: 01:00 is row 30, 23:00 row 1350.
    counter::CTTargetSettingCls moved;
    moved.setTargetSetting(0, 0, 30, 0);
    moved.setTargetSetting(0, 23, 30, 500);
    // The new day runs from 00:30 to 23:30, 1380 minutes, so the later result, 01:00, now comes
    // first.
    counter::rebuildTargetChartKeepingResults(chart, moved, 0);
    const platform::ChartTable& table = chart.getInterpolatedChartData();
    const int line = counter::CTChartWithTarget::kResultsLine;
    EXPECT_EQ(chart.getActualResults_Value(30), 300);
    EXPECT_EQ(chart.getActualResults_Value(1350), 100);
    // Before the first kept result the line has no value.
    EXPECT_TRUE(platform::ChartTable::isEmpty(table.cell(29, line)));
    for (const int row : {31, 690, 1349}) {
        // Between rows 30 and 1350 the line runs straight from 300 down to 100: at row 690 it is
        // 300 - 200 * 660 / 1320 = 200.
        EXPECT_NEAR(table.cell(row, line), 300.0 - 200.0 * (row - 30) / 1320, 1e-6) << row;
    }
    // The latest result is still the 01:00 one, though its row now comes first.
    EXPECT_EQ(chart.GetLatestResults_Value(), 300);
}

}  // namespace
