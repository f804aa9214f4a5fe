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
#include "counter/session/CounterReception.h"
#include "counter/core/TargetSettingFile.h"
#include "link/CommandSession.h"
#include "link/UnitWebControl.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/DataLogFiles.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

constexpr int kWebPort = 18081;
constexpr int kStepMinutes = 5;
constexpr int kLogRows = 100;

struct TargetRow {
    const char* time;
    int value;
};

struct DayCase {
    const char* name;
    QDateTime unitClock;  // the stamp of the first frame pair, five minutes before the start
    const char* startTime;
    std::vector<TargetRow> targets[2];
    int samplesPerInput;  // from five minutes before the start to five minutes after the end
};

const DayCase kCases[] = {
    {"DayShift",
     QDateTime(QDate(2015, 1, 31), QTime(8, 25)),
     "08:30",
     {{{"12:00", 300}, {"17:30", 900}}, {{"12:00", 600}, {"17:30", 1800}}},
     111},
    {"NightShiftAcrossMidnight",
     QDateTime(QDate(2015, 1, 31), QTime(21, 55)),
     "22:00",
     {{{"23:30", 100}, {"02:00", 400}}, {{"23:30", 200}, {"02:00", 800}}},
     51},
};

// Test names and messages show the case's name, not its bytes.
void PrintTo(const DayCase& day, std::ostream* os) {
    *os << day.name;
}

struct Session final : unitlink::UnitWebControlHost {
    void setLog(const QString&) override {}
    void abortConnect() override {}
    void abortDisconnect() override {}
    void bringWindowToFront() override {}
    void showUnitName(const QString&) override {}
};

// What the unit sends for input c, sample n (from 1): the running total of (n mod 5) + 1 + c,
// coefficient c + 1, stamped five minutes a sample from the case's clock.
struct UnitSample {
    QByteArray stamp;
    std::int64_t results;
    QDateTime time;
};
std::vector<UnitSample> unitSamples(const DayCase& day, int input) {
    std::vector<UnitSample> samples;
    std::int64_t total = 0;
    for (int n = 1; n <= day.samplesPerInput; ++n) {
        total += n % 5 + 1 + input;
        const QDateTime time = day.unitClock.addSecs(60LL * kStepMinutes * (n - 1));
        samples.push_back({QLocale::c().toString(time, "yy/MM/dd(ddd)HH:mm:ss").toLatin1(),
                           total * (input + 1), time});
    }
    return samples;
}

using e2etest::dataLogFile;

// The results files of an input: kLogRows samples each, the rest written at the disconnect.
std::vector<QByteArray> expectedResultsLogs(const DayCase& day, int input) {
    std::vector<QByteArray> files;
    QStringList rows;
    for (const UnitSample& s : unitSamples(day, input)) {
        rows << QString::fromLatin1(s.stamp) + ',' + QString::number(s.results);
        if (rows.size() == kLogRows)
            files.push_back(dataLogFile(input, "実績", "実績", std::exchange(rows, {})));
    }
    if (!rows.isEmpty()) files.push_back(dataLogFile(input, "実績", "実績", rows));
    return files;
}

// One row per charted minute (every sample from the start time to the end time) and per target.
QByteArray expectedTargetLog(const DayCase& day, int input) {
    const QTime start = QTime::fromString(day.startTime, "HH:mm");
    std::map<QDateTime, std::pair<QString, QString>> rows;  // time -> results, target
    const QDateTime dayStart(day.unitClock.date(), start);
    rows[dayStart].second = "0";
    QDateTime end;
    for (const TargetRow& t : day.targets[input]) {
        QDateTime at(dayStart.date(), QTime::fromString(t.time, "HH:mm"));
        if (at < dayStart) at = at.addDays(1);
        rows[at].second = QString::number(t.value);
        end = at;
    }
    for (const UnitSample& s : unitSamples(day, input)) {
        if (s.time >= dayStart && s.time <= end) rows[s.time].first = QString::number(s.results);
    }
    QStringList lines;
    for (const auto& [time, cells] : rows) {
        lines << time.toString("yyyy/MM/dd HH:mm") + ',' + cells.first + ',' + cells.second;
    }
    return dataLogFile(input, "実績と目標値", "実績,目標値", lines);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CounterDayEndToEndTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(CounterDayEndToEndTest, LogsOfAWholeDayAreByteExactAndNoFrameIsLost) {
    const DayCase& day = GetParam();
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    const QString section = counter::counterSection(address);
    const QString ini = settings::iniFilePath();
    ASSERT_TRUE(settings::writePrivateProfileString("NETWORK", "UnitWebPort",
                                                    QString::number(kWebPort), ini));
    QString resultsDir[2];
    QString targetDir[2];
    for (int c = 0; c < 2; ++c) {
        const QString ch = QString::number(c);
        resultsDir[c] = folders.root() + "/results" + ch + "/";
        targetDir[c] = folders.root() + "/target" + ch + "/";
        QDir().mkpath(resultsDir[c]);
        QDir().mkpath(targetDir[c]);
        const auto put = [&](const QString& key, const QString& value) {
            ASSERT_TRUE(settings::writePrivateProfileString(section, key, value, ini));
        };
        put("Ch(" + ch + ")_ListView_StartTime", day.startTime);
        int row = 2;
        for (const TargetRow& t : day.targets[c]) {
            put("Ch(" + ch + ")_ListView_Time(" + QString::number(row) + ")", t.time);
            put("Ch(" + ch + ")_ListView_TargetValue(" + QString::number(row) + ")",
                QString::number(t.value));
            ++row;
        }
        put("Ch(" + ch + ")_Check_TargetDatalog", "1");
        put("Ch(" + ch + ")_Text_TargetDatalogOutput", targetDir[c]);
    }

    const int frames = 2 * day.samplesPerInput;
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(sim.start({"--counter", address, "--web-port", QString::number(kWebPort), "--chunk",
                         "7", "--rate", "40", "--clock", day.unitClock.toString(Qt::ISODate),
                         "--clock-step", QString::number(60 * kStepMinutes), "--period", "60",
                         "--first-input", "1", "--count", QString::number(frames)}),
              "");

    testsupport::ScriptedPrompt prompt;
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    Session host;
    unitlink::UnitWebControl control(unitlink::UnitWebControl::Kind::Counter, host, prompt);
    ASSERT_TRUE(QCoro::waitFor(control.runConnectSequence(address))) << sim.output().toStdString();

    auto stores = std::make_unique<counter::CounterStores>();
    ASSERT_TRUE(counter::readINIFILE_TargetSetting(stores->targets, section));
    for (int c = 0; c < 2; ++c) {
        counter::Initialize_MSChartWithTargetSetting(stores->chart(c), stores->targets, c);
        counter::CTChannelClass& channel = stores->channel(c);
        channel.updateDataSize(500);
        channel.setLoggingSetting_CheckLog(1);
        channel.setLoggingSetting_CSVDataSize(kLogRows);
        channel.setLogData_OutputDir_CountVal(resultsDir[c]);
        channel.updateLogDataSize(kLogRows);
    }
    ASSERT_EQ(stores->targets.getDatalog_output_dir(1), targetDir[1]);

    // The clock that names files stands still: later files of an input take " (2)".
    csvout::OutputContext context;
    context.clock = [] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); };
    QStringList statuses;
    context.status = [&statuses](const QString& text) { statuses << text; };
    counter::CounterReceptionCounts counts;
    unitlink::CommandSessionHooks hooks;
    hooks.chunkHandler = [&](QByteArrayView text) {
        const auto got = counter::parseCounterStream(*stores, text, true, context);
        counts.processed += got.processed;
        counts.bad += got.bad;
    };
    unitlink::CommandSession session(prompt, "]]", hooks);
    session.setSectionIP(address);
    session.setRootPassword(control.RootPassword());
    ASSERT_TRUE(session.openCommandSession(address).ok());

    QDeadlineTimer deadline(30000);
    while (counts.processed + counts.bad < frames && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(counts.processed, frames) << sim.output().toStdString();
    EXPECT_EQ(counts.bad, 0);
    EXPECT_TRUE(sim.waitFor("session login ok")) << sim.output().toStdString();

    ASSERT_TRUE(QCoro::waitFor(control.runDisconnectSequence(address)));
    session.closeCommandSession();
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(*stores, "Datalog", true, context).ok());
    EXPECT_TRUE(
        counter::ForcedOutputCSVFileUnderConstruction(*stores, "ResultsWithTarget", true, context)
            .ok());

    const QString stamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const QString ch = QString::number(c);
        // Every frame of the input is in the history, newest first.
        const std::vector<UnitSample> samples = unitSamples(day, c);
        ASSERT_EQ(stores->channel(c).getOldestDataID(), day.samplesPerInput - 1);
        for (int i = 0; i < day.samplesPerInput; ++i) {
            ASSERT_EQ(
                stores->channel(c).getTimeStamp(i),
                samples[static_cast<std::size_t>(day.samplesPerInput - 1 - i)].stamp.toStdString())
                << i;
        }

        const std::vector<QByteArray> expected = expectedResultsLogs(day, c);
        const QStringList files = QDir(resultsDir[c]).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(files.size(), static_cast<qsizetype>(expected.size()));
        for (std::size_t f = 0; f < expected.size(); ++f) {
            const QString name = stamp + "ログ_実績_入力" + ch +
                                 (f == 0 ? QString() : QStringLiteral(" (%1)").arg(f + 1)) + ".csv";
            EXPECT_EQ(read(resultsDir[c] + name), expected[f]) << name.toStdString();
        }

        const QString targetName = stamp + "ログ_実績と目標値_入力" + ch + ".csv";
        EXPECT_EQ(QDir(targetDir[c]).entryList(QDir::Files | QDir::Hidden),
                  QStringList{targetName});
        EXPECT_EQ(read(targetDir[c] + targetName), expectedTargetLog(day, c));
    }
    EXPECT_FALSE(statuses.join('\n').contains("できませんでした"))
        << statuses.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Days, CounterDayEndToEndTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DayCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
