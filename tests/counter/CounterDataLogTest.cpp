/*
 * Checks writeResultsLog, which turns the samples buffered in a channel by setLogData into one CSV
 * file in the channel's results folder. The file name carries a creation stamp and the input
 * number. Each test fills the buffer and writes it, then compares the folder listing, the file
 * text against a fixture and the status lines collected by the output context. The cases cover
 * coefficient products, values past 32 bits, an empty buffer, a folder that does not exist and two
 * files made in the same second.
 */
#include <gtest/gtest.h>

#include "counter/core/CounterDataLog.h"
#include "tests/counter/CounterTestSupport.h"

namespace {

using counter::CTChannelClass;
using countertest::fixture;
using countertest::OutputFolder;

// Both names share one creation stamp and differ only in the input passed to writeResultsLog, 0 or
// 1.
const QString kName0 = QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績_入力0.csv");
const QString kName1 = QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績_入力1.csv");

TEST(CounterResultsLogTest, RowsKeepTheUnitStampAndMultiplyEachCountByItsCoefficient) {
    OutputFolder out;
    CTChannelClass channel;
    channel.setLogData_OutputDir_CountVal(out.sub(QStringLiteral("実績")));
    channel.updateLogDataSize(3);
    // These are samples 4 to 6 of the seven-sample pipeline test, hence the file2 fixture: 349 ×
    // 2, 350 × 3 and 351 × 3, each row keeping its own unit stamp.
    ASSERT_TRUE(channel.setLogData(349, 2, "15/01/31(Sat)08:45:40"));
    ASSERT_TRUE(channel.setLogData(350, 3, "15/01/31(Sat)08:45:50"));
    ASSERT_TRUE(channel.setLogData(351, 3, "15/01/31(Sat)08:46:00"));

    ASSERT_TRUE(counter::writeResultsLog(channel, 0, out.context).ok());
    const QString folder = channel.getLogData_OutputDir_CountVal();
    ASSERT_EQ(OutputFolder::files(folder), QStringList{kName0});
    EXPECT_EQ(OutputFolder::read(folder, kName0), fixture("results_size3_file2.csv"));
    // Writing empties the buffer, so the next sample starts again at slot 0.
    EXPECT_EQ(channel.getLogData_Top(), 0);
    EXPECT_EQ(out.statuses, QStringList{"\"" + kName0 + "\"を出力しました"});
}

TEST(CounterResultsLogTest, ResultsBeyond32BitsAreWrittenWhole) {
    OutputFolder out;
    CTChannelClass channel;
    channel.setLogData_OutputDir_CountVal(out.path());
    channel.updateLogDataSize(5);
    // 2147483647 × 2 = 4294967294 and -2147483648 × 2 = -4294967296, both outside 32 bits.
    ASSERT_TRUE(channel.setLogData(2147483647, 2, "15/01/31(Sat)08:45:10"));
    ASSERT_TRUE(channel.setLogData(-2147483647 - 1, 2, "15/01/31(Sat)08:45:20"));
    ASSERT_TRUE(counter::writeResultsLog(channel, 1, out.context).ok());
    EXPECT_EQ(OutputFolder::read(out.path(), kName1), fixture("results_input1_64bit.csv"));
}

TEST(CounterResultsLogTest, NothingWaitingWritesNothing) {
    OutputFolder out;
    CTChannelClass channel;
    channel.setLogData_OutputDir_CountVal(out.path());
    // With nothing buffered, the write still reports success but makes no file and no status line.
    ASSERT_TRUE(counter::writeResultsLog(channel, 0, out.context).ok());
    EXPECT_TRUE(OutputFolder::files(out.path()).isEmpty());
    EXPECT_TRUE(out.statuses.isEmpty());
}

TEST(CounterResultsLogTest, AFailedFileIsReportedAndTheBufferStillEmpties) {
    OutputFolder out;
    CTChannelClass channel;
    // This subfolder is never created, so opening the file fails.
    const QString missing = out.path() + QStringLiteral("/missing/");
    channel.setLogData_OutputDir_CountVal(missing);
    channel.updateLogDataSize(1);
    ASSERT_TRUE(channel.setLogData(1, 1, "15/01/31(Sat)08:45:10"));
    ASSERT_TRUE(channel.setLogData(2, 1, "15/01/31(Sat)08:45:20"));
    const platform::Status status = counter::writeResultsLog(channel, 0, out.context);
    ASSERT_FALSE(status.ok());
    // Top returns to 0 even though the file was not written.
    EXPECT_EQ(channel.getLogData_Top(), 0);
    ASSERT_EQ(out.statuses.size(), 1);
    // The status gives the full path, then the reason after the colon.
    EXPECT_TRUE(out.statuses[0].startsWith("\"" + missing + kName0 + "\"を出力できませんでした: "))
        << out.statuses[0].toStdString();
    // The next block goes on from an empty buffer.
    EXPECT_TRUE(channel.setLogData(3, 1, "15/01/31(Sat)08:45:30"));
}

TEST(CounterResultsLogTest, TwoFilesInOneSecondKeepBoth) {
    OutputFolder out;
    CTChannelClass channel;
    channel.setLogData_OutputDir_CountVal(out.path());
    channel.updateLogDataSize(1);
    // With a buffer of 1, each pass writes one file, and both passes get the same creation stamp.
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(channel.setLogData(k, 1, "15/01/31(Sat)08:45:10"));
        ASSERT_TRUE(counter::writeResultsLog(channel, 0, out.context).ok());
    }
    // The second file gets " (2)" before the extension rather than overwriting the first.
    const QString second =
        QString(kName0).replace(QStringLiteral(".csv"), QStringLiteral(" (2).csv"));
    EXPECT_EQ(OutputFolder::files(out.path()), QStringList({second, kName0}));
}

}  // namespace
