/*
 * Tests CTChannelClass, a per-channel store that keeps recent samples (sequence, count sum,
 * per-interval count, coefficient and timestamp) newest first in a history of fixed size, plus a
 * separate log buffer that fills oldest first. setStreamData shifts the history down by one and
 * writes index 0, and getOldestDataID follows the last filled index, −1 when the store is empty.
 * Reads outside the history return empty values. updateDataSize keeps the newest entries,
 * updateLogDataSize drops log entries still waiting, and Class_Initialize returns samples and
 * settings to their defaults.
 */
#include <gtest/gtest.h>

#include <string>

#include "counter/core/CTChannelClass.h"

namespace {

using counter::CTChannelClass;

// Builds a stamp n seconds after 08:10:00 with zero-padded seconds: n = 11 gives
// '15/01/31(Sat)08:10:11', and n = 65 gives '08:11:05'.
std::string stampOf(int n) {
    return "15/01/31(Sat)08:" + std::to_string(10 + n / 60) + ":" + (n % 60 < 10 ? "0" : "") +
           std::to_string(n % 60);
}

// Samples 1 … n shifted in: sample k has Seq k, CountSum 10k, CountPer k % 7, coefficient 2.
void fill(CTChannelClass& store, int n, int from = 1) {
    // The coefficient is fixed at 2, and the last argument is the stamp built for k.
    for (int k = from; k < from + n; ++k) store.setStreamData(k, 10 * k, k % 7, 2, stampOf(k));
}

TEST(CounterChannelTest, NewStoreHoldsTenEmptyEntries) {
    CTChannelClass store;
    EXPECT_EQ(store.getDataSize(), 10);
    EXPECT_EQ(store.getOldestDataID(), -1);
    EXPECT_EQ(store.getNumofCoeff(), 0);
    EXPECT_EQ(store.GetLatestData_Timestamp(), "");
    EXPECT_EQ(store.GetPreviousData_CountSum(), 0);
    EXPECT_EQ(store.getLogData_Top(), 0);
    // The log buffer is empty (top 0), while its highest index is 10 with the default size.
    EXPECT_EQ(store.logDataHighest(), 10);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(store.getTimeStamp(i), "") << i;
}

TEST(CounterChannelTest, ElevenSamplesKeepTheTenNewestNewestFirst) {
    CTChannelClass store;
    fill(store, 11);
    // Eleven samples go into ten slots, so Seq 1 falls out: index 0 holds Seq 11 and index 9 holds
    // Seq 2.
    EXPECT_EQ(store.getOldestDataID(), 9);
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(store.getSeq(i), 11 - i) << i;
        EXPECT_EQ(store.getCountSum(i), 10 * (11 - i)) << i;
        EXPECT_EQ(store.getCountPer(i), (11 - i) % 7) << i;
        EXPECT_EQ(store.getTimeStamp(i), stampOf(11 - i)) << i;
    }
    EXPECT_EQ(store.getTimeStamp(10), "");  // the upper index is never written
    EXPECT_EQ(store.GetLatestData_CountSum(), 110);
    EXPECT_EQ(store.GetLatestData_Timestamp(), stampOf(11));
    EXPECT_EQ(store.GetPreviousData_CountSum(), 100);
    EXPECT_EQ(store.GetPreviousData_Timestamp(), stampOf(10));
}

TEST(CounterChannelTest, ShrinkThenGrowKeepsTheNewestAndTheirCount) {
    CTChannelClass store;
    fill(store, 11);
    // Shrinking to 5 keeps Seq 11 … 7 at indices 0 … 4. Growing to 20 only adds empty slots, so
    // the oldest ID stays 4.
    store.updateDataSize(5);
    EXPECT_EQ(store.getDataSize(), 5);
    EXPECT_EQ(store.getOldestDataID(), 4);
    EXPECT_EQ(store.getSeq(0), 11);
    EXPECT_EQ(store.getSeq(4), 7);
    EXPECT_EQ(store.getTimeStamp(5), "");

    store.updateDataSize(20);
    EXPECT_EQ(store.getOldestDataID(), 4);
    for (int i = 5; i <= 20; ++i) EXPECT_EQ(store.getTimeStamp(i), "") << i;

    // The history goes on across the new size.
    fill(store, 3, 12);
    EXPECT_EQ(store.getOldestDataID(), 7);
    EXPECT_EQ(store.getSeq(0), 14);
    EXPECT_EQ(store.getSeq(7), 7);
}

TEST(CounterChannelTest, ResultsAreSixtyFourBitAndUseEachSamplesCoefficient) {
    CTChannelClass store;
    // A result is the count sum times the coefficient stored with that sample: 2147483647 × 2 =
    // 4294967294 needs 64 bits, and 345 × 3 = 1035. getNumofCoeff reports the newest coefficient,
    // 3.
    store.setStreamData(1, 2147483647, 0, 2, "15/01/31(Sat)08:45:10");
    store.setStreamData(2, 345, 6, 3, "15/01/31(Sat)08:46:10");
    EXPECT_EQ(store.getResults(1), 4294967294LL);
    EXPECT_EQ(store.getResults(0), 1035);
    EXPECT_EQ(store.getNumofCoeffAt(1), 2);
    EXPECT_EQ(store.getNumofCoeff(), 3);
    EXPECT_EQ(store.GetPreviousData_Results(), 4294967294LL);
    EXPECT_EQ(store.GetLatestData_Results(), 1035);
}

TEST(CounterChannelTest, OutsideIndicesReadEmpty) {
    CTChannelClass store;
    fill(store, 3);
    for (int i : {-1, 10, 11, 100000}) {
        EXPECT_EQ(store.getTimeStamp(i), "") << i;
        EXPECT_EQ(store.getSeq(i), 0) << i;
        EXPECT_EQ(store.getLogData_Timestamp(i), "") << i;
    }
}

TEST(CounterChannelTest, LogBufferFillsOldestFirstAndNeverOverruns) {
    CTChannelClass store;
    // A log size of 2 gives entries 0 … 2, so the fourth write is refused. Entry 1 yields a result
    // of 6 × 3 = 18.
    store.updateLogDataSize(2);
    EXPECT_TRUE(store.setLogData(5, 2, "a"));
    EXPECT_TRUE(store.setLogData(6, 3, "b"));
    EXPECT_TRUE(store.setLogData(7, 4, "c"));
    EXPECT_FALSE(store.setLogData(8, 5, "d"));  // entries 0 … 2 only
    EXPECT_EQ(store.getLogData_Top(), 3);
    EXPECT_EQ(store.getLogData_CountSum(0), 5);
    EXPECT_EQ(store.getLogData_Timestamp(2), "c");
    EXPECT_EQ(store.getLogData_Results(1), 18);

    store.updateLogDataSize(3);  // waiting samples are dropped
    EXPECT_EQ(store.getLogData_Top(), 0);
    EXPECT_EQ(store.getLogData_Timestamp(0), "");
    // Top is clamped to one past the new size, so 99 becomes 3 + 1 = 4.
    store.setLogData_Top(99);
    EXPECT_EQ(store.getLogData_Top(), 4);
}

TEST(CounterChannelTest, ClassInitializeForgetsSamplesAndSettings) {
    CTChannelClass store;
    fill(store, 4);
    store.updateDataSize(50);
    // Class_Initialize resets the history size to 10 and also clears the logging setting and the
    // output folder, not only the samples.
    store.setLoggingSetting_CheckLog(1);
    store.setLogData_OutputDir_CountVal(QStringLiteral("/x/"));
    store.Class_Initialize();
    EXPECT_EQ(store.getDataSize(), 10);
    EXPECT_EQ(store.getOldestDataID(), -1);
    EXPECT_EQ(store.getTimeStamp(0), "");
    EXPECT_EQ(store.GetLatestData_Timestamp(), "");
    EXPECT_EQ(store.getLoggingSetting_CheckLog(), 0);
    EXPECT_TRUE(store.getLogData_OutputDir_CountVal().isEmpty());
}

}  // namespace
