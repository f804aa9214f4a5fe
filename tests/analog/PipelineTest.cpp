/*
 * Feeds channel samples through the analog stores and checks the results in the per-channel stores
 * Ch0 and Ch1 and in the combined store ChAll. The checks cover data and scaled cells, the alert
 * copies, timestamps, units, oldest indices, thresholds, averages and logs. feed and OutputFolder
 * come from the test support header. The last test passes a stream-parser record straight to
 * processChannelSample.
 */
#include <gtest/gtest.h>

#include "link/records/AnalogStreamParser.h"
#include "tests/analog/AnalogTestSupport.h"

namespace {

using analog::AnalogStores;
using analog::Cell;
using analogtest::feed;
using analogtest::OutputFolder;

// The channel 0 sample brings a scaled value and a unit. The later channel 1 sample has empty
// scaled and unit texts, so its scaled cell stays empty rather than 0.
TEST(PipelineTest, ChannelOneSampleWithoutScaledValue) {
    OutputFolder out;
    AnalogStores stores;
    feed(stores, 0, {"12:00:00", "1", "10", "mA"}, false, out.context);
    feed(stores, 1, {"12:00:01", "512", "", ""}, false, out.context);

    EXPECT_EQ(stores.Ch1.getData(0), Cell(512));
    EXPECT_FALSE(stores.Ch1.getScaleData(0));
    EXPECT_FALSE(stores.Ch1.getScaleData4Alert(0));
    EXPECT_EQ(stores.Ch1.getData4Alert(0), Cell(512));
    EXPECT_EQ(stores.Ch1.getTimeStamp4Alert(0), QStringLiteral("12:00:01"));
    EXPECT_EQ(stores.ChAll.getChNo(0), 1);
    EXPECT_EQ(stores.ChAll.getChNo(1), 0);
    EXPECT_EQ(stores.ChAll.getDataLine(1, 0), Cell(512));
    EXPECT_FALSE(stores.ChAll.getDataLine(0, 0));
    EXPECT_FALSE(stores.ChAll.getScaleDataLine(0, 0));
    EXPECT_FALSE(stores.ChAll.getScaleDataLine(1, 0));
    EXPECT_EQ(stores.ChAll.getScaleDataLine(0, 1), Cell(10));
    // Two combined lines give oldest index 1, while channel 0 alone holds one sample at index 0.
    EXPECT_EQ(stores.ChAll.getOldestDataNo(), 1);
    EXPECT_EQ(stores.Ch0.getOldestDataNo(), 0);
    EXPECT_EQ(stores.Ch0.getUnit(), QStringLiteral("mA"));
}

// The channel 0 values 2 and 5 are three combined lines apart, so the two channel 1 lines between
// them get linear steps of (5 - 2) / 3 = 1. The data becomes 5, 4, 3, 2 from newest to oldest, and
// the scaled values become 50, 40, 30, 20.
TEST(PipelineTest, CombinedLinesInterpolateAcrossTheOtherChannel) {
    OutputFolder out;
    AnalogStores stores;
    feed(stores, 0, {"t", "2", "20", "V"}, false, out.context);
    feed(stores, 1, {"t", "0", "", "V"}, false, out.context);
    feed(stores, 1, {"t", "0", "", "V"}, false, out.context);
    feed(stores, 0, {"t", "5", "50", "V"}, false, out.context);
    const double data[] = {5, 4, 3, 2};
    const double scaled[] = {50, 40, 30, 20};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(stores.ChAll.getDataLine(0, i), Cell(data[i])) << i;
        EXPECT_EQ(stores.ChAll.getScaleDataLine(0, i), Cell(scaled[i])) << i;
    }
}

TEST(PipelineTest, TextsThatAreNoNumbers) {
    OutputFolder out;
    AnalogStores stores;
    analog::KorvexChannelClass& ch0 = stores.Ch0;
    // The limits 0 to 100 on the data value, a simple average of two samples and a log of ten
    // entries give the damaged sample below something to trip or miscount.
    ch0.setUpLimitVal(100.0f);
    ch0.setUpLimitValDataType(QStringLiteral("Data"));
    ch0.setCheckUpLimit(true);
    ch0.setLowLimitVal(0.0f);
    ch0.setLowLimitValDataType(QStringLiteral("Data"));
    ch0.setCheckLowLimit(true);
    ch0.setCheckNmlAvg(1);
    ch0.setNumNmlAvg(2);
    ch0.setCheck_Log(1);
    ch0.setCheck_LogDataType_Data(1);
    ch0.setCheck_LogDataType_ScaleData(1);
    ch0.setText_LogDataSize(QStringLiteral("10"));
    ch0.updateLogDataSize(10);

    // The two extra texts are the level values. "2)" still reads as 2 because only the number at
    // its start counts.
    feed(stores, 0, {"t1", "4", "40", "mA"}, true, out.context, "3", "2)");
    EXPECT_EQ(ch0.getLevelValue(), 3.0f);
    EXPECT_EQ(ch0.getLevelScaleValue(), 2.0f);

    // A damaged data text: kept as a gap, trips no threshold (0 would be below the lower one),
    // and does not count towards the average.
    feed(stores, 0, {"t2", "4)x", "4x0", "mA"}, true, out.context, ")", "");
    EXPECT_FALSE(ch0.getData(0));
    EXPECT_FALSE(ch0.getScaleData(0));
    EXPECT_EQ(ch0.getTimeStamp(0), QStringLiteral("t2"));
    EXPECT_EQ(ch0.getAlert(0), 0);
    EXPECT_EQ(ch0.getNumOfAlert(), 0);
    EXPECT_FALSE(ch0.existNewNmlAvg());
    // A level text with no number at its start gives 0.
    EXPECT_EQ(ch0.getLevelValue(), 0.0f);
    // The damaged sample still takes a log entry, with an empty value but its own timestamp.
    EXPECT_EQ(ch0.getLogData_Point(), 2);
    EXPECT_FALSE(ch0.getLogData(1));
    EXPECT_EQ(ch0.getLogData_Time(1), QStringLiteral("t2"));
    // It also still adds a combined line.
    EXPECT_EQ(stores.ChAll.getOldestDataNo(), 1);

    // The next sample completes the average of the two good ones.
    feed(stores, 0, {"t3", "6", "60", "mA"}, true, out.context);
    EXPECT_TRUE(ch0.existNewNmlAvg());
    EXPECT_EQ(ch0.getData4NmlAvg(0), Cell(5));
    EXPECT_EQ(ch0.getDataMin(), Cell(4));
    EXPECT_TRUE(out.statuses.isEmpty());
}

TEST(PipelineTest, RecordsOfTheStreamParserGoToTheirChannel) {
    OutputFolder out;
    AnalogStores stores;
    // The unit text goes in as CP932 bytes and must come back as the same character.
    const QByteArray unit = platform::toCp932(QStringLiteral("℃"));
    unitlink::AnalogRecord record;
    record.channel = 1;
    record.dataText = "300";
    record.scaledText = "3.0";
    record.unitText = unit;
    record.timeText = "12:34:56";
    record.levelText = "0";
    record.levelScaleText = "0";
    analog::processChannelSample(stores, record, false, out.context);
    EXPECT_EQ(stores.Ch1.getData(0), Cell(300));
    EXPECT_EQ(stores.Ch1.getScaleData(0), Cell(3));
    EXPECT_EQ(stores.Ch1.getUnit(), QStringLiteral("℃"));
    // -1 is the oldest index of a channel store that has received nothing.
    EXPECT_EQ(stores.Ch0.getOldestDataNo(), -1);
    EXPECT_EQ(stores.ChAll.getChNo(0), 1);
}

}  // namespace
