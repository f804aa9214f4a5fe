/*
 * Checks the counter's time helpers: the strict "HH:MM" time-of-day test and parser, minute
 * arithmetic that wraps at midnight, reading a unit's stamp such as "15/01/31(Sat)08:45:10" into a
 * clock time and a minute count, comparing two stamps by minute, and two-digit clock text. The
 * clock part of a stamp is read more loosely than the full date-time, which only real calendar
 * dates with two-digit fields pass. Most tests walk a table of cases and stream each case's text,
 * so a failure names the case that broke.
 */
#include "counter/core/CounterTime.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/QtPrinters.h"

namespace {

using counter::ClockTime;

// isTimeText and parseTimeText must agree on every case: only exactly two digits, a colon and two
// digits, with hour 00–23 and minute 00–59, and nothing before or after, not even white space or
// full-width digits.
TEST(CounterTime, TimeTestTakesOnlyWholeTwoDigitTimesOfDay) {
    struct Case {
        QString text;
        bool valid;
    };
    const Case cases[] = {
        {"00:00", true},    {"19:59", true},
        {"23:59", true},    {"08:30", true},
        {"8:30", false},    {"24:00", false},
        {"08:60", false},   {"08:30 ", false},
        {" 08:30", false},  {"08:30\n", false},  // "$" alone would take this one
        {"\n08:30", false}, {QStringLiteral("０８:３０"), false},
        {"", false},        {"08:30:00", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(counter::isTimeText(c.text), c.valid) << c.text.toStdString();
        EXPECT_EQ(counter::parseTimeText(c.text).has_value(), c.valid) << c.text.toStdString();
    }
    // A valid text parses into its hour and minute as plain numbers, so "22:05" gives 22 and 5.
    EXPECT_EQ(counter::parseTimeText("22:05"), (ClockTime{22, 5}));
}

// minutesForward counts forward from one minute of the day to the next, wrapping at midnight:
// 08:30 is 510 and 17:00 is 1020, so the forward gap is 510 and the reverse gap is 1440 - 510 =
// 930.
TEST(CounterTime, MinuteArithmeticIsClosedFormAndNeverNegative) {
    using counter::minuteOfDay;
    using counter::minutesForward;
    EXPECT_EQ(minutesForward(minuteOfDay(8, 30), minuteOfDay(17, 0)), 510);
    EXPECT_EQ(minutesForward(minuteOfDay(17, 0), minuteOfDay(8, 30)), 930);
    EXPECT_EQ(minutesForward(minuteOfDay(23, 59), minuteOfDay(0, 0)), 1);
    EXPECT_EQ(minutesForward(minuteOfDay(12, 0), minuteOfDay(11, 59)), 1439);
    // Equal minutes give 0, not a whole day of 1440.
    EXPECT_EQ(minutesForward(minuteOfDay(22, 0), minuteOfDay(22, 0)), 0);
    // Out of range pairs still name a minute of the day.
    EXPECT_EQ(minuteOfDay(-1, 0), 23 * 60);
    EXPECT_EQ(minuteOfDay(24, 5), 5);
    // Even the largest int inputs must not overflow into a negative minute.
    EXPECT_EQ(minuteOfDay(2147483647, 2147483647) >= 0, true);
    EXPECT_EQ(minutesForward(5000, -7000) >= 0, true);
}

// stampClock reads only the time after the closing ")": one- or two-digit fields, seconds
// optional, and the date is not checked, so "00/00/00" still gives 00:00.
TEST(CounterTime, ClockOfAUnitStamp) {
    struct Case {
        const char* stamp;
        std::optional<ClockTime> clock;
    };
    const Case cases[] = {
        {"15/01/31(Sat)08:45:10", ClockTime{8, 45}},
        {"15/01/31(Sat)00:00:00", ClockTime{0, 0}},
        {"15/01/31(Sat)23:59:59", ClockTime{23, 59}},
        {"00/00/00(Sun)00:00:00", ClockTime{0, 0}},
        {"15/01/31(Sat)8:5:10", ClockTime{8, 5}},
        {"15/01/31(Sat)08:45", ClockTime{8, 45}},
        {"15/01/31(Sat)24:00:00", std::nullopt},
        {"15/01/31(Sat)08:60:00", std::nullopt},
        {"15/01/31 08:45:10", std::nullopt},
        {"15/01/31(Sat)0845", std::nullopt},
        {"15/01/31(Sat):45:10", std::nullopt},
        {"15/01/31(Sat)x8:45:10", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(counter::stampClock(c.stamp), c.clock) << c.stamp;
}

// stampDateTimeMinutes counts minutes from 00/01/01 00:00, which reads as 0, and drops the
// seconds: 23:59:10 to 00:01:00 on the next day is 2 minutes.
TEST(CounterTime, FullDateTimesOnlyForCalendarDates) {
    using counter::stampDateTimeMinutes;
    const auto minutes = [](const char* stamp) { return stampDateTimeMinutes(stamp); };
    ASSERT_TRUE(minutes("15/01/31(Sat)23:59:10"));
    EXPECT_EQ(*minutes("15/02/01(Sun)00:01:00") - *minutes("15/01/31(Sat)23:59:10"), 2);
    // 2016 is a leap year, so 16/02/29 exists and the step to 16/03/01 is one whole day; 15/02/29
    // is refused below.
    EXPECT_EQ(*minutes("16/03/01(Tue)00:00:00") - *minutes("16/02/29(Mon)00:00:00"), 1440);
    EXPECT_EQ(*minutes("16/01/01(Fri)00:00:00") - *minutes("15/12/31(Thu)00:00:00"), 1440);
    EXPECT_EQ(*minutes("00/01/01(Sat)00:00:00"), 0);
    // Refused: no calendar date, a one-digit year, dashes, hour 25, or no time part.
    for (const char* bad :
         {"00/00/00(Sun)00:00:00", "15/02/29(Sun)08:00:00", "15/13/01(Sun)08:00:00",
          "15/04/31(Fri)08:00:00", "1/01/31(Sat)08:45:10", "15-01-31(Sat)08:45:10",
          "15/01/31(Sat)25:45:10", "15/01/31"}) {
        EXPECT_FALSE(minutes(bad)) << bad;
    }
}

TEST(CounterTime, StampsReadAgainGiveTheSameAnswers) {
    // More distinct stamps than are remembered, read over and over in changing order.
    const char* stamps[] = {"15/01/31(Sat)08:45:10",
                            "15/02/01(Sun)00:01:00",
                            "00/00/00(Sun)23:59:59",
                            "15/01/31(Sat)8:5:10",
                            "15/01/31(Sat)24:00:00",
                            "16/02/29(Mon)12:34:56",
                            ""};
    std::vector<std::optional<counter::StampTime>> first;
    for (const char* s : stamps) first.push_back(counter::readStamp(s));
    // Each round walks the table backwards with a larger step (1, 2, 3), so the stamps come back
    // in an order unlike the first pass; every answer must equal that first read.
    for (int round = 0; round < 3; ++round) {
        for (int i = static_cast<int>(std::size(stamps)) - 1; i >= 0; i -= 1 + round) {
            const std::optional<counter::StampTime> again = counter::readStamp(stamps[i]);
            ASSERT_EQ(again.has_value(), first[i].has_value()) << stamps[i];
            if (!again) continue;
            EXPECT_EQ(again->clock, first[i]->clock) << stamps[i];
            EXPECT_EQ(again->dateTimeMinutes, first[i]->dateTimeMinutes) << stamps[i];
        }
    }
    // The stamp "15/02/01(Sun)00:01:00" keeps its clock time 00:01.
    EXPECT_EQ(first[1]->clock, (ClockTime{0, 1}));
    // "00/00/00" has a clock time but, being no calendar date, no date-time minutes.
    EXPECT_FALSE(first[2]->dateTimeMinutes);
    // Hour 24 gives no stamp at all, not a stamp without a clock.
    EXPECT_FALSE(first[4]);
}

// Two stamps share a minute only when both give full date-times with the same minute: seconds are
// ignored, and a stamp without seconds still matches.
TEST(CounterTime, SameMinuteOfTwoStamps) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"15/01/31(Sat)08:45:10", "15/01/31(Sat)08:45:59", true},
        {"15/01/31(Sat)08:45:10", "15/01/31(Sat)08:45", true},
        {"15/01/31(Sat)08:45:10", "15/01/31(Sat)08:46:10", false},
        {"15/01/31(Sat)08:45:10", "15/02/01(Sun)08:45:10", false},
        {"15/01/31(Sat)8:45:10", "15/01/31(Sat)8:45:10", false},  // not the unit's layout
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(counter::sameStampMinute(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
}

// Each field is padded to two digits.
TEST(CounterTime, ClockTextHasTwoDigitsEach) {
    EXPECT_EQ(counter::clockText(8, 5), "08:05");
    EXPECT_EQ(counter::clockText(23, 59), "23:59");
}

}  // namespace
