/*
 * Drives received counter frames through parsing, the per-input channel stores, the target charts
 * and two logs. One log is the results log of raw samples; the other is the day log of results
 * against targets. Helpers set up the stores as the window does: target points with their chart,
 * results logging with a file size, and the day log's folder. receive then parses a byte stream of
 * "]]"-terminated frames with logging on or off. Tests check what each input keeps, where samples
 * land in the chart, which target is current, when files are written and which frames are skipped.
 */
#include <gtest/gtest.h>

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterForcedOutput.h"
#include "counter/core/CounterFramePipeline.h"
#include "counter/session/CounterReception.h"
#include "link/records/RecordReassembler.h"
#include "tests/counter/CounterTestSupport.h"

namespace {

using counter::CounterStores;
using countertest::fixture;
using countertest::frame;
using countertest::frameText;
using countertest::OutputFolder;

// One target point of an input: a clock time and the target value at that time.
struct Target {
    int hour;
    int minute;
    int value;
};

// Targets of both inputs, the charts set up from them as the window does at load.
void setTargets(CounterStores& stores, int input, std::initializer_list<Target> list) {
    for (const Target& t : list) stores.targets.setTargetSetting(input, t.hour, t.minute, t.value);
    // The chart is built only after every point is set, so it spans from the first point to the
    // last.
    counter::Initialize_MSChartWithTargetSetting(stores.chart(input), stores.targets, input);
}

// Results logging of an input into a folder, `size` samples a file.
void startLogging(CounterStores& stores, int input, const QString& folder, int size) {
    // Results logging needs both the check flag and a buffer of the same size. The channel then
    // writes a file each time `size` samples wait.
    counter::CTChannelClass& c = stores.channel(input);
    c.setLoggingSetting_CheckLog(1);
    c.setLoggingSetting_CSVDataSize(size);
    c.setLogData_OutputDir_CountVal(folder);
    c.updateLogDataSize(size);
}

void targetLogInto(CounterStores& stores, int input, const QString& folder) {
    // Turns on the input's day log of results against targets and sets its folder.
    stores.targets.setDatalog_use_datalog(input, 1);
    stores.targets.setDatalog_output_dir(input, folder);
}

counter::CounterReceptionCounts receive(CounterStores& stores, const QByteArray& text,
                                        const OutputFolder& out, bool isLogging = true) {
    // Returns how many frames were processed and how many were bad.
    return counter::parseCounterStream(stores, text, isLogging, out.context);
}

std::string stampOf(int k) {
    // Seconds past 08:00, ten apart from 08:45:00. For example, k = 1 gives 2710 s, printed
    // 08:45:10, and k = 7 gives 2770 s, printed 08:46:10.
    const int s = 45 * 60 + 10 * k;
    char text[32];
    std::snprintf(text, sizeof text, "15/01/31(Sat)08:%02d:%02d", s / 60, s % 60);
    return text;
}

TEST(CounterFramePipelineTest, WorkedExampleIsStoredAndCharted) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {17, 30, 400}});
    // Fields in order: sequence 12, channel 0, count sum 345, count per 6, coefficient 2, the unit
    // stamp in angle brackets, and sample seconds 60.
    ASSERT_TRUE(counter::processCounterFrame(
        stores, QByteArrayView("x=12,Ch=0,x=345,x=6,x=2,x=<15/01/31(Sat)08:45:10>,x=60"), false,
        out.context));
    const counter::CTChannelClass& ch0 = stores.channel(0);
    EXPECT_EQ(ch0.getSeq(0), 12);
    EXPECT_EQ(ch0.getCountSum(0), 345);
    EXPECT_EQ(ch0.getCountPer(0), 6);
    EXPECT_EQ(ch0.getNumofCoeff(), 2);
    EXPECT_EQ(ch0.getTimeStamp(0), "15/01/31(Sat)08:45:10");
    EXPECT_EQ(stores.SampleSeconds, 60);
    // 345 × 2 = 690 is charted at row 15, the minutes from 08:30 to 08:45.
    EXPECT_EQ(stores.chart(0).getActualResults_Value(15), 690);
    // At 08:45 the current target is the value of the next point, 400 at 17:30.
    EXPECT_EQ(stores.targets.getTargetSetting_Current_Target_Value(0), 400);
}

TEST(CounterFramePipelineTest, ResultsBeyond32BitsAreChartedAndLogged) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 1, {{8, 30, 0}, {17, 30, 400}});
    startLogging(stores, 1, out.path(), 5);
    // Both frames use coefficient 2, so the first charts 2147483647 × 2 = 4294967294 at row 15.
    const auto counts = receive(stores,
                                frame(1, 1, 2147483647, 2, "15/01/31(Sat)08:45:10") +
                                    frame(1, 2, -2147483648LL, 2, "15/01/31(Sat)08:46:20"),
                                out);
    EXPECT_EQ(counts.processed, 2);
    EXPECT_EQ(stores.chart(1).getActualResults_Value(15), 4294967294LL);
    // With 5 samples a file nothing has been written yet; stopping logging writes the two waiting
    // samples.
    ASSERT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(stores, "Datalog", true, out.context).ok());
    // The rows match the direct writer's 64-bit fixture except for the second sample's stamp.
    EXPECT_EQ(OutputFolder::read(out.path(), OutputFolder::files(out.path()).value(0)),
              fixture("results_input1_64bit.csv").replace("08:45:20", "08:46:20"));
}

TEST(CounterFramePipelineTest, SizeThreeWithSevenSamplesGivesFilesOfThreeThreeAndOne) {
    OutputFolder out;
    CounterStores stores;
    startLogging(stores, 0, out.path(), 3);
    QStringList expected;
    for (int k = 1; k <= 7; ++k) {
        // The context clock advances one second per sample, so each file name shows when it was
        // written. That is 17:30:03 after the third sample, 17:30:06 after the sixth, and 17:30:07
        // for the forced write.
        out.now = QDateTime(QDate(2015, 1, 31), QTime(17, 30, k));
        // Counts run from 346 to 352, with coefficient 2 up to the fourth sample and 3 after it.
        receive(stores, frame(0, k, 345 + k, k <= 4 ? 2 : 3, stampOf(k)), out);
        // Every third sample triggers a file, and Top drops back to 0.
        EXPECT_EQ(stores.channel(0).getLogData_Top(), k % 3) << k;
    }
    // Stopping logging writes what waits, and nothing more when nothing waits.
    ASSERT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(stores, "Datalog", true, out.context).ok());
    ASSERT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(stores, "Datalog", true, out.context).ok());
    const QStringList files = OutputFolder::files(out.path());
    ASSERT_EQ(files,
              QStringList({QStringLiteral("[2015年01月31日17時30分03秒作成]ログ_実績_入力0.csv"),
                           QStringLiteral("[2015年01月31日17時30分06秒作成]ログ_実績_入力0.csv"),
                           QStringLiteral("[2015年01月31日17時30分07秒作成]ログ_実績_入力0.csv")}));
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(OutputFolder::read(out.path(), files[f]),
                  fixture(QStringLiteral("results_size3_file%1.csv").arg(f + 1)))
            << f;
    }
    // There is one status per file; the second forced write adds none.
    EXPECT_EQ(out.statuses.size(), 3);
}

TEST(CounterFramePipelineTest, NoResultsLogWhileLoggingIsOffOrNotChosen) {
    OutputFolder out;
    CounterStores stores;
    startLogging(stores, 0, out.path(), 1);
    // Logging is off for this call, so the sample does not reach a results file.
    receive(stores, frame(0, 1, 1, 1, stampOf(1)), out, false);
    receive(stores, frame(1, 1, 1, 1, stampOf(1)), out, true);  // input 1 not chosen
    EXPECT_TRUE(OutputFolder::files(out.path()).isEmpty());
    // A forced write with the flag false, and one naming a kind other than "Datalog", both leave
    // the folder empty.
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(stores, "Datalog", false, out.context).ok());
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(stores, "Other", true, out.context).ok());
    EXPECT_TRUE(OutputFolder::files(out.path()).isEmpty());
}

TEST(CounterFramePipelineTest, TwoFramesInOneMinuteAreBothStoredAndLoggedButChartedOnce) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {17, 30, 400}});
    startLogging(stores, 0, out.path(), 10);
    receive(
        stores,
        frame(0, 1, 10, 1, "15/01/31(Sat)08:45:10") + frame(0, 2, 11, 1, "15/01/31(Sat)08:45:50"),
        out);
    // Both frames are stored and both are logged. The chart keeps only the first sample of minute
    // 08:45, so its value is 10 and its stamp is the first one.
    EXPECT_EQ(stores.channel(0).getOldestDataID(), 1);
    EXPECT_EQ(stores.channel(0).getLogData_Top(), 2);
    EXPECT_EQ(stores.chart(0).getActualResults_Value(15), 10);
    EXPECT_EQ(stores.chart(0).GetLatestResults_Timestamp(), "15/01/31(Sat)08:45:10");
}

TEST(CounterFramePipelineTest, ABadFrameIsSkippedAndTheFramesAfterItAreProcessed) {
    OutputFolder out;
    CounterStores stores;
    // The second frame has a non-numeric count and an unreadable stamp, the third has hour 25, and
    // "junk]]" is a record with no frame. Each counts as bad, and parsing goes on past it.
    const auto counts = receive(
        stores,
        frame(0, 1, 10, 1, stampOf(1)) + "[[x=2,Ch=0,x=oops,x=0,x=1,x=<t(W)1:2:3>,x=60]]" +
            frame(0, 3, 30, 1, "15/01/31(Sat)25:00:00") + "junk]]" + frame(0, 5, 50, 1, stampOf(5)),
        out);
    EXPECT_EQ(counts.processed, 2);
    EXPECT_EQ(counts.bad, 3);
    // The channel keeps samples newest first: seq 5 in slot 0 and seq 1 in slot 1, with
    // OldestDataID giving the slot of the oldest.
    EXPECT_EQ(stores.channel(0).getSeq(0), 5);
    EXPECT_EQ(stores.channel(0).getSeq(1), 1);
    EXPECT_EQ(stores.channel(0).getOldestDataID(), 1);
}

TEST(CounterFramePipelineTest, InputOneFirstIsNotStarvedWhileInputZeroHasNoSample) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {10, 0, 100}, {12, 0, 200}});
    setTargets(stores, 1, {{8, 30, 0}, {9, 0, 50}, {12, 0, 200}});
    // Input 1's 09:15 sample arrives before input 0 has any sample, and it is still stored. Input
    // 0's 09:16 sample then sets the current target of both inputs. Input 0 gets 100, its next
    // point at 10:00, and input 1 gets 200, since 09:16 is past its 09:00 point.
    const auto counts = receive(
        stores,
        frame(1, 1, 10, 1, "15/01/31(Sat)09:15:00") + frame(0, 1, 20, 1, "15/01/31(Sat)09:16:00"),
        out);
    EXPECT_EQ(counts.processed, 2);
    EXPECT_EQ(stores.channel(0).getCountSum(0), 20);
    EXPECT_EQ(stores.channel(1).getCountSum(0), 10);
    EXPECT_EQ(stores.targets.getTargetSetting_Current_Target_Value(0), 100);
    EXPECT_EQ(stores.targets.getTargetSetting_Current_Target_Value(1), 200);
}

TEST(CounterFramePipelineTest, ChannelZerosClockDrivesTheTargetOfBothInputs) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 1, {{8, 30, 0}, {9, 0, 50}, {12, 0, 200}});
    // Input 0's 08:40 sample sets input 1's current target to 50, its 09:00 point. Input 1's own
    // 09:15 sample does not move it to 200.
    receive(stores, frame(0, 1, 20, 1, "15/01/31(Sat)08:40:00"), out);
    receive(stores, frame(1, 1, 10, 1, "15/01/31(Sat)09:15:00"), out);
    EXPECT_EQ(stores.targets.getTargetSetting_Current_Target_Value(1), 50);
}

// The ending day's log is written without the sample that starts the new day, which then is
// the new day's first result.
TEST(CounterFramePipelineTest, ANewDayStartsAfterTheEndingDaysLogIsWritten) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {8, 50, 20}});
    targetLogInto(stores, 0, out.path());
    // The third frame carries a new date. The first two samples (690 at row 15, 700 at row 17) are
    // logged, then the chart starts over with 1 × 2 = 2 at row 1, which is 08:31.
    receive(stores,
            frame(0, 1, 345, 2, "15/01/31(Sat)08:45:10") +
                frame(0, 2, 350, 2, "15/01/31(Sat)08:47:30") +
                frame(0, 3, 1, 2, "15/02/01(Sun)08:31:00"),
            out);
    const QStringList files = OutputFolder::files(out.path());
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(OutputFolder::read(out.path(), files[0]),
              fixture("target_start0830_first084510.csv"));
    const counter::CTChartWithTarget& chart = stores.chart(0);
    EXPECT_EQ(chart.firstActualResultsIndex(), 1);
    EXPECT_EQ(chart.getActualResults_Value(1), 2);
    EXPECT_FALSE(chart.getActualResults_Value(15));
    // The new day is in turn due for its own log.
    EXPECT_TRUE(chart.IsDatalogOutputtable());
}

TEST(CounterFramePipelineTest, TheDaysLogIsDueOnceWhenASamplePassesTheEnd) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {8, 50, 20}});
    targetLogInto(stores, 0, out.path());
    // 08:51 is past the 08:50 end, so the log is written there without the 08:51 and 08:52
    // results, and 08:52 does not write it again.
    receive(stores,
            frame(0, 1, 345, 2, "15/01/31(Sat)08:45:10") +
                frame(0, 2, 350, 2, "15/01/31(Sat)08:47:30") +
                frame(0, 3, 360, 2, "15/01/31(Sat)08:51:00") +
                frame(0, 4, 370, 2, "15/01/31(Sat)08:52:00"),
            out);
    ASSERT_EQ(OutputFolder::files(out.path()).size(), 1);
    EXPECT_EQ(OutputFolder::read(out.path(), OutputFolder::files(out.path())[0]),
              fixture("target_start0830_first084510.csv"));
    // Nothing new since: closing writes nothing more.
    ASSERT_TRUE(counter::ForcedOutputCSVFileUnderConstruction(stores, "ResultsWithTarget", false,
                                                              out.context)
                    .ok());
    EXPECT_EQ(OutputFolder::files(out.path()).size(), 1);
}

TEST(CounterFramePipelineTest, ReconnectingNextMorningStartsANewDay) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {17, 30, 400}});
    // 16:00 is charted at row 450, 7.5 hours after 08:30.
    receive(stores, frame(0, 1, 10, 1, "15/01/31(Sat)16:00:00"), out);
    stores.channel(0).Class_Initialize();  // the disconnect empties the stores
    receive(stores, frame(0, 1, 5, 1, "15/02/01(Sun)08:35:00"), out);
    // The next morning's 08:35 sample starts a new day at row 5 even though the channel was
    // emptied, and row 450 of the day before is cleared.
    EXPECT_EQ(stores.chart(0).firstActualResultsIndex(), 5);
    EXPECT_FALSE(stores.chart(0).getActualResults_Value(450));
}

// Written here and now (no output service): a day log whose folder is missing at the due time
// stays due and is written by the close once the folder is back, with the day's results.
TEST(CounterFramePipelineTest, AFailedDayLogIsReportedAndWrittenWhenTheFolderIsBack) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {8, 50, 20}});
    const QString missing = out.path() + QStringLiteral("/missing/");
    targetLogInto(stores, 0, missing);
    // 08:51 passes the end, and the write into the missing folder fails.
    receive(
        stores,
        frame(0, 1, 345, 2, "15/01/31(Sat)08:45:10") + frame(0, 2, 360, 2, "15/01/31(Sat)08:51:00"),
        out);
    ASSERT_EQ(out.statuses.size(), 1);
    EXPECT_TRUE(out.statuses[0].startsWith("\"" + missing)) << out.statuses[0].toStdString();
    // A failed write leaves the day log due.
    EXPECT_TRUE(stores.chart(0).IsDatalogOutputtable());

    ASSERT_TRUE(QDir().mkpath(missing));
    // Once the folder exists, closing writes the day's log, including the 08:45 row with 690, and
    // clears the due flag.
    EXPECT_TRUE(counter::ForcedOutputCSVFileUnderConstruction(stores, "ResultsWithTarget", false,
                                                              out.context)
                    .ok());
    const QStringList files = OutputFolder::files(missing);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(OutputFolder::read(missing, files[0]).contains("2015/01/31 08:45,690,"));
    EXPECT_FALSE(stores.chart(0).IsDatalogOutputtable());
}

TEST(CounterFramePipelineTest, ClosingWritesTheDaysLogOfInputsThatAskForIt) {
    OutputFolder out;
    CounterStores stores;
    setTargets(stores, 0, {{8, 30, 0}, {8, 50, 20}});
    setTargets(stores, 1, {{8, 30, 0}, {8, 50, 20}});
    targetLogInto(stores, 1, out.path());
    // Input 0 is charted too but asked for no day log, so only input 1's file appears.
    receive(
        stores,
        frame(0, 1, 1, 1, "15/01/31(Sat)08:45:10") + frame(1, 1, 345, 2, "15/01/31(Sat)08:45:10"),
        out);
    ASSERT_TRUE(counter::ForcedOutputCSVFileUnderConstruction(stores, "ResultsWithTarget", false,
                                                              out.context)
                    .ok());
    EXPECT_EQ(
        OutputFolder::files(out.path()),
        QStringList{QStringLiteral("[2015年01月31日17時30分05秒作成]ログ_実績と目標値_入力1.csv")});
    EXPECT_FALSE(stores.chart(1).IsDatalogOutputtable());
}

// Received in chunks of 7 bytes through the session's reassembly, no frame is lost.
TEST(CounterFramePipelineTest, FramesCutByChunksAreAllProcessed) {
    OutputFolder out;
    CounterStores stores;
    // Room for 100 samples, so all 50 stay in the store.
    stores.channel(0).updateDataSize(100);
    // The greeting ends up in front of the first record, and that frame is still processed.
    QByteArray stream = "greeting\r\n";
    // Stamps restart every 30 frames, so later frames carry earlier times than earlier ones; each
    // is still stored.
    for (int k = 1; k <= 50; ++k) stream += frame(0, k, k, 1, stampOf(k % 30));
    unitlink::RecordReassembler reassembler("]]");
    int processed = 0;
    // 7-byte slices, the last one shorter, cut frames and their "]]" at arbitrary points. The
    // reassembler passes on only whole records split at "]]".
    for (qsizetype at = 0; at < stream.size(); at += 7) {
        reassembler.feed(
            QByteArrayView(stream).sliced(at, std::min<qsizetype>(7, stream.size() - at)),
            [&](QByteArrayView whole) {
                processed +=
                    counter::parseCounterStream(stores, whole, false, out.context).processed;
            });
    }
    EXPECT_EQ(processed, 50);
    EXPECT_EQ(stores.channel(0).getOldestDataID(), 49);
    // Newest first: slot i holds sequence 50 − i.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(stores.channel(0).getSeq(i), 50 - i) << i;
}

}  // namespace
