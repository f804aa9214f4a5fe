// A counter unit through a whole working day without a window: the web-control sequence starts
// the simulated unit's tasks, the command session cuts its stream (written 7 bytes at a time)
// at "]]", and every frame runs through the frame processing with results logging on and the
// day's results-with-target log chosen; the targets come from a prepared settings file. The
// unit's clock runs five minutes a frame pair, so a day passes in a few seconds.
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterForcedOutput.h"
#include "counter/core/CounterFramePipeline.h"
#include "counter/core/TargetSettingFile.h"
#include "counter/session/CounterReception.h"
#include "link/CommandSession.h"
#include "link/UnitWebControl.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/CounterDayScenario.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

// The web-control host receives callbacks meant for a window; the test ignores all of them and
// only uses the sequence's result.
struct Session final : unitlink::UnitWebControlHost {
    void setLog(const QString&) override {}
    void abortConnect() override {}
    void abortDisconnect() override {}
    void bringWindowToFront() override {}
    void showUnitName(const QString&) override {}
};

using namespace e2etest;

// Runs once per DayCase in kCases, and the run is named after the case.
class CounterDayEndToEndTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(CounterDayEndToEndTest, LogsOfAWholeDayAreByteExactAndNoFrameIsLost) {
    const DayCase& day = GetParam();
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    const QString section = counter::counterSection(address);
    const QString ini = settings::iniFilePath();
    // The simulated unit is started on the same port through dayUnitArguments, so the web control
    // reaches it only if this key is written first.
    ASSERT_TRUE(settings::writePrivateProfileString("NETWORK", "UnitWebPort",
                                                    QString::number(kWebPort), ini));
    const DayFolders dirs = makeDayFolders(folders.root());
    for (int c = 0; c < 2; ++c) {
        // The target lists must be in the ini file before readINIFILE_TargetSetting reads them
        // back below.
        ASSERT_TRUE(writeDayTargets(section, day, c, dirs.target[c]));
    }

    // Both inputs send one frame per sample, so DayShift expects 2 × 111 = 222 frames.
    const int frames = 2 * day.samplesPerInput;
    testsupport::UnitSimProcess sim;
    // start returns an empty string on success; any other text is the reason it failed, and the
    // assertion prints it.
    ASSERT_EQ(sim.start(dayUnitArguments(day, address)), "");

    testsupport::ScriptedPrompt prompt;
    // The scripted prompt answers a single login; the password the control keeps is then handed to
    // the command session.
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    Session host;
    unitlink::UnitWebControl control(unitlink::UnitWebControl::Kind::Counter, host, prompt);
    ASSERT_TRUE(QCoro::waitFor(control.runConnectSequence(address))) << sim.output().toStdString();

    auto stores = std::make_unique<counter::CounterStores>();
    ASSERT_TRUE(counter::readINIFILE_TargetSetting(stores->targets, section));
    for (int c = 0; c < 2; ++c) {
        counter::Initialize_MSChartWithTargetSetting(stores->chart(c), stores->targets, c);
        counter::CTChannelClass& channel = stores->channel(c);
        // The history size is above both cases' sample counts (111 and 51); the newest-first check
        // at the end reads every sample back from it.
        channel.updateDataSize(500);
        channel.setLoggingSetting_CheckLog(1);
        // With 100 rows per file, DayShift's 111 samples give one full results file per input, and
        // the remaining 11 rows are written by the forced output.
        channel.setLoggingSetting_CSVDataSize(kLogRows);
        channel.setLogData_OutputDir_CountVal(dirs.results[c]);
        channel.updateLogDataSize(kLogRows);
    }
    // Confirms that the read-back settings carry the folder that writeDayTargets stored for input
    // 1.
    ASSERT_EQ(stores->targets.getDatalog_output_dir(1), dirs.target[1]);

    // The clock that names files stands still: later files of an input take " (2)".
    csvout::OutputContext context;
    // The file-naming clock stands still, so every file shares one stamp and an input's later
    // results files get " (2)", " (3)" and so on.
    context.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); };
    QStringList statuses;
    context.status = [&statuses](const QString& text) { statuses << text; };
    counter::CounterReceptionCounts counts;
    unitlink::CommandSessionHooks hooks;
    // The session calls this handler with each piece of the stream cut at "]]". Processed and bad
    // frames are summed so that the wait below can stop once every frame is accounted for.
    hooks.chunkHandler = [&](QByteArrayView text) {
        const auto got = counter::parseCounterStream(*stores, text, true, context);
        counts.processed += got.processed;
        counts.bad += got.bad;
    };
    unitlink::CommandSession session("]]", hooks);
    session.setSectionIP(address);
    session.setRootPassword(control.RootPassword());
    ASSERT_TRUE(session.openCommandSession(address).ok());

    // Events are pumped for at most 30 s. On timeout the loop simply ends, and the count check
    // reports the shortfall along with the simulator's output.
    QDeadlineTimer deadline(30000);
    while (counts.processed + counts.bad < frames && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(counts.processed, frames) << sim.output().toStdString();
    EXPECT_EQ(counts.bad, 0);
    EXPECT_TRUE(sim.waitFor("session login ok")) << sim.output().toStdString();

    // The connection is closed first so that no frame arrives after the forced output. The forced
    // output then writes the partly filled results files and the results-with-target log.
    ASSERT_TRUE(QCoro::waitFor(control.runDisconnectSequence(address)));
    session.closeCommandSession();
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(*stores, "Datalog", true, context).ok());
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(*stores, "ResultsWithTarget", true, context)
            .ok());

    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        // Every frame of the input is in the history, newest first.
        const std::vector<UnitSample> samples = unitSamples(day, c);
        // The history is newest first: with 51 samples the oldest ID is 50, and getTimeStamp(0)
        // must equal samples[50].
        ASSERT_EQ(stores->channel(c).getOldestDataID(), day.samplesPerInput - 1);
        for (int i = 0; i < day.samplesPerInput; ++i) {
            ASSERT_EQ(
                stores->channel(c).getTimeStamp(i),
                samples[static_cast<std::size_t>(day.samplesPerInput - 1 - i)].stamp.toStdString())
                << i;
        }

        expectDayFiles(day, c, dirs.results[c], dirs.target[c]);
    }
    // All status lines are joined and searched for that phrase; on failure every status line is
    // printed.
    EXPECT_FALSE(statuses.join('\n').contains("できませんでした"))
        << statuses.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Days, CounterDayEndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
