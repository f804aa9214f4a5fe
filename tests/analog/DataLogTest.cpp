/*
 * Drives samples through the pipeline into a channel's data log and checks the CSV files it
 * writes. The tests cover names, byte-exact content, when a block is full, numbering within one
 * second, forced output of partial blocks on stop, and failure reporting. Each test sets a store's
 * log switches, folders and rows per file, then feeds samples with feed while logging. Files are
 * listed and read under an OutputFolder whose context fixes the creation time used in file names
 * and collects status messages.
 */
#include <gtest/gtest.h>

#include "analog/core/ForcedOutput.h"
#include "tests/analog/AnalogTestSupport.h"

namespace {

using analog::AnalogStores;
using analog::KorvexChannelClass;
using analogtest::feed;
using analogtest::OutputFolder;
using analogtest::timeOf;

// One folder per log type; the block and moving averages both write to the two average folders.
struct LogFolders {
    QString data;
    QString scaleData;
    QString avgData;
    QString avgScaleData;
};

// Separate subfolders let each test tell which log type wrote a file.
LogFolders makeFolders(const OutputFolder& out) {
    return {out.sub(QStringLiteral("data")), out.sub(QStringLiteral("scale")),
            out.sub(QStringLiteral("avg")), out.sub(QStringLiteral("avgscale"))};
}

// Logging as the logging dialog hands it to a store when logging starts.
// The dialog rounds the typed size text once and hands both over.
void startLogging(KorvexChannelClass& c, const LogFolders& folders, int rowsPerFile,
                  bool data = true, bool scaleData = false, const QString& sizeText = {}) {
    c.setCheck_Log(1);
    c.setCheck_LogDataType_Data(data ? 1 : 0);
    c.setCheck_LogDataType_ScaleData(scaleData ? 1 : 0);
    c.setText_LogDataSize(sizeText.isEmpty() ? QString::number(rowsPerFile) : sizeText);
    c.setText_LogOutputDir_Data(folders.data);
    c.setText_LogOutputDir_ScaleData(folders.scaleData);
    c.setText_LogOutputDir_AvgData(folders.avgData);
    c.setText_LogOutputDir_AvgScaleData(folders.avgScaleData);
    // updateLogDataSize sets how many rows fill a block; the size text above is stored as typed.
    c.updateLogDataSize(rowsPerFile);
}

TEST(DataLogTest, WorkedExampleFileIsByteExact) {
    OutputFolder out;
    // The creation time in the file name comes from the context's now, not from the sample times.
    out.now = QDateTime(QDate(2024, 5, 6), QTime(9, 15, 2));
    const LogFolders folders = makeFolders(out);
    AnalogStores stores;
    startLogging(stores.Ch1, folders, 3);
    feed(stores, 1, {"09:15:00", "0.5", "5", "V"}, true, out.context);
    feed(stores, 1, {"09:15:01", "0.75", "7.5", "V"}, true, out.context);
    // Two of three rows, so no file yet.
    EXPECT_TRUE(OutputFolder::files(folders.data).isEmpty());
    feed(stores, 1, {"09:15:02", "1", "10", "V"}, true, out.context);

    // The name is built from the creation time, the log type and the channel number.
    const QString name = QStringLiteral("[2024年05月06日09時15分02秒作成]ログ_データ値_入力1.csv");
    ASSERT_EQ(OutputFolder::files(folders.data), QStringList{name});
    EXPECT_EQ(
        OutputFolder::read(folders.data, name),
        analogtest::crlfCp932(QStringLiteral("Korvexデータグラフ化ツール / データログ情報\n"
                                             "Channel:1 ストリーミングデータ・データログ出力\n"
                                             "入力1のデータログを出力しました\n"
                                             "\n"
                                             "出力データ:データ値\n"
                                             "時刻,V\n"
                                             "09:15:00,0.5\n"
                                             "09:15:01,0.75\n"
                                             "09:15:02,1\n")));
    // Writing empties the block, so the next row starts a new file.
    EXPECT_EQ(stores.Ch1.getLogData_Point(), 0);
    EXPECT_EQ(out.statuses,
              QStringList{QLatin1Char('"') + name + QStringLiteral("\"を出力しました")});
}

TEST(DataLogTest, BlocksAreWrittenWhenFull) {
    struct Case {
        const char* name;
        int rowsPerFile;
        int nmlAvg;  // 0: no averaging
        int samples;
        int dataFiles;
        int avgFiles;
        const char* sizeText = "";  // as typed, when not the plain number
        bool dataSwitch = true;
        bool avgSwitch = false;
    };
    // Files = samples / rows per file, rounded down: 10 / 5 = 2 and 9 / 5 = 1. With averaging over
    // 10 samples, 50 samples give 5 averages, exactly one average file of 5 rows. Typed 10.6
    // rounds to 11, so 22 samples give 2 files.
    const Case cases[] = {
        {"one row per file", 1, 0, 3, 3, 0},
        {"five rows", 5, 0, 10, 2, 0},
        {"five rows, not yet full", 5, 0, 9, 1, 0},
        // One average per 10 samples, so its files fill 10 times more slowly.
        {"simple average of 10", 5, 10, 50, 10, 1},
        // A typed size that is not a plain integer uses the dialog's rounded number.
        {"typed 10.6", 11, 0, 22, 2, 0, "10.6"},
        {"typed 1e1", 10, 0, 20, 2, 0, "1e1"},
        // Only the average switch ticked: the average is logged, the data values are not.
        {"average switch alone", 5, 10, 50, 0, 1, "", false, true},
    };
    for (const Case& c : cases) {
        OutputFolder out;
        const LogFolders folders = makeFolders(out);
        AnalogStores stores;
        startLogging(stores.Ch0, folders, c.rowsPerFile, c.dataSwitch, false,
                     QString::fromUtf8(c.sizeText));
        stores.Ch0.setCheck_LogDataType_AvgData(c.avgSwitch ? 1 : 0);
        if (c.nmlAvg > 0) {
            stores.Ch0.setCheckNmlAvg(1);
            stores.Ch0.setNumNmlAvg(c.nmlAvg);
        }
        for (int n = 1; n <= c.samples; ++n) {
            feed(stores, 0, {timeOf(n), std::to_string(n), "", "mA"}, true, out.context);
        }
        const QStringList dataFiles = OutputFolder::files(folders.data);
        EXPECT_EQ(dataFiles.size(), c.dataFiles) << c.name;
        EXPECT_EQ(OutputFolder::files(folders.avgData).size(), c.avgFiles) << c.name;
        // Rows are read after the 6 header lines; every written data file holds exactly one full
        // block.
        for (const QString& file : dataFiles) {
            EXPECT_EQ(OutputFolder::rows(folders.data, file, 6).size(), c.rowsPerFile)
                << c.name << " " << file.toStdString();
        }
        EXPECT_TRUE(OutputFolder::files(folders.scaleData).isEmpty()) << c.name;
    }
}

// All three one-row blocks share the creation second, so the second and third files take " (2)"
// and " (3)". In name order these come before the plain name.
TEST(DataLogTest, SameSecondBlocksGetNumberedNames) {
    OutputFolder out;
    const LogFolders folders = makeFolders(out);
    AnalogStores stores;
    startLogging(stores.Ch0, folders, 1);
    for (int n = 1; n <= 3; ++n) {
        feed(stores, 0, {timeOf(n), std::to_string(n), "", "mA"}, true, out.context);
    }
    const QString base = QStringLiteral("[2024年05月06日10時00分04秒作成]ログ_データ値_入力0");
    ASSERT_EQ(OutputFolder::files(folders.data),
              QStringList({base + " (2).csv", base + " (3).csv", base + ".csv"}));
    // Splitting rows on LF leaves the CR of each CRLF ending.
    EXPECT_EQ(OutputFolder::rows(folders.data, base + ".csv", 6),
              QList<QByteArray>{"10:00:01,1\r"});
    EXPECT_EQ(OutputFolder::rows(folders.data, base + " (3).csv", 6),
              QList<QByteArray>{"10:00:03,3\r"});
}

// Ch0 has logging switched off after setup, so only Ch1 fills its data and scaled blocks, 7 of 10
// rows each.
TEST(DataLogTest, StoppingWritesThePartialBlocksOfKindsWithEntries) {
    OutputFolder out;
    const LogFolders folders = makeFolders(out);
    AnalogStores stores;
    startLogging(stores.Ch1, folders, 10, true, true);
    startLogging(stores.Ch0, folders, 10, true, true);
    stores.Ch0.setCheck_Log(0);
    for (int n = 1; n <= 7; ++n) {
        feed(stores, 0, {timeOf(n), "1", "2", "mA"}, true, out.context);
        feed(stores, 1, {timeOf(n), std::to_string(n), "", "V"}, true, out.context);
    }
    EXPECT_TRUE(OutputFolder::files(folders.data).isEmpty());

    // Forced output does nothing while logging is off.
    EXPECT_TRUE(analog::ForcedOutputCSVFileUnderConstruction(stores, QStringLiteral("Datalog"),
                                                             false, out.context)
                    .ok());
    EXPECT_TRUE(out.statuses.isEmpty());

    // With logging on, forced output writes the partial blocks that have entries: one data file
    // and one scaled file for Ch1, no average files, and one status per file.
    EXPECT_TRUE(analog::ForcedOutputCSVFileUnderConstruction(stores, QStringLiteral("Datalog"),
                                                             true, out.context)
                    .ok());
    const QStringList dataFiles = OutputFolder::files(folders.data);
    const QStringList scaleFiles = OutputFolder::files(folders.scaleData);
    ASSERT_EQ(dataFiles.size(), 1);  // Ch0 logs nothing
    ASSERT_EQ(scaleFiles.size(), 1);
    EXPECT_TRUE(dataFiles[0].endsWith(QStringLiteral("ログ_データ値_入力1.csv")));
    EXPECT_EQ(OutputFolder::rows(folders.data, dataFiles[0], 6).size(), 7);
    // An empty scaled text is written as an empty field after the time.
    EXPECT_EQ(OutputFolder::rows(folders.scaleData, scaleFiles[0], 6).last(),
              QByteArray("10:00:07,\r"));
    EXPECT_TRUE(OutputFolder::files(folders.avgData).isEmpty());
    EXPECT_TRUE(OutputFolder::files(folders.avgScaleData).isEmpty());
    EXPECT_EQ(out.statuses.size(), 2);
}

// The failed write is reported with its path and error, and the block is emptied anyway. Once the
// folder exists, the next file holds only rows 3 and 4.
TEST(DataLogTest, UnwritableFolderIsReportedAndLoggingGoesOn) {
    OutputFolder out;
    LogFolders folders = makeFolders(out);
    folders.data = out.path() + QStringLiteral("/missing");
    AnalogStores stores;
    startLogging(stores.Ch0, folders, 2);
    for (int n = 1; n <= 2; ++n) {
        feed(stores, 0, {timeOf(n), std::to_string(n), "", "mA"}, true, out.context);
    }
    ASSERT_EQ(out.statuses.size(), 1);
    EXPECT_TRUE(out.statuses[0].startsWith(
        QLatin1Char('"') + folders.data +
        QStringLiteral(
            "/[2024年05月06日10時00分04秒作成]ログ_データ値_入力0.csv\"を出力できませんでした: ")))
        << out.statuses[0].toStdString();
    EXPECT_EQ(stores.Ch0.getLogData_Point(), 0);

    QDir().mkpath(folders.data);
    for (int n = 3; n <= 4; ++n) {
        feed(stores, 0, {timeOf(n), std::to_string(n), "", "mA"}, true, out.context);
    }
    const QStringList files = OutputFolder::files(folders.data);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(OutputFolder::rows(folders.data, files[0], 6),
              QList<QByteArray>({"10:00:03,3\r", "10:00:04,4\r"}));
}

}  // namespace
