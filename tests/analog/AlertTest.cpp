/*
 * Tests the analog channel alerts. A sample beyond a channel's upper or lower threshold is
 * counted, and with CSV output on, a window of samples around it is written as a CP932 file with
 * CRLF line ends. Each test sets up fresh stores and a temporary output folder, feeds samples one
 * at a time through feed, then checks the alert counters, the files in the folder and the status
 * texts collected in out.statuses. The cases cover the exact file layout, where the alert row
 * falls, strict comparisons, average-based alerts, name clashes, unsafe characters and an
 * unwritable folder.
 */
#include <gtest/gtest.h>

#include "analog/core/ForcedOutput.h"
#include "tests/analog/AnalogTestSupport.h"

namespace {

using analog::AnalogStores;
using analog::Cell;
using analog::KorvexChannelClass;
using analogtest::feed;
using analogtest::OutputFolder;
using analogtest::Sample;
using analogtest::timeOf;

// These are the names the channel reports for the threshold that fired, compared with
// getCSVWhichLimit.
const QString kUpper = QStringLiteral("上限しきい値");
const QString kLower = QStringLiteral("下限しきい値");

// Sets the channel to alert above up on the raw data value and to write a CSV window of
// csvDataSize rows of data values into folder. The lower limit gets only a data type and is not
// switched on.
void alertOnData(KorvexChannelClass& c, const QString& folder, int csvDataSize, float up) {
    c.setUpLimitVal(up);
    c.setUpLimitValDataType(QStringLiteral("Data"));
    c.setLowLimitValDataType(QStringLiteral("Data"));
    c.setCheckUpLimit(true);
    c.setCSVDataSize(csvDataSize);
    c.setCheckCsv(true);
    c.setCsvDataType(0);
    c.setCSVOutputDir(folder);
}

// Sample n of a plain run: value n, time 10:00:00 + n seconds.
Sample plain(int n) {
    return {timeOf(n), std::to_string(n), "", "mA"};
}

TEST(AlertTest, WorkedExampleFileIsByteExact) {
    OutputFolder out;
    AnalogStores stores;
    // With a window of 4 and an upper limit of 1.5, sample 3 (1.6) is the alert. Its window holds
    // two samples before it and needs one more after.
    alertOnData(stores.Ch0, out.path(), 4, 1.5f);
    const Sample samples[] = {{"10:00:01", "1", "10", "mA"},
                              {"10:00:02", "1.2", "12", "mA"},
                              {"10:00:03", "1.6", "16", "mA"},
                              {"10:00:04", "1.4", "14", "mA"}};
    // After three samples the alert has fired, but its window still waits for a later sample, so
    // the counter reads 0 and no file exists yet.
    for (int i = 0; i < 3; ++i) feed(stores, 0, samples[i], false, out.context);
    EXPECT_EQ(stores.Ch0.getAlertCntUp(), 0);
    EXPECT_EQ(stores.Ch0.getCSVWhichLimit(), kUpper);
    EXPECT_TRUE(out.files().isEmpty());

    feed(stores, 0, samples[3], false, out.context);
    // The name ends with the alert sample's time, 10:00:03, not the time of the last sample fed.
    const QString name =
        QStringLiteral("[2024年05月06日10時00分04秒作成]アラート_入力0_10時00分03秒.csv");
    ASSERT_EQ(out.files(), QStringList{name});
    // Nine header lines come before the data rows: title, channel, which threshold, threshold
    // value, the alert as data value and as scaled value, a blank line, the output kind and the
    // column heading.
    EXPECT_EQ(
        OutputFolder::read(out.path(), name),
        analogtest::crlfCp932(QStringLiteral("Korvexデータグラフ化ツール / アラート情報\n"
                                             "Channel:0 ストリーミングデータ・アラート値検出\n"
                                             "入力0が上限しきい値を超えました\n"
                                             "上限しきい値=1.5(データ値)\n"
                                             "アラート値(データ値)=10:00:03,1.6\n"
                                             "アラート値(スケール変換値)=10:00:03,16\n"
                                             "\n"
                                             "出力データ:データ値\n"
                                             "時刻,mA\n"
                                             "10:00:01,1\n"
                                             "10:00:02,1.2\n"
                                             "10:00:03,1.6\n"
                                             "10:00:04,1.4\n")));
    // -1 once the file is written, meaning no window is open.
    EXPECT_EQ(stores.Ch0.getAlertCntUp(), -1);
    EXPECT_EQ(out.statuses,
              QStringList{QLatin1Char('"') + name + QStringLiteral("\"を出力しました")});
}

TEST(AlertTest, AlertRowSitsInTheMiddleOfTheFile) {
    struct Case {
        int csvDataSize;
        int samplesBefore;
        int expectedRows;
        int alertRow;  // 0-based among the data rows
    };
    // Window sizes are 1, 2 and 100. Enough plain samples come first (5 or 120) to fill the part
    // of the window before the alert.
    const Case cases[] = {{1, 5, 1, 0}, {2, 5, 2, 1}, {100, 120, 100, 50}};
    for (const Case& c : cases) {
        OutputFolder out;
        AnalogStores stores;
        // An upper limit of 1e6 keeps the plain values, at most 1000, below it, so only the
        // 5000000 sample alerts.
        alertOnData(stores.Ch0, out.path(), c.csvDataSize, 1e6f);
        int n = 0;
        while (n < c.samplesBefore) feed(stores, 0, plain(++n), false, out.context);
        const int alertSample = ++n;
        feed(stores, 0, {timeOf(alertSample), "5000000", "", "mA"}, false, out.context);
        while (out.files().isEmpty() && n < 1000) feed(stores, 0, plain(++n), false, out.context);
        ASSERT_EQ(out.files().size(), 1) << "size " << c.csvDataSize;
        const QList<QByteArray> rows = OutputFolder::rows(out.path(), out.files()[0], 9);
        ASSERT_EQ(rows.size(), c.expectedRows) << "size " << c.csvDataSize;
        EXPECT_EQ(rows[c.alertRow], QByteArray(timeOf(alertSample).c_str()) + ",5000000\r")
            << "size " << c.csvDataSize;
        // The samples needed after the alert are (size + 1) / 2 - 1: 0 for sizes 1 and 2, and 49
        // for size 100. With the alert at row size / 2, that fills the window, so 50 + 1 + 49 =
        // 100 rows.
        EXPECT_EQ(n - alertSample, (c.csvDataSize + 1) / 2 - 1) << "size " << c.csvDataSize;
    }
}

TEST(AlertTest, ThresholdsCompareStrictly) {
    struct Case {
        const char* name;
        const char* data;
        const char* scaled;
        int expectedAlert;
        QString expectedWhich;
    };
    // Upper 5 on the data value, lower 3 on the scaled value.
    const Case cases[] = {
        {"equal to upper", "5", "4", 0, QString()},
        {"equal to lower", "4", "3", 0, QString()},
        {"above upper", "5.5", "4", 1, kUpper},
        {"below lower", "4", "2.5", 1, kLower},
        {"no scaled value counts as 0", "4", "", 1, kLower},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        AnalogStores stores;
        KorvexChannelClass& ch1 = stores.Ch1;
        ch1.setUpLimitVal(5.0f);
        ch1.setUpLimitValDataType(QStringLiteral("Data"));
        ch1.setCheckUpLimit(true);
        ch1.setLowLimitVal(3.0f);
        ch1.setLowLimitValDataType(QStringLiteral("ScaleData"));
        ch1.setCheckLowLimit(true);
        // Channel 1 with unit V and no CSV output configured, so only the counters are checked.
        feed(stores, 1, {"10:00:00", c.data, c.scaled, "V"}, false, out.context);
        EXPECT_EQ(ch1.getAlert(0), c.expectedAlert) << c.name;
        EXPECT_EQ(ch1.getNumOfAlert(), c.expectedAlert) << c.name;
        // The combined ChAll store reads 2 at index 0 for a channel 1 alert, where a channel 0
        // alert reads 1 in the test below.
        EXPECT_EQ(stores.ChAll.getAlert(0), c.expectedAlert * 2) << c.name;
        EXPECT_EQ(ch1.getCSVWhichLimit(), c.expectedWhich) << c.name;
    }
}

TEST(AlertTest, BothThresholdsAtOnceNameTheLowerAndCountOnce) {
    OutputFolder out;
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 100, 1.0f);
    stores.Ch0.setLowLimitVal(5.0f);
    stores.Ch0.setCheckLowLimit(true);
    // Value 3 is above the upper limit of 1.0 and below the lower limit of 5.0 at the same time.
    feed(stores, 0, plain(3), false, out.context);
    EXPECT_EQ(stores.Ch0.getCSVWhichLimit(), kLower);
    EXPECT_EQ(stores.Ch0.getNumOfAlert(), 1);
    EXPECT_EQ(stores.ChAll.getAlert(0), 1);
    // The window of 100 is still open, so the counter is 0 right after the alert and there is no
    // file yet.
    EXPECT_EQ(stores.Ch0.getAlertCntUp(), 0);
}

TEST(AlertTest, ScaledColumnWithoutScaledValuesHasLoneCommas) {
    OutputFolder out;
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 3, 1e6f);
    // Type 1 writes the scaled column. These samples carry no scaled value, so each row is the
    // time followed by an empty field.
    stores.Ch0.setCsvDataType(1);
    feed(stores, 0, plain(1), false, out.context);
    feed(stores, 0, {timeOf(2), "5000000", "", "mA"}, false, out.context);
    feed(stores, 0, plain(3), false, out.context);
    ASSERT_EQ(out.files().size(), 1);
    const QList<QByteArray> lines = OutputFolder::rows(out.path(), out.files()[0], 0);
    EXPECT_EQ(lines[7], platform::toCp932(QStringLiteral("出力データ:スケール変換値\r")));
    EXPECT_EQ(lines.mid(9), QList<QByteArray>({"10:00:01,\r", "10:00:02,\r", "10:00:03,\r"}));
}

TEST(AlertTest, OneFilePerWindowAndMarkersWithoutFiles) {
    struct Case {
        const char* name;
        bool checkCsv;
        int expectedFiles;
    };
    const Case cases[] = {{"files on", true, 1}, {"files off", false, 0}};
    for (const Case& c : cases) {
        OutputFolder out;
        AnalogStores stores;
        // Alerts come at samples 10 and 20 with a window of 100. The window from sample 10 closes
        // at sample 59, so sample 20 falls inside it and at most one file is written, named after
        // the first alert's time.
        alertOnData(stores.Ch0, out.path(), 100, 1e6f);
        stores.Ch0.setCheckCsv(c.checkCsv);
        for (int n = 1; n <= 70; ++n) {
            const bool alert = n == 10 || n == 20;
            feed(stores, 0, {timeOf(n), alert ? "5000000" : std::to_string(n), "", "mA"}, false,
                 out.context);
        }
        EXPECT_EQ(out.files().size(), c.expectedFiles) << c.name;
        EXPECT_EQ(stores.Ch0.getNumOfAlert(), 2) << c.name;
        // getAlert counts back from the newest sample: after 70 samples, index 50 is sample 20 and
        // index 60 is sample 10.
        EXPECT_EQ(stores.Ch0.getAlert(50), 1) << c.name;  // sample 20
        EXPECT_EQ(stores.Ch0.getAlert(60), 1) << c.name;  // sample 10
        EXPECT_EQ(stores.Ch0.getAlertCntUp(), -1) << c.name;
        if (c.expectedFiles == 1) {
            EXPECT_TRUE(out.files()[0].endsWith(QStringLiteral("_10時00分10秒.csv"))) << c.name;
        }
    }
}

TEST(AlertTest, ForcedOutputWritesAnOpenWindowSoFar) {
    OutputFolder out;
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 100, 1e6f);
    alertOnData(stores.Ch1, out.path(), 100, 1e6f);
    int n = 0;
    while (n < 10) feed(stores, 0, plain(++n), false, out.context);
    feed(stores, 0, {timeOf(++n), "5000000", "", "mA"}, false, out.context);
    for (int k = 0; k < 3; ++k) feed(stores, 0, plain(++n), false, out.context);
    // Three samples after the alert, the window is still open and waiting for 49 samples in all.
    ASSERT_EQ(stores.Ch0.getAlertCntUp(), 3);

    // Forcing output writes the open window as it stands: 10 samples before the alert, the alert
    // and 3 after, 14 rows after the 9 header lines.
    const platform::Status status = analog::ForcedOutputCSVFileUnderConstruction(
        stores, QStringLiteral("Alert"), false, out.context);
    EXPECT_TRUE(status.ok());
    ASSERT_EQ(out.files().size(), 1);  // Ch1 had no open window
    const QList<QByteArray> lines = OutputFolder::rows(out.path(), out.files()[0], 0);
    EXPECT_EQ(lines[4],
              platform::toCp932(QStringLiteral("アラート値(データ値)=10:00:11,5000000\r")));
    EXPECT_EQ(lines.size(), 9 + 14);
    EXPECT_EQ(lines.last(), QByteArray("10:00:14,14\r"));
    EXPECT_EQ(stores.Ch0.getAlertCntUp(), -1);
}

TEST(AlertTest, AverageAlertsCountInAveragesAndNameTheAverage) {
    OutputFolder out;
    AnalogStores stores;
    KorvexChannelClass& ch0 = stores.Ch0;
    // The alert fires above 0.5 on a simple average of 10 samples. Every raw value is 1, so each
    // completed average of 1 alerts, and with a window of 1 each one writes a file at once: one
    // file after 10 samples, two after 20, still two at 25.
    alertOnData(ch0, out.path(), 1, 0.5f);
    ch0.setDoUseAvg4Alert(true);
    ch0.setCheckNmlAvg(1);
    ch0.setNumNmlAvg(10);
    for (int n = 1; n <= 25; ++n) {
        feed(stores, 0, {timeOf(n), "1", "", "mA"}, false, out.context);
        ASSERT_EQ(out.files().size(), static_cast<qsizetype>(n / 10)) << n;
    }
    EXPECT_EQ(ch0.getNumOfAlert4NmlAvg(), 2);
    // Raw-value alerts stay at 0; only the average alerts are counted.
    EXPECT_EQ(ch0.getNumOfAlert(), 0);
    const QList<QByteArray> lines = OutputFolder::rows(out.path(), out.files()[0], 0);
    EXPECT_EQ(lines[3], platform::toCp932(QStringLiteral("上限しきい値=0.5(単純平均データ値)\r")));
    // The average's alert carries the time of the sample that completed it, 10:00:10.
    EXPECT_EQ(lines[4],
              platform::toCp932(QStringLiteral("アラート値(単純平均データ値)=10:00:10,1\r")));
    EXPECT_EQ(lines[7], platform::toCp932(QStringLiteral("出力データ:単純平均データ値\r")));
}

TEST(AlertTest, TwoFilesInOneSecondAreKeptApart) {
    OutputFolder out;
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 1, 1.0f);
    // With a window of 1 and an upper limit of 1.0, both samples alert and each writes its own
    // file within the same second. The second file gets " (2)" before the extension.
    feed(stores, 0, {"10:00:03", "2", "", "mA"}, false, out.context);
    feed(stores, 0, {"10:00:03", "3", "", "mA"}, false, out.context);
    const QString base =
        QStringLiteral("[2024年05月06日10時00分04秒作成]アラート_入力0_10時00分03秒");
    ASSERT_EQ(out.files(), QStringList({base + QStringLiteral(" (2).csv"), base + ".csv"}));
    EXPECT_EQ(OutputFolder::rows(out.path(), base + ".csv", 9), QList<QByteArray>{"10:00:03,2\r"});
    EXPECT_EQ(OutputFolder::rows(out.path(), base + " (2).csv", 9),
              QList<QByteArray>{"10:00:03,3\r"});
    EXPECT_EQ(out.statuses.last(),
              QLatin1Char('"') + base + QStringLiteral(" (2).csv\"を出力しました"));
}

TEST(AlertTest, AFileAlreadyThereIsNeverOverwritten) {
    OutputFolder out;
    const QString base =
        QStringLiteral("[2024年05月06日10時00分04秒作成]アラート_入力0_10時00分02秒");
    // A file already holding the name the alert would get is left untouched, and the new file
    // takes the " (2)" name.
    QFile existing(out.path() + QLatin1Char('/') + base + ".csv");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 1, 1.0f);
    feed(stores, 0, plain(2), false, out.context);
    EXPECT_EQ(OutputFolder::read(out.path(), base + ".csv"), QByteArray("keep"));
    EXPECT_EQ(OutputFolder::rows(out.path(), base + " (2).csv", 9),
              QList<QByteArray>{"10:00:02,2\r"});
}

TEST(AlertTest, TimeTextIsMadeSafeForTheFileName) {
    OutputFolder out;
    AnalogStores stores;
    alertOnData(stores.Ch0, out.path(), 1, 1.0f);
    // The colons still become the hour and minute marks, while '/', '*' and '?' each become '_',
    // so "../1:2*:3?" gives ".._1時2_分3_秒".
    feed(stores, 0, {"../1:2*:3?", "2", "", "mA"}, false, out.context);
    ASSERT_EQ(out.files(),
              QStringList{QStringLiteral(
                  "[2024年05月06日10時00分04秒作成]アラート_入力0_.._1時2_分3_秒.csv")});
}

TEST(AlertTest, UnwritableFolderIsReportedAndTheWindowCloses) {
    OutputFolder out;
    // A plain file stands where a folder on the output path would have to be, so the alerts folder
    // beneath it cannot be made or written.
    QFile blocker(out.path() + QStringLiteral("/not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = blocker.fileName() + QStringLiteral("/alerts");
    AnalogStores stores;
    alertOnData(stores.Ch0, folder, 1, 1.0f);
    feed(stores, 0, plain(2), false, out.context);
    // The failed write still closes the window.
    EXPECT_EQ(stores.Ch0.getAlertCntUp(), -1);
    ASSERT_EQ(out.statuses.size(), 1);
    const QString expectedStart = QLatin1Char('"') + folder +
                                  QStringLiteral(
                                      "/[2024年05月06日10時00分04秒作成]アラート_入力0_"
                                      "10時00分02秒.csv\"を出力できませんでした: ");
    EXPECT_TRUE(out.statuses[0].startsWith(expectedStart)) << out.statuses[0].toStdString();
    EXPECT_GT(out.statuses[0].size(), expectedStart.size());  // the reason follows

    // Later alerts are written once the folder is there.
    stores.Ch0.setCSVOutputDir(out.path());
    // Sample 3 alerts again, and its file lands in the now usable folder; the .csv filter leaves
    // out the blocker file.
    feed(stores, 0, plain(3), false, out.context);
    EXPECT_EQ(out.files().filter(QStringLiteral(".csv")).size(), 1);
}

}  // namespace
