// Files written by the monitor windows' own writers open in the CSV window with the right
// kind, channel, title and alert point.
#include "counter/core/CTChannelClass.h"
#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterDataLog.h"
#include "tests/analog/AnalogTestSupport.h"
#include "tests/counter/CounterTestSupport.h"
#include "tests/csvview/CsvWindowFixture.h"

namespace {

using analogtest::feed;

// Fixture for tests that let a monitor's writer fill a fresh output folder and then load the
// result into the shared CSV window. The expected chart title is built from the written file's own
// name, which the test cannot know beforehand.
class CsvRoundTrip : public csvtest::CsvWindowFixture {
  protected:
    // Reads the one file in a folder through the button (path without ".csv").
    QString readOnlyFileIn(const QString& folder) {
        // The writer picks the file name, so the folder is listed instead. A count other than one
        // fails the test and prints the names found. An empty folder returns an empty name without
        // reading anything.
        const QStringList names = testsupport::OutputFolder::files(folder);
        EXPECT_EQ(names.size(), 1) << names.join(", ").toStdString();
        if (names.isEmpty()) return {};
        // The path goes in without its last four characters, the ".csv", which is the form the
        // read button takes.
        readTyped(QDir(folder).filePath(names.first()).chopped(4));
        return names.first().chopped(4);
    }
    // Builds the title the window sets: the file name padded by two spaces on each side, so
    // "alert" gives "  alert  ".
    QString title(const QString& name) { return "  " + name + "  "; }
};

TEST_F(CsvRoundTrip, AnalogAlertFilesOfBothChannels) {
    struct Case {
        int channel;
        bool scaled;
        QColor alertColor;
    };
    // Channel 0 writes data values. Channel 1 writes scale-converted values, with its limit set on
    // that scale (15 against 1.5). This carries both the channel number and the value type through
    // the file, and each channel has its own alert marker colour.
    for (const Case& c :
         {Case{0, false, QColor(100, 0, 255)}, Case{1, true, QColor(127, 76, 114)}}) {
        analogtest::OutputFolder out;
        analog::AnalogStores stores;
        analog::KorvexChannelClass& ch = stores.channel(c.channel);
        ch.setUpLimitVal(c.scaled ? 15.0f : 1.5f);
        ch.setUpLimitValDataType(c.scaled ? QStringLiteral("ScaleData") : QStringLiteral("Data"));
        ch.setLowLimitValDataType(QStringLiteral("Data"));
        ch.setCheckUpLimit(true);
        ch.setCSVDataSize(4);
        ch.setCheckCsv(true);
        ch.setCsvDataType(c.scaled ? 1 : 0);
        ch.setCSVOutputDir(out.path());
        const analogtest::Sample samples[] = {{"10:00:01", "1", "10", "mA"},
                                              {"10:00:02", "1.2", "12", "mA"},
                                              {"10:00:03", "1.6", "16", "mA"},
                                              {"10:00:04", "1.4", "14", "mA"}};
        // The third sample (1.6, or 16 scaled) is the first above the upper limit, so it is the
        // alert point. The four samples fill the CSV size of 4.
        for (const auto& s : samples) feed(stores, c.channel, s, false, out.context);

        const QString name = readOnlyFileIn(out.path());
        ASSERT_TRUE(chart().isVisible()) << c.channel;
        EXPECT_TRUE(window().alertDescriptor().getIsAlertCSVFile());
        EXPECT_EQ(window().fileRecord().channel, c.channel);
        EXPECT_EQ(chart().chartTitle(), title(name));
        EXPECT_EQ(labels(), QStringList({"10:00:01", "10:00:02", "10:00:03", "10:00:04"}));
        // Column 0 holds the written values and column 1 the alert point, which is set only on row
        // 2. Row 3 (1.4) is below the limit and stays NaN, meaning no marker.
        EXPECT_EQ(chart().cell(2, 0), c.scaled ? 16.0 : 1.6);
        EXPECT_EQ(chart().cell(2, 1), c.scaled ? 16.0 : 1.6) << c.channel;
        EXPECT_TRUE(std::isnan(chart().cell(3, 1)));
        // The value series' legend names the channel, so "入力0" or "入力1".
        EXPECT_EQ(chart().seriesStyle(0).legendText, QStringLiteral("入力%1").arg(c.channel));
        EXPECT_EQ(chart().seriesStyle(1).markerFill, c.alertColor);
    }
}

TEST_F(CsvRoundTrip, AnalogDataLogFile) {
    analogtest::OutputFolder out;
    analog::AnalogStores stores;
    analog::KorvexChannelClass& ch = stores.Ch1;
    // Only data values are logged, not scale values. The log size is set both as text and through
    // updateLogDataSize.
    ch.setCheck_Log(1);
    ch.setCheck_LogDataType_Data(1);
    ch.setCheck_LogDataType_ScaleData(0);
    ch.setText_LogDataSize(QStringLiteral("3"));
    ch.setText_LogOutputDir_Data(out.path());
    ch.updateLogDataSize(3);
    feed(stores, 1, {"09:15:00", "0.5", "5", "V"}, true, out.context);
    feed(stores, 1, {"09:15:01", "0.75", "7.5", "V"}, true, out.context);
    feed(stores, 1, {"09:15:02", "1", "10", "V"}, true, out.context);

    const QString name = readOnlyFileIn(out.path());
    ASSERT_TRUE(chart().isVisible());
    EXPECT_FALSE(window().alertDescriptor().getIsAlertCSVFile());
    EXPECT_EQ(window().fileRecord().channel, 1);
    // A data log has no alert column, so the chart has a single column. The unit from the file's
    // header line becomes the value-axis title.
    EXPECT_EQ(chart().columnCount(), 1);
    EXPECT_EQ(chart().chartTitle(), title(name));
    EXPECT_EQ(chart().axisTitle(platform::ChartView::Axis::Primary), QStringLiteral("V"));
    EXPECT_EQ(labels(), QStringList({"09:15:00", "09:15:01", "09:15:02"}));
    // Row 1 shows 0.75, the data value rather than the scale value 7.5, because only the data type
    // was switched on.
    EXPECT_EQ(chart().cell(1, 0), 0.75);
    EXPECT_EQ(chart().seriesStyle(0).markerFill, QColor(0, 0, 255));
}

TEST_F(CsvRoundTrip, CounterResultsFileKeepsLargeResultsWhole) {
    countertest::OutputFolder out;
    counter::CTChannelClass channel;
    channel.setLogData_OutputDir_CountVal(out.path() + "/");
    channel.updateLogDataSize(2);
    // The expected cells below are the products of the first two arguments: 2147483647 × 2 =
    // 4294967294, beyond a 32-bit int, and 5 × 3 = 15. The reader must therefore keep the large
    // result whole.
    ASSERT_TRUE(channel.setLogData(2147483647, 2, "15/01/31(Sat)08:45:10"));
    ASSERT_TRUE(channel.setLogData(5, 3, "15/01/31(Sat)08:45:20"));
    ASSERT_TRUE(counter::writeResultsLog(channel, 1, out.context).ok());

    const QString name = readOnlyFileIn(out.path());
    ASSERT_TRUE(chart().isVisible());
    EXPECT_EQ(window().fileRecord().channel, 1);
    EXPECT_FALSE(window().fileRecord().resultsWithTarget);
    EXPECT_EQ(chart().chartTitle(), title(name));
    EXPECT_EQ(chart().axisTitle(platform::ChartView::Axis::Primary), QStringLiteral("実績"));
    EXPECT_EQ(labels(), QStringList({"15/01/31(Sat)08:45:10", "15/01/31(Sat)08:45:20"}));
    EXPECT_EQ(chart().cell(0, 0), 4294967294.0);
    EXPECT_EQ(chart().cell(1, 0), 15.0);
}

TEST_F(CsvRoundTrip, CounterResultsWithTargetFile) {
    countertest::OutputFolder out;
    counter::CTTargetSettingCls targets;
    // A target of 0 at 08:30 and one of 20 at 08:50 give one row per minute from 08:30 through
    // 08:50, which is 20 minutes plus the first row, hence rowCount 21. The target of 20 lands on
    // row 20.
    targets.setTargetSetting(0, 8, 30, 0);
    targets.setTargetSetting(0, 8, 50, 20);
    counter::CTChartWithTarget day;
    counter::Initialize_MSChartWithTargetSetting(day, targets, 0);
    // The first argument is the row. So 690 goes on row 15 (08:45), and a result beyond the 32-bit
    // range goes on row 17.
    day.setActualResults(15, "15/01/31(Sat)08:45:10", 690);
    day.setActualResults(17, "15/01/31(Sat)08:47:30", 4294967294LL);
    ASSERT_TRUE(counter::writeResultsWithTargetLog(day, 0, out.path(), out.context).ok());

    const QString name = readOnlyFileIn(out.path());
    ASSERT_TRUE(chart().isVisible());
    EXPECT_TRUE(window().fileRecord().resultsWithTarget);
    EXPECT_EQ(window().fileRecord().channel, 0);
    EXPECT_EQ(window().fileRecord().rowCount, 21);
    EXPECT_EQ(chart().chartTitle(), title(name));
    ASSERT_EQ(chart().columnCount(), 4);
    EXPECT_EQ(chart().rowLabel(0), QStringLiteral("2015/01/31 08:30"));
    EXPECT_EQ(chart().rowLabel(15), QStringLiteral("2015/01/31 08:45"));
    EXPECT_EQ(chart().cell(15, 0), 690.0);
    EXPECT_EQ(chart().cell(17, 0), 4294967294.0);
    EXPECT_EQ(chart().cell(20, 1), 20.0);
    EXPECT_EQ(chart().legendEntryText(1), QStringLiteral("入力0の目標値  "));
}

}  // namespace
