/*
 * Tests the per-channel store and the combined store of all channels directly, without the sample
 * pipeline. It covers construction values, the shift-in histories and their resizing, the alert
 * window sized from the CSV data size, and gap interpolation on the combined store's per-channel
 * lines. It also covers extremes, the log buffer, settings switches, units, and what
 * Class_Initialize resets or keeps. Histories are read by index with 0 as the newest entry, and
 * the oldest index counts up to the size as entries arrive, so a size of 100 gives indices 0 to
 * 100.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <iterator>
#include <string_view>

#include "analog/core/CombinedChannelStore.h"
#include "analog/core/KorvexChannelClass.h"
#include "platform/Cp932.h"

namespace {

using analog::Cell;
using analog::CombinedChannelStore;
using analog::KorvexChannelClass;

// Data values 1, 2, … n shifted in, so entry i holds n - i.
template <typename Store>
void fillData(Store& store, int n) {
    for (int v = 1; v <= n; ++v) store.setData(Cell(v));
}

TEST(ChannelStoreTest, NewStoreHoldsConstructionValues) {
    KorvexChannelClass store;
    EXPECT_EQ(store.getDataSize(), 100);
    EXPECT_EQ(store.getOldestDataNo(), -1);
    EXPECT_EQ(store.getOldestNmlAvgNo(), -1);
    EXPECT_EQ(store.getOldestSmthAvgNo(), -1);
    EXPECT_EQ(store.getOldestDataNo4Alert(), -1);
    EXPECT_EQ(store.getAlertCntUp(), -1);
    // Indices run up to and including the data size, so a new buffer has 101 readable entries, all
    // empty, with alert 0 and no timestamp.
    for (int i = 0; i <= 100; ++i) {
        ASSERT_FALSE(store.getData(i)) << i;
        ASSERT_EQ(store.getAlert(i), 0) << i;
        ASSERT_EQ(store.getTimeStamp(i), QString()) << i;
    }
    EXPECT_EQ(store.getLogData_Point(), 0);
    EXPECT_EQ(store.getLogScaleData_Point(), 0);
    EXPECT_EQ(store.getLogNmlAvgData_Point(), 0);
    EXPECT_EQ(store.getLogNmlAvgScaleData_Point(), 0);
    EXPECT_EQ(store.getLogSmthAvgData_Point(), 0);
    EXPECT_EQ(store.getLogSmthAvgScaleData_Point(), 0);
    // Extremes start empty rather than at 0.
    EXPECT_FALSE(store.getDataMax());
    EXPECT_FALSE(store.getDataMin());
    EXPECT_EQ(store.getUnit(), QString());
}

TEST(ChannelStoreTest, NewCombinedStoreHoldsConstructionValues) {
    CombinedChannelStore all;
    EXPECT_EQ(all.getDataSize(), 100);
    EXPECT_EQ(all.getOldestDataNo(), -1);
    for (int i = 0; i <= 100; ++i) {
        ASSERT_EQ(all.getChNo(i), -1) << i;
        ASSERT_FALSE(all.getData(i)) << i;
        ASSERT_FALSE(all.getDataLine(1, i)) << i;
        ASSERT_FALSE(all.getScaleDataLine(0, i)) << i;
        ASSERT_EQ(all.getAlert(i), 0) << i;
        ASSERT_EQ(all.getTimeStamp(i), QString()) << i;
    }
}

// 101 values fill indices 0 to 100; the 102nd pushes the oldest out while the oldest index stays
// at the size.
TEST(ChannelStoreTest, ShiftInCountsOldestUpToTheDataSize) {
    KorvexChannelClass store;
    fillData(store, 101);
    EXPECT_EQ(store.getOldestDataNo(), 100);
    EXPECT_EQ(store.getData(0), Cell(101));
    EXPECT_EQ(store.getData(100), Cell(1));

    store.setData(Cell(102));
    EXPECT_EQ(store.getOldestDataNo(), 100);
    EXPECT_EQ(store.getData(0), Cell(102));
    EXPECT_EQ(store.getData(100), Cell(2));  // 1 dropped
    EXPECT_FALSE(store.getData(101));        // outside the buffer reads empty
}

TEST(ChannelStoreTest, UpdateDataSizeShrinksAndGrowsKeepingTheNewest) {
    KorvexChannelClass store;
    fillData(store, 101);

    // Shrinking to 10 keeps the 11 newest entries, 101 down to 91, and caps the oldest index at
    // the new size.
    store.updateDataSize(10);
    EXPECT_EQ(store.getDataSize(), 10);
    EXPECT_EQ(store.getOldestDataNo(), 10);
    EXPECT_EQ(store.getData(0), Cell(101));
    EXPECT_EQ(store.getData(10), Cell(91));

    // Growing leaves the oldest index at 10 and adds only empty entries.
    store.updateDataSize(200);
    EXPECT_EQ(store.getDataSize(), 200);
    EXPECT_EQ(store.getOldestDataNo(), 10);
    EXPECT_EQ(store.getData(10), Cell(91));
    for (int i = 11; i <= 200; ++i) ASSERT_FALSE(store.getData(i)) << i;
    // Shifting goes on across the new size.
    fillData(store, 5);
    // Five more values move 91 from index 10 to 15.
    EXPECT_EQ(store.getOldestDataNo(), 15);
    EXPECT_EQ(store.getData(15), Cell(91));
}

TEST(ChannelStoreTest, UpdateDataSizeOfTheCombinedStoreKeepsTheNewest) {
    CombinedChannelStore all;
    fillData(all, 101);
    // Every entry gets channel 1, so kept entries can be told apart from those added by growing.
    for (int i = 0; i < 101; ++i) all.setChNo(1);

    all.updateDataSize(10);
    EXPECT_EQ(all.getDataSize(), 10);
    EXPECT_EQ(all.getOldestDataNo(), 10);
    EXPECT_EQ(all.getData(10), Cell(91));

    all.updateDataSize(200);
    EXPECT_EQ(all.getOldestDataNo(), 10);
    EXPECT_EQ(all.getChNo(10), 1);
    for (int i = 11; i <= 200; ++i) {
        ASSERT_FALSE(all.getData(i)) << i;
        ASSERT_EQ(all.getChNo(i), 0) << i;  // new entries are 0, not -1
    }
}

// The maximum alert count is half the CSV size rounded up: 7 gives 4, 8 gives 4, 1 gives 1, 100
// gives 50. A count at or above that half is reset to -1 (8 with 5 or with 4). A count below it is
// kept (8 with 3, 100 with 49), and -1 stays -1.
TEST(ChannelStoreTest, SetCsvDataSizeHalvesAndDropsAWindowPastTheHalf) {
    struct Case {
        int size;
        int alertCntUpBefore;
        int half;
        int alertCntUpAfter;
    };
    const Case cases[] = {
        {7, -1, 4, -1}, {8, -1, 4, -1}, {1, -1, 1, -1}, {2, -1, 1, -1},
        {8, 5, 4, -1},  {8, 3, 4, 3},   {8, 4, 4, -1},  {100, 49, 50, 49},
    };
    for (const Case& c : cases) {
        KorvexChannelClass store;
        store.setAlertCntUp(c.alertCntUpBefore);
        store.setCSVDataSize(c.size);
        EXPECT_EQ(store.getCSVDataSize(), c.size);
        EXPECT_EQ(store.getAlertCntUp_MaxLimit(), c.half) << "size " << c.size;
        EXPECT_EQ(store.getAlertCntUp(), c.alertCntUpAfter)
            << "size " << c.size << " from " << c.alertCntUpBefore;
        // The alert window holds exactly `size` entries.
        for (int i = 0; i < c.size + 3; ++i) store.setData4Alert(Cell(i));
        // After size + 3 pushes the window is full, so its oldest index is size - 1, unlike the
        // data history, whose oldest index reaches the size itself.
        EXPECT_EQ(store.getOldestDataNo4Alert(), c.size - 1) << "size " << c.size;
    }
}

TEST(ChannelStoreTest, UpdateDataSize4AlertRecountsFromTheKeptEntries) {
    KorvexChannelClass store;
    // Four values in a window of 10 sit at indices 0 to 3 as 4, 3, 2, 1. Shrinking to 3 keeps
    // indices 0 to 2 and sets the oldest index to 2, where the value 2 is.
    store.setCSVDataSize(10);
    for (int i = 1; i <= 4; ++i) store.setData4Alert(Cell(i));
    store.setCSVDataSize(3);
    EXPECT_EQ(store.getOldestDataNo4Alert(), 2);
    EXPECT_EQ(store.getData4Alert(2), Cell(2));
}

// The new value closes the gap with a straight line back to the last known value in the row: step
// (5 - 2) / 3 = 1, so entries 0 to 3 read 5, 4, 3, 2.
TEST(ChannelStoreTest, DataLineInterpolatesTheGapBehindANewValue) {
    CombinedChannelStore all;
    // Row 0 holds 2, then two channel-1 samples leave gaps in row 0.
    all.setData(Cell(2));
    all.setDataLine(0, Cell(2));
    for (int k = 0; k < 2; ++k) {
        all.setData(Cell(9));
        all.setDataLine(0, Cell());
    }
    all.setData(Cell(5));
    all.setDataLine(0, Cell(5));
    const double expected[] = {5, 4, 3, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all.getDataLine(0, i), Cell(expected[i])) << i;
    EXPECT_FALSE(all.getDataLine(1, 0));  // the other row is untouched
}

// Values 0, gap, gap, 1 make entry 1 read 2/3. The data line computes it in double and the scaled
// line in float, widened to double for the comparison.
TEST(ChannelStoreTest, DataLineKeepsDoublePrecisionAndScaleLineSingle) {
    CombinedChannelStore all;
    // run feeds 0, two gaps and 1 through whichever line setter it is given, calling setData
    // before each one as the other line tests do.
    const auto run = [&all](auto set) {
        all.setData(Cell(0));
        set(Cell(0));
        for (int k = 0; k < 2; ++k) {
            all.setData(Cell(0));
            set(Cell());
        }
        all.setData(Cell(1));
        set(Cell(1));
    };
    run([&all](const Cell& v) { all.setDataLine(0, v); });
    run([&all](const Cell& v) { all.setScaleDataLine(0, v); });
    EXPECT_EQ(all.getDataLine(0, 1), Cell(2.0 / 3.0));
    EXPECT_EQ(all.getScaleDataLine(0, 1), Cell(static_cast<double>(2.0f / 3.0f)));
}

// No gap is filled when the new value is empty, since it only shifts in, or when the row has no
// earlier value to draw a line from; in both cases entry 1 stays empty.
TEST(ChannelStoreTest, DataLineWithoutInterpolationCases) {
    struct Case {
        const char* name;
        bool earlierValue;
        bool newValueEmpty;
    };
    const Case cases[] = {
        {"empty value only shifts", true, true},
        {"no earlier value in the row", false, false},
    };
    for (const Case& c : cases) {
        CombinedChannelStore all;
        all.setData(Cell(1));
        all.setDataLine(0, c.earlierValue ? Cell(1) : Cell());
        all.setData(Cell(1));
        all.setDataLine(0, Cell());
        all.setData(Cell(1));
        all.setDataLine(0, c.newValueEmpty ? Cell() : Cell(7));
        EXPECT_FALSE(all.getDataLine(0, 1)) << c.name;
    }
}

// A sample added at once leaves every history as the store's own setters do one after the
// other: the sample, its values on its channel's lines (closing their gaps) and a gap on the
// other channel's lines; a channel other than 0 and 1 reaches no line.
TEST(ChannelStoreTest, AddedSampleEqualsTheSettersInTurn) {
    struct Sample {
        int channel;
        Cell data;
        Cell scaled;
    };
    const Sample samples[] = {
        {0, Cell(1), Cell(0.5)},  {1, Cell(7), Cell()},    {1, Cell(8), Cell(2)},
        {0, Cell(4), Cell(1.25)}, {0, Cell(), Cell(3)},    {1, Cell(-2), Cell(-1)},
        {2, Cell(9), Cell(9)},    {0, Cell(6), Cell(0.1)}, {1, Cell(1e6), Cell(3.3)},
        {0, Cell(2), Cell()},     {1, Cell(5), Cell(7)},   {1, Cell(), Cell()},
    };
    CombinedChannelStore added;
    CombinedChannelStore setters;
    // A size of 6 makes the 12 samples wrap the buffer, so dropping the oldest entries is compared
    // too.
    added.updateDataSize(6);
    setters.updateDataSize(6);
    int step = 0;
    // After each sample, every index of every history, including the lines of rows 0 and 1, must
    // match between the two stores.
    for (const Sample& s : samples) {
        added.addSample(s.channel, s.data, s.scaled, "12:00:00");
        setters.setChNo(s.channel);
        setters.setData(s.data);
        setters.setTimeStamp("12:00:00");
        setters.setScaleData(s.scaled);
        // The sample's own lines are set first, then a gap on the other row; addSample must leave
        // the same result.
        setters.setScaleDataLine(s.channel, s.scaled);
        setters.setDataLine(s.channel, s.data);
        setters.setDataLine(1 - s.channel, Cell());
        setters.setScaleDataLine(1 - s.channel, Cell());
        ++step;
        for (int i = 0; i <= 6; ++i) {
            EXPECT_EQ(added.getChNo(i), setters.getChNo(i)) << step << " " << i;
            EXPECT_EQ(added.getData(i), setters.getData(i)) << step << " " << i;
            EXPECT_EQ(added.getScaleData(i), setters.getScaleData(i)) << step << " " << i;
            for (int row = 0; row <= 1; ++row) {
                EXPECT_EQ(added.getDataLine(row, i), setters.getDataLine(row, i))
                    << step << " row " << row << " " << i;
                EXPECT_EQ(added.getScaleDataLine(row, i), setters.getScaleDataLine(row, i))
                    << step << " row " << row << " " << i;
            }
        }
    }
}

// Data extremes keep the exact value. Scaled extremes are rounded to an integer with halves going
// to even, so 2.5 gives 2 and 3.5 gives 4. -0.4 gives 0, which as a float compares equal to -0,
// and -1e30 gives -2147483648.
TEST(ChannelStoreTest, ExtremesTrackDataAndRoundScaledHalvesToEven) {
    KorvexChannelClass store;
    for (double v : {3.0, -1.5, 7.25, 0.0}) store.setData(Cell(v));
    EXPECT_EQ(store.getDataMax(), Cell(7.25));
    EXPECT_EQ(store.getDataMin(), Cell(-1.5));
    store.setData(Cell());  // an unknown value moves neither
    EXPECT_EQ(store.getDataMin(), Cell(-1.5));

    store.setScaleData(Cell(2.5));
    EXPECT_EQ(store.getScaleDataMax(), 2.0f);
    store.setScaleData(Cell(3.5));
    EXPECT_EQ(store.getScaleDataMax(), 4.0f);
    store.setScaleData(Cell(-0.4));
    EXPECT_EQ(store.getScaleDataMin(), 0.0f);
    store.setScaleData(Cell(-1e30));  // held within int32
    EXPECT_EQ(store.getScaleDataMin(), -2147483648.0f);
}

// setAlert4NmlAvg shifts a marker only when the pending count has reached N. One sample against N
// = 3 for the block average, and no sample against N = 2 for the moving one, both leave entry 0 at
// 0 and the marker count at 0.
TEST(ChannelStoreTest, AverageMarkersShiftOnlyWhenAnAverageIsDue) {
    KorvexChannelClass store;
    store.setNumNmlAvg(3);
    store.calcNmlAvg(1.0f, Cell(), "t", false);  // NmlAvgCount 1
    store.setAlert4NmlAvg(1);
    EXPECT_EQ(store.getAlert4NmlAvg(0), 0);
    EXPECT_EQ(store.getNumOfAlert4NmlAvg(), 0);

    store.setNumSmthAvg(2);
    store.setAlert4SmthAvg(1);  // SmthAvgCount 0 < 2
    EXPECT_EQ(store.getAlert4SmthAvg(0), 0);
    EXPECT_EQ(store.getNumOfAlert4SmthAvg(), 0);
}

// With room for 2 the point stops at 2, and a third entry is written at index 2 while the point
// stays at 2. An empty scaled text reads back as an empty value, while its time is kept.
TEST(ChannelStoreTest, FullLogBufferOverwritesItsLastEntry) {
    KorvexChannelClass store;
    store.updateLogDataSize(2);
    store.setLogData("a", "1");
    store.setLogData("b", "2");
    EXPECT_EQ(store.getLogData_Point(), 2);
    store.setLogData("c", "3");
    EXPECT_EQ(store.getLogData_Point(), 2);
    EXPECT_EQ(store.getLogData(2), Cell(3));
    EXPECT_EQ(store.getLogData_Time(2), QStringLiteral("c"));
    store.setLogScaleData("d", "");
    EXPECT_FALSE(store.getLogScaleData(0));
    EXPECT_EQ(store.getLogScaleData_Time(0), QStringLiteral("d"));
}

// Numbers 0 to 3 switch to that kind and return it; any other number returns nullopt and leaves
// the kind at ScaleData (1).
TEST(ChannelStoreTest, ChangeDataTypeIntoReturnsTheKindShownOrRefuses) {
    struct Case {
        int number;
        std::optional<analog::DataKind> shown;
        int kindAfter;
    };
    const Case cases[] = {
        {0, analog::DataKind::Data, 0},
        {1, analog::DataKind::ScaleData, 1},
        {2, analog::DataKind::AvgData, 2},
        {3, analog::DataKind::AvgScaleData, 3},
        {4, std::nullopt, 1},
        {-1, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        KorvexChannelClass store;
        store.setName(QStringLiteral("Ch1"));
        store.setDataKind(analog::DataKind::ScaleData);
        EXPECT_EQ(store.changeDataTypeInto(c.number), c.shown) << c.number;
        EXPECT_EQ(store.getDataType(), c.kindAfter) << c.number;
    }
}

// The settings file and dialogs pass switches as ints: each reads back as it was set and
// moves no other switch.
TEST(ChannelStoreTest, EachIntSwitchIsItsOwn) {
    using Set = void (KorvexChannelClass::*)(std::int32_t);
    using Get = std::int32_t (KorvexChannelClass::*)() const;
    struct Switch {
        const char* name;
        Set set;
        Get get;
    };
    const Switch switches[] = {
        {"CheckNmlAvg", &KorvexChannelClass::setCheckNmlAvg, &KorvexChannelClass::getCheckNmlAvg},
        {"CheckSmthAvg", &KorvexChannelClass::setCheckSmthAvg,
         &KorvexChannelClass::getCheckSmthAvg},
        {"Check_Log", &KorvexChannelClass::setCheck_Log, &KorvexChannelClass::getCheck_Log},
        {"Data", &KorvexChannelClass::setCheck_LogDataType_Data,
         &KorvexChannelClass::getCheck_LogDataType_Data},
        {"ScaleData", &KorvexChannelClass::setCheck_LogDataType_ScaleData,
         &KorvexChannelClass::getCheck_LogDataType_ScaleData},
        {"AvgData", &KorvexChannelClass::setCheck_LogDataType_AvgData,
         &KorvexChannelClass::getCheck_LogDataType_AvgData},
        {"AvgScaleData", &KorvexChannelClass::setCheck_LogDataType_AvgScaleData,
         &KorvexChannelClass::getCheck_LogDataType_AvgScaleData},
    };
    // Each switch is set on a fresh store, and comparing entry addresses tells the switch under
    // test from the others.
    for (const Switch& on : switches) {
        KorvexChannelClass store;
        (store.*on.set)(1);
        for (const Switch& other : switches) {
            EXPECT_EQ((store.*other.get)(), &other == &on ? 1 : 0) << on.name << " " << other.name;
        }
        (store.*on.set)(0);
        EXPECT_EQ((store.*on.get)(), 0) << on.name;
    }
}

// The block and moving average kinds share the two average folders; the data and scaled kinds each
// have their own.
TEST(ChannelStoreTest, LogFoldersAndAverageSwitchesFollowTheirKinds) {
    KorvexChannelClass store;
    store.setText_LogOutputDir_Data(QStringLiteral("/d"));
    store.setText_LogOutputDir_ScaleData(QStringLiteral("/s"));
    store.setText_LogOutputDir_AvgData(QStringLiteral("/ad"));
    store.setText_LogOutputDir_AvgScaleData(QStringLiteral("/as"));
    const struct {
        analog::LogKind kind;
        const char* folder;
    } folders[] = {
        {analog::LogKind::Data, "/d"},         {analog::LogKind::ScaleData, "/s"},
        {analog::LogKind::NmlAvgData, "/ad"},  {analog::LogKind::NmlAvgScaleData, "/as"},
        {analog::LogKind::SmthAvgData, "/ad"}, {analog::LogKind::SmthAvgScaleData, "/as"}};
    for (const auto& f : folders) {
        EXPECT_EQ(store.logFolder(f.kind), QString::fromLatin1(f.folder)) << f.folder;
    }
    EXPECT_EQ(store.getText_LogOutputDir_AvgData(), QStringLiteral("/ad"));

    // With only the average-of-scaled switch on, logsAverageOfData is false; turning on the data
    // switch makes it true.
    store.setCheck_LogDataType_AvgScaleData(1);
    EXPECT_FALSE(store.logsAverageOfData());
    EXPECT_TRUE(store.logsAverageOfScaled());
    store.setCheck_LogDataType_Data(1);
    EXPECT_TRUE(store.logsAverageOfData());
}

// setUnit takes the unit's CP932 bytes; getUnit decodes them for display and unitBytes returns
// them unchanged. Setting mA again after V, and then an empty unit, checks that every change
// replaces the last one.
TEST(ChannelStoreTest, UnitFollowsEveryChange) {
    KorvexChannelClass store;
    const QByteArray celsius = platform::toCp932(QStringLiteral("℃"));
    const std::string_view units[] = {"mA", "V", "mA",
                                      std::string_view(celsius.constData(), celsius.size()), ""};
    const QString shown[] = {"mA", "V", "mA", QStringLiteral("℃"), ""};
    for (std::size_t i = 0; i < std::size(units); ++i) {
        store.setUnit(units[i]);
        EXPECT_EQ(store.getUnit(), shown[i]) << i;
        EXPECT_EQ(store.unitBytes(), QByteArray(units[i].data(), units[i].size())) << i;
    }
}

// A moving average exists before the reset. Class_Initialize keeps the display kind, limit data
// type, level values, averaging switch and N, log switch and folder. It resets the limit value and
// checks, CSV data type, which-limit text, alert count, and the moving-average count and
// histories.
TEST(ChannelStoreTest, ClassInitializeLeavesEachPartsSettings) {
    KorvexChannelClass store;
    store.setDataKind(analog::DataKind::AvgScaleData);
    store.setLowLimitValDataType(QStringLiteral("Data"));
    store.setLowLimitVal(-2.0f);
    store.setCheckLowLimit(true);
    store.setCheckLowLimitValIsAvg(true);
    store.setCsvDataType(1);
    store.setLevelValue(4.0f);
    store.setLevelScaleValue(5.0f);
    store.setCheckSmthAvg(1);
    store.setNumSmthAvg(3);
    store.setCheck_LogDataType_AvgData(1);
    store.setText_LogOutputDir_AvgScaleData(QStringLiteral("/as"));
    store.setCSVWhichLimit(QStringLiteral("下限しきい値"));
    store.incrementNumOfAlert();
    for (float v : {1.0f, 2.0f, 3.0f}) store.calcSmthAvg(v, Cell(), "t", false);
    ASSERT_TRUE(store.existNewSmthAvg());

    store.Class_Initialize();
    EXPECT_EQ(store.getDataType(), 3);
    EXPECT_EQ(store.getLowLimitValDataType(), QStringLiteral("Data"));
    EXPECT_TRUE(store.lowLimitTestsData());
    EXPECT_EQ(store.getLowLimitVal(), 0.0f);
    EXPECT_FALSE(store.getCheckLowLimit());
    EXPECT_FALSE(store.getCheckLowLimitValIsAvg());
    EXPECT_EQ(store.getCsvDataType(), 0);
    EXPECT_EQ(store.getLevelValue(), 4.0f);
    EXPECT_EQ(store.getLevelScaleValue(), 5.0f);
    EXPECT_EQ(store.getCheckSmthAvg(), 1);
    EXPECT_EQ(store.getNumSmthAvg(), 3);
    EXPECT_EQ(store.smthAvgCount(), 0);
    EXPECT_FALSE(store.existNewSmthAvg());
    EXPECT_EQ(store.getCheck_LogDataType_AvgData(), 1);
    EXPECT_EQ(store.getText_LogOutputDir_AvgScaleData(), QStringLiteral("/as"));
    EXPECT_EQ(store.getCSVWhichLimit(), QString());
    EXPECT_EQ(store.getNumOfAlert(), 0);
    EXPECT_EQ(store.getOldestSmthAvgNo(), -1);
    EXPECT_EQ(store.getOldestSmthAvgNo4Alert(), -1);
    // The moving average starts afresh: three more values before the next one.
    store.calcSmthAvg(7.0f, Cell(), "u", false);
    EXPECT_FALSE(store.existNewSmthAvg());
}

// Class_Initialize returns the data size and the log size to 100 even after both were changed, and
// it empties the histories, limits, unit and log point. It keeps the name, the CSV folder and size
// with its derived half (10 gives 5), the average and log settings, and the scaled extremes.
TEST(ChannelStoreTest, ClassInitializeResetsStateAndKeepsSettings) {
    KorvexChannelClass store;
    store.setName(QStringLiteral("Ch0"));
    store.setCSVOutputDir(QStringLiteral("/alerts"));
    store.setCSVDataSize(10);
    store.setUpLimitValDataType(QStringLiteral("Data"));
    store.setNumNmlAvg(5);
    store.setCheckNmlAvg(1);
    store.setText_LogDataSize(QStringLiteral("7"));
    store.setCheck_Log(1);
    store.setUpLimitVal(3.0f);
    store.setCheckUpLimit(true);
    store.setCheckCsv(true);
    store.setDoUseAvg4Alert(true);
    store.setAlertCntUp(2);
    store.setUnit("mA");
    fillData(store, 5);
    store.setScaleData(Cell(9.0));
    store.updateLogDataSize(7);
    store.setLogData("t", "1");
    store.updateDataSize(20);

    store.Class_Initialize();
    EXPECT_EQ(store.getDataSize(), 100);
    EXPECT_EQ(store.getOldestDataNo(), -1);
    EXPECT_FALSE(store.getData(0));
    EXPECT_EQ(store.getAlertCntUp(), -1);
    EXPECT_EQ(store.getUpLimitVal(), 0.0f);
    EXPECT_FALSE(store.getCheckUpLimit());
    EXPECT_FALSE(store.getCheckCsv());
    EXPECT_FALSE(store.getDoUseAvg4Alert());
    EXPECT_EQ(store.getUnit(), QString());
    EXPECT_EQ(store.getLogData_Point(), 0);
    EXPECT_EQ(store.logHighest(), 100);
    // Kept.
    EXPECT_EQ(store.getName(), QStringLiteral("Ch0"));
    EXPECT_EQ(store.getCSVOutputDir(), QStringLiteral("/alerts"));
    EXPECT_EQ(store.getCSVDataSize(), 10);
    EXPECT_EQ(store.getAlertCntUp_MaxLimit(), 5);
    EXPECT_EQ(store.getUpLimitValDataType(), QStringLiteral("Data"));
    EXPECT_EQ(store.getNumNmlAvg(), 5);
    EXPECT_EQ(store.getCheckNmlAvg(), 1);
    EXPECT_EQ(store.getText_LogDataSize(), QStringLiteral("7"));
    EXPECT_EQ(store.getCheck_Log(), 1);
    // The scaled maximum of 9 survives although the data history was emptied.
    EXPECT_EQ(store.getScaleDataMax(), 9.0f);
}

}  // namespace
