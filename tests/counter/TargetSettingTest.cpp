/*
 * Checks the per-input target lists that pair a start time with timed target values. Each test
 * fills a list through targetsOf, which always adds the start entry first. It then reads three
 * things: minute offsets from the start, which wrap past midnight; the day's end; and the current
 * target that searchTargetIndexId picks from the clock part of a timestamp. The current-index and
 * current-value getters reflect the last successful search, so every check of them follows a
 * search. Separate tests cover the weekday work bits, what Class_Initialize clears and keeps, and
 * indices outside the lists.
 */
#include "counter/core/CTTargetSettingCls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using counter::CTTargetSettingCls;

// One list entry: a clock time and the value to reach by then.
struct Target {
    int hour;
    int minute;
    int value;
};

// A list as the settings load makes it: the start entry, then the targets in order.
CTTargetSettingCls targetsOf(int input, Target start, const std::vector<Target>& targets) {
    CTTargetSettingCls t;
    // The start is written with value 0 whatever start.value holds, so index 0 is always the start
    // and the targets begin at index 1.
    t.setTargetSetting(input, start.hour, start.minute, 0);
    for (const Target& e : targets) t.setTargetSetting(input, e.hour, e.minute, e.value);
    return t;
}

TEST(TargetSetting, MinutesFromStartRunPastMidnight) {
    const CTTargetSettingCls t = targetsOf(0, {22, 0, 0}, {{23, 30, 100}, {1, 0, 200}});
    EXPECT_EQ(t.getTargetSetting_Length(0), 3);
    EXPECT_EQ(t.getTargetSetting_MinutesFromStart(0, 0), 0);
    // 23:30 is 90 minutes after the 22:00 start, and 01:00 is 180, because offsets keep counting
    // past midnight instead of going negative.
    EXPECT_EQ(t.getTargetSetting_MinutesFromStart(0, 1), 90);
    EXPECT_EQ(t.getTargetSetting_MinutesFromStart(0, 2), 180);
    EXPECT_EQ(t.getMinutesFromStartToEnd(0), 180);
    // One minute before the start reads 1439, a whole day less one, so any time before the start
    // lies at the far end of the day.
    EXPECT_EQ(t.getMinutesFromStartToTarget(0, 21, 59), 1439);
    EXPECT_EQ(t.getMinutesFromStartToTarget(0, 22, 0), 0);
    // The other input is untouched.
    EXPECT_EQ(t.getTargetSetting_Length(1), 0);
    // An input never written has length 0 and a day length of 0.
    EXPECT_EQ(t.getMinutesFromStartToEnd(1), 0);
}

TEST(TargetSetting, EndOfAListOutOfTimeOrderIsItsLatestEntry) {
    // Hand-edited: 12:00 listed after 17:30.
    const CTTargetSettingCls t =
        targetsOf(1, {8, 30, 0}, {{10, 0, 100}, {17, 30, 400}, {12, 0, 200}});
    // Index 3 is the 12:00 entry listed last, 210 minutes after 08:30.
    EXPECT_EQ(t.getTargetSetting_MinutesFromStart(1, 3), 210);
    // 540 is 17:30 less 08:30, the largest offset in the list, not the 210 of the last entry.
    EXPECT_EQ(t.getMinutesFromStartToEnd(1), 540);
}

TEST(TargetSetting, OnlyAStartMeansNoDayLength) {
    const CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {});
    // With no target after the start, the day has no length.
    EXPECT_EQ(t.getMinutesFromStartToEnd(0), 0);
}

TEST(TargetSetting, CurrentTargetIsTheNextOneFromTheStart) {
    struct Case {
        const char* name;
        Target start;
        std::vector<Target> targets;
        const char* stamp;
        int index;
        int value;
    };
    // These targets fall at 90, 210 and 540 minutes after the 08:30 start, at indices 1 to 3.
    const std::vector<Target> day = {{10, 0, 100}, {12, 0, 200}, {17, 30, 400}};
    // From the 22:00 start these fall at 60, 180 and 240 minutes, the last two past midnight.
    const std::vector<Target> night = {{23, 0, 100}, {1, 0, 300}, {2, 0, 400}};
    // Traced: 12:00 is 210 minutes in, equal to the second target, so that target counts as passed
    // and index 3 (400) is next. 07:00 is 1350 minutes in, past the end at 540, so index 0 with
    // value 0 means no target ahead. 00:30 is 150 minutes after 22:00, before the 180 target, so
    // index 2 (300) is current.
    const Case cases[] = {
        {"before the first target", {8, 30, 0}, day, "15/01/31(Sat)09:15:00", 1, 100},
        {"at the start", {8, 30, 0}, day, "15/01/31(Sat)08:30:00", 1, 100},
        {"exactly at a target", {8, 30, 0}, day, "15/01/31(Sat)12:00:00", 3, 400},
        {"just before a target", {8, 30, 0}, day, "15/01/31(Sat)11:59:59", 2, 200},
        {"after the end", {8, 30, 0}, day, "15/01/31(Sat)18:00:00", 0, 0},
        {"before the start", {8, 30, 0}, day, "15/01/31(Sat)07:00:00", 0, 0},
        {"night shift before midnight", {22, 0, 0}, night, "15/01/31(Sat)22:30:00", 1, 100},
        {"night shift after midnight", {22, 0, 0}, night, "15/02/01(Sun)00:30:00", 2, 300},
        {"night shift at its end", {22, 0, 0}, night, "15/02/01(Sun)02:00:00", 0, 0},
        {"night shift over", {22, 0, 0}, night, "15/02/01(Sun)09:00:00", 0, 0},
        {"only a start", {8, 30, 0}, {}, "15/01/31(Sat)09:00:00", 0, 0},
    };
    for (const Case& c : cases) {
        CTTargetSettingCls t = targetsOf(0, c.start, c.targets);
        // ASSERT ends the test at a failed search, since the getters would then hold no result of
        // this case.
        ASSERT_TRUE(t.searchTargetIndexId(0, c.stamp)) << c.name;
        EXPECT_EQ(t.getTargetSetting_Current_Index(0), c.index) << c.name;
        EXPECT_EQ(t.getTargetSetting_Current_Target_Value(0), c.value) << c.name;
    }
}

TEST(TargetSetting, CurrentTargetFollowsListOrderOfAHandEditedList) {
    // The first listed entry still ahead wins, as with a list in order.
    CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {{17, 30, 400}, {12, 0, 200}});
    // 09:00 is 30 minutes in. The first listed entry still ahead is 17:30 at 540, so its 400 wins
    // over the nearer 12:00 at 210.
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)09:00:00"));
    EXPECT_EQ(t.getTargetSetting_Current_Target_Value(0), 400);
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)17:45:00"));
    // 17:45 is 555 minutes in, past every entry, so no target is current.
    EXPECT_EQ(t.getTargetSetting_Current_Index(0), 0);
}

TEST(TargetSetting, ASearchWithoutAClockFailsAndKeepsTheTarget) {
    CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {{10, 0, 100}});
    // Sets the current index to 1, the 10:00 target, which the failed searches below must keep.
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)09:00:00"));
    // An empty stamp, a date with no clock, an hour of 25 and plain text all lack a usable
    // hh:mm:ss.
    for (const char* stamp : {"", "15/01/31(Sat)", "15/01/31(Sat)25:00:00", "no clock"}) {
        EXPECT_FALSE(t.searchTargetIndexId(0, stamp)) << stamp;
        EXPECT_EQ(t.getTargetSetting_Current_Index(0), 1) << stamp;
    }
}

TEST(TargetSetting, ANewListIsSearchedAfresh) {
    CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {{10, 0, 100}});
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)11:00:00"));
    // 11:00 is past the only target, so nothing is current.
    EXPECT_EQ(t.getTargetSetting_Current_Index(0), 0);
    // Appended as index 2; the next search sees it without any reset.
    t.setTargetSetting(0, 12, 0, 200);
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)11:00:00"));
    EXPECT_EQ(t.getTargetSetting_Current_Target_Value(0), 200);
}

TEST(TargetSetting, WorkingDaysByWeekdayBits) {
    CTTargetSettingCls t;
    // Bit n of the last argument marks weekday n as a working day: 62 is 2+4+8+16+32, which sets
    // days 1 to 5.
    t.setWorktime(0, 8, 30, 17, 30, 62);
    const bool expected[] = {false, true, true, true, true, true, false};
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(t.judgeWorktime_work_week(day), expected[day]) << day;
    }
    // A second call replaces the bits. 1+64 sets days 0 and 6 only, so day 3 is now off.
    t.setWorktime(1, 8, 30, 17, 30, 1 + 64);
    EXPECT_TRUE(t.judgeWorktime_work_week(0));
    EXPECT_TRUE(t.judgeWorktime_work_week(6));
    EXPECT_FALSE(t.judgeWorktime_work_week(3));
    // Days outside 0 to 6 are never working days.
    EXPECT_FALSE(t.judgeWorktime_work_week(7));
    EXPECT_FALSE(t.judgeWorktime_work_week(-1));
}

TEST(TargetSetting, ResetEmptiesListsAndChoicesButKeepsSchedules) {
    CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {{10, 0, 100}});
    t.setDatalog_use_datalog(0, 1);
    t.setDatalog_output_dir(1, "/tmp/x/");
    ASSERT_TRUE(t.searchTargetIndexId(0, "15/01/31(Sat)09:00:00"));
    t.setWorktime(1, 7, 0, 16, 0, 31);
    t.setFetchedWorktime(1, 6, 0, 15, 0, 30);
    // Called after a search, a datalog choice and both schedules have been set.
    t.Class_Initialize();
    EXPECT_EQ(t.getTargetSetting_Length(0), 0);
    EXPECT_EQ(t.getDatalog_use_datalog(0), 0);
    EXPECT_EQ(t.getDatalog_output_dir(1), QString());
    EXPECT_EQ(t.getTargetSetting_Current_Index(0), 0);
    EXPECT_EQ(t.getWorktime_work_start_h(), 7);
    EXPECT_EQ(t.getWorktime_work_week_bit(), 31);
    EXPECT_EQ(t.getFetchedWorktime_work_start_h(), 6);
    EXPECT_EQ(t.getFetchedWorktime_work_week_bit(), 30);
}

TEST(TargetSetting, IndicesOutsideTheListsReadZeroAndWriteNowhere) {
    CTTargetSettingCls t = targetsOf(0, {8, 30, 0}, {{10, 0, 100}});
    // Index 2 is past the list's two entries, the start and 10:00.
    EXPECT_EQ(t.getTargetSetting_Target_Value(0, 2), 0);
    EXPECT_EQ(t.getTargetSetting_Time_Hour(0, -1), 0);
    EXPECT_EQ(t.getTargetSetting_Length(3), 0);
    // Inputs 5 and -1 are outside the lists: the writes are dropped and the read gives 0.
    t.setTargetSetting(5, 1, 0, 1);
    t.setDatalog_use_datalog(-1, 1);
    EXPECT_EQ(t.getDatalog_use_datalog(-1), 0);
    // A search on an input outside the lists fails.
    EXPECT_FALSE(t.searchTargetIndexId(3, "15/01/31(Sat)09:00:00"));
}

}  // namespace
