/*
 * Checks the block (simple) and moving averages of a channel store by feeding values one at a time
 * through its calc methods and reading the newest entry of each average's history. runSimple and
 * runMoving drive a fresh store through a table of steps. After each step they assert whether a
 * new average appeared and, if it did, its raw and scaled value. The other tests pin down the
 * float running sum, the restart by IniAvgSetting, and where a finished average is copied: the
 * history and the alert window always, the log only while logging.
 */
#include <gtest/gtest.h>

#include <vector>

#include "analog/core/KorvexChannelClass.h"

namespace {

using analog::Cell;
using analog::KorvexChannelClass;

// Results after each sample: nullopt when the step produced no average.
struct Step {
    // Raw value fed to the store, which averages it as a float.
    float value;
    // Scaled value of the sample; an empty Cell adds nothing to the scaled sum but still counts as
    // one of the N samples, as the cases below show.
    Cell scaled;
    // Expected raw average after this step, or nullopt when the step must not complete one.
    std::optional<float> average;
    Cell scaledAverage;  // checked only when an average is expected
};

// Timestamp is fixed and logging is off, so only the average history is exercised; entry 0 is the
// newest average. The ASSERT ends this helper on the first mismatch of whether an average
// appeared, since reading entry 0 then would compare a stale value.
void runSimple(KorvexChannelClass& store, const std::vector<Step>& steps, const char* name) {
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        store.calcNmlAvg(s.value, s.scaled, "t", false);
        ASSERT_EQ(store.existNewNmlAvg(), s.average.has_value()) << name << " sample " << n;
        if (!s.average) continue;
        EXPECT_EQ(store.getData4NmlAvg(0), Cell(*s.average)) << name << " sample " << n;
        EXPECT_EQ(store.getScaleData4NmlAvg(0), s.scaledAverage) << name << " sample " << n;
    }
}

// Same walk as runSimple for the moving average, which yields a new average on every sample once
// its first N have arrived.
void runMoving(KorvexChannelClass& store, const std::vector<Step>& steps, const char* name) {
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        store.calcSmthAvg(s.value, s.scaled, "t", false);
        ASSERT_EQ(store.existNewSmthAvg(), s.average.has_value()) << name << " sample " << n;
        if (!s.average) continue;
        EXPECT_EQ(store.getData4SmthAvg(0), Cell(*s.average)) << name << " sample " << n;
        EXPECT_EQ(store.getScaleData4SmthAvg(0), s.scaledAverage) << name << " sample " << n;
    }
}

TEST(AveragingTest, SimpleAverageIsABlockAverage) {
    struct Case {
        const char* name;
        int n;
        std::vector<Step> steps;
    };
    // N=3 trace: 1, 2, 3 give (1+2+3)/3 = 2, then the count restarts so 4, 5, 6 give 5, with no
    // average in between. In the last case the empty scaled value counts toward N but adds
    // nothing, so the scaled average is (10+30)/3.
    const Case cases[] = {
        {"N=1", 1, {{4, Cell(40), 4, Cell(40)}, {7, Cell(), 7, Cell()}}},
        {"N=3",
         3,
         {{1, Cell(), {}, {}},
          {2, Cell(), {}, {}},
          {3, Cell(), 2, Cell()},
          {4, Cell(), {}, {}},
          {5, Cell(), {}, {}},
          {6, Cell(), 5, Cell()}}},
        // Whether the scaled average is empty follows the sample that completes the block.
        {"scaled empty in between",
         3,
         {{1, Cell(10), {}, {}}, {1, Cell(), {}, {}}, {1, Cell(30), 1, Cell(40.0f / 3.0f)}}},
    };
    for (const Case& c : cases) {
        KorvexChannelClass store;
        // Each case gets a fresh store with the switch and N set before any sample, so no count
        // carries over between cases.
        store.setCheckNmlAvg(1);
        store.setNumNmlAvg(c.n);
        runSimple(store, c.steps, c.name);
    }
}

TEST(AveragingTest, MovingAverageRunsOverTheLastN) {
    struct Case {
        const char* name;
        int n;
        std::vector<Step> steps;
    };
    // N=3 trace: 1, 2, 3 give 2; 4 drops 1 and gives (2+3+4)/3 = 3. In the scaled case an empty
    // adds 0 to the window: 10, empty, 30 give 40/3, and when 60 arrives the window holds 30,
    // empty, 60, giving 90/3 = 30.
    const Case cases[] = {
        {"N=1", 1, {{4, Cell(), 4, Cell()}, {7, Cell(), 7, Cell()}}},
        {"N=3",
         3,
         {{1, Cell(), {}, {}},
          {2, Cell(), {}, {}},
          {3, Cell(), 2, Cell()},
          {4, Cell(), 3, Cell()}}},
        {"scaled 10, empty, 30",
         3,
         {{1, Cell(10), {}, {}},
          {1, Cell(), {}, {}},
          {1, Cell(30), 1, Cell(40.0f / 3.0f)},
          // The sum still moves past an empty value; the published scaled average is empty.
          {1, Cell(), 1, Cell()},
          {1, Cell(60), 1, Cell(30)}}},
    };
    for (const Case& c : cases) {
        KorvexChannelClass store;
        store.setCheckSmthAvg(1);
        store.setNumSmthAvg(c.n);
        runMoving(store, c.steps, c.name);
    }
}

// The expected value repeats the running-sum steps in float: subtract the value leaving the window
// and add the new one, instead of summing the last two afresh. A switch to double or to a
// recomputed sum would show as a mismatch in the low bits.
TEST(AveragingTest, MovingAverageKeepsSinglePrecisionRunningSums) {
    KorvexChannelClass store;
    store.setCheckSmthAvg(1);
    store.setNumSmthAvg(2);
    const float values[] = {0.1f, 0.2f, 0.3f, 0.4f};
    for (float v : values) store.calcSmthAvg(v, Cell(), "t", false);
    float sum = 0.1f + 0.2f;
    sum = (sum - 0.1f) + 0.3f;
    sum = (sum - 0.2f) + 0.4f;
    EXPECT_EQ(store.getData4SmthAvg(0), Cell(sum / 2.0f));
}

TEST(AveragingTest, RestartUsesOnlyNewSamples) {
    KorvexChannelClass store;
    store.setCheckNmlAvg(1);
    store.setNumNmlAvg(10);
    // Four samples of 1000 are pending in a block of 10 when IniAvgSetting runs. If they survived,
    // the sixth new sample would complete the block and the average would include 1000.
    for (int i = 0; i < 4; ++i) store.calcNmlAvg(1000.0f, Cell(), "t", false);
    store.IniAvgSetting();
    for (int i = 1; i <= 10; ++i) {
        store.calcNmlAvg(static_cast<float>(i), Cell(), "t", false);
        // Only the tenth new sample completes a block, which shows the count restarted from zero.
        ASSERT_EQ(store.existNewNmlAvg(), i == 10) << i;
    }
    // (1+2+…+10)/10 = 5.5.
    EXPECT_EQ(store.getData4NmlAvg(0), Cell(5.5));

    KorvexChannelClass moving;
    moving.setCheckSmthAvg(1);
    moving.setNumSmthAvg(3);
    // Five samples of 1000 fill the N=3 window. After the reset, 1, 2, 3 average to 2, so no 1000
    // remains in the window or its sum.
    for (int i = 0; i < 5; ++i) moving.calcSmthAvg(1000.0f, Cell(), "t", false);
    moving.IniAvgSetting();
    for (int i = 1; i <= 3; ++i) moving.calcSmthAvg(static_cast<float>(i), Cell(), "t", false);
    EXPECT_EQ(moving.getData4SmthAvg(0), Cell(2));
}

// In both runs the history and the alert window get the finished average; only the log copies
// depend on the logging flag. N=2 gives (1+3)/2 = 2 and scaled (2+4)/2 = 3, stamped with the time
// of the sample that completed the block.
TEST(AveragingTest, AveragesGoToHistoryAlertWindowAndLogOnlyWhileLogging) {
    for (const bool logging : {false, true}) {
        KorvexChannelClass store;
        store.setCheckNmlAvg(1);
        store.setNumNmlAvg(2);
        store.setCheck_Log(1);
        store.setCheck_LogDataType_Data(1);
        store.setCheck_LogDataType_ScaleData(1);
        store.calcNmlAvg(1.0f, Cell(2), "09:00:00", logging);
        store.calcNmlAvg(3.0f, Cell(4), "09:00:01", logging);
        EXPECT_EQ(store.getTimeStamp4NmlAvg(0), QStringLiteral("09:00:01"));
        EXPECT_EQ(store.getDataNmlAvg4Alert(0), Cell(2));
        EXPECT_EQ(store.getScaleDataNmlAvg4Alert(0), Cell(3));
        EXPECT_EQ(store.getTimeStampNmlAvg4Alert(0), QStringLiteral("09:00:01"));
        EXPECT_EQ(store.getOldestNmlAvgNo(), 0);
        // One log entry while logging and none otherwise, although the log switches are on in both
        // runs.
        EXPECT_EQ(store.getLogNmlAvgData_Point(), logging ? 1 : 0) << logging;
        EXPECT_EQ(store.getLogNmlAvgScaleData_Point(), logging ? 1 : 0) << logging;
        if (logging) {
            EXPECT_EQ(store.getLogNmlAvgData(0), Cell(2));
            EXPECT_EQ(store.getLogNmlAvgScaleData(0), Cell(3));
            EXPECT_EQ(store.getLogNmlAvgData_Time(0), QStringLiteral("09:00:01"));
        }
    }
}

}  // namespace
