// Folders that are slow, missing or gone when a window writes its files: the window never waits
// for them, what could not be written waits in order until the folder is back, and what still
// waits when the window or the program ends is put into the fallback folder and told once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "csvout/FileOutputService.h"
#include "monitor/OutputReportTexts.h"
#include "settings/IniFileMdl.h"
#include "tests/counter/ui/CounterWindowFixture.h"
#include "tests/e2e/DataLogFiles.h"
#include "tests/faults/AnalogStreamFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TestOutputService.h"
#include "tests/support/UnitSimControl.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLogRows = 20;

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void expectBlocks(const std::vector<QByteArray>& written, const std::vector<QByteArray>& expected) {
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(written[k] == expected[k]) << "file " << k + 1 << ":\n"
                                               << written[k].toStdString();
    }
}

// --- analog

class AnalogOutputFaults : public ::testing::Test, public faulttest::AnalogStreamFixture {};

// A folder whose writes hang: the window goes on receiving and its timers go on firing; once
// the folder answers, every block is written in order, byte for byte as without the hang.
TEST_F(AnalogOutputFaults, ASlowFolderNeverHoldsTheWindowUpAndGetsEveryBlockInOrder) {
    constexpr int kSamples = 400;
    const QString logs = folders.root() + QStringLiteral("/logs");
    ASSERT_TRUE(QDir().mkpath(logs));
    gate = std::make_unique<testsupport::FolderGate>(logs);
    useOutputService(gate->writer());
    ASSERT_TRUE(connectHeld(kSamples, 200));
    logInput0(logs, kLogRows);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();

    ASSERT_TRUE(resume());
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->arrivals() > 0; }, 10000));
    const quint64 atGate = window->receivedSampleCount();
    const int ticksAtGate = ticks;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window->receivedSampleCount() >= atGate + 3 * kLogRows &&
                   ticks >= ticksAtGate + 30;
        },
        4000))
        << window->receivedSampleCount() - atGate << " samples and " << ticks - ticksAtGate
        << " timer ticks while the folder hung";
    EXPECT_TRUE(entries(logs).isEmpty()) << entries(logs).join(' ').toStdString();
    EXPECT_GE(window->outputQueue().pending(), 4);
    EXPECT_EQ(gate->arrivals(), 1) << "a second write went past the hanging one";

    gate->open();
    ASSERT_TRUE(runUntil(kSamples));
    ASSERT_TRUE(disconnectFromUnit()) << log().toStdString();
    ASSERT_TRUE(output().waitAllWritten(5s));
    expectBlocks(faulttest::numberedFiles(logs, faulttest::dataLogBaseName()),
                 faulttest::dataLogBlocks(kSamples, kLogRows));
}

// The program ends while blocks wait for a folder that is not there (the windows go without
// being closed): its end puts them into the fallback folder, same names and bytes, and the
// message it shows names the folder and the count.
TEST_F(AnalogOutputFaults, WhatStillWaitsAtTheProgramsEndGoesToTheFallbackFolder) {
    constexpr int kSamples = 100;
    useOutputService();
    ASSERT_TRUE(connectHeld(kSamples, 200));
    const QString logs = folders.root() + QStringLiteral("/usb/logs");  // never there
    logInput0(logs, kLogRows);
    ASSERT_TRUE(runUntil(kSamples));
    QLabel* backlog = label("Label_OutputBacklog");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return backlog->isVisible() &&
                   backlog->text().startsWith(QStringLiteral("未出力のログ 5件: ") + logs +
                                              QStringLiteral("/: "));
        },
        5000))
        << backlog->text().toStdString();
    delete window.data();

    const csvout::FinishReport report = csvout::FileOutputService::shared().finishAll(100ms);
    EXPECT_EQ(report.moved, 5);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.fallbackFolder, testsupport::fallbackRoot());
    EXPECT_EQ(monitor::finishReportText(report),
              QStringLiteral("出力先に書き込めなかったログ 5件を、次のフォルダに保存しました。\n") +
                  testsupport::fallbackRoot());
    expectBlocks(faulttest::numberedFiles(testsupport::fallbackFolderFor(logs),
                                          faulttest::dataLogBaseName()),
                 faulttest::dataLogBlocks(kSamples, kLogRows));
    EXPECT_FALSE(QFileInfo::exists(logs));
    EXPECT_EQ(output().waitingBlocks(), 0);
}

// --- counter

// A counter unit whose clock starts at 08:40 and steps a minute a frame pair; input 0 logs its
// results in blocks of ten and writes its day's results-with-target log, the day running from
// 09:00 to its one target at 09:30.
class CounterOutputFaults : public ::testing::Test, public countertest::CounterWindowFixture {
  protected:
    static constexpr int kSamplesPerInput = 70;  // 08:40 … 09:49
    static constexpr int kResultsRows = 10;
    static constexpr quint64 kPastDayEnd = 2 * 56;  // frames up to 09:35
    const QDateTime kUnitClock{QDate(2024, 5, 6), QTime(8, 40)};
    const QString kTargetStamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");

    ~CounterOutputFaults() override {
        delete window.data();
        quick_.reset();
    }

    ::testing::AssertionResult connectHeld() {
        quick_ = std::make_unique<testsupport::QuickOutputService>();
        controlPort_ = testsupport::freeLoopbackPort();
        const QString started =
            startUnits({testsupport::UnitSimProcess::addressForCurrentTest()},
                       {"--rate", "50", "--clock", kUnitClock.toString(Qt::ISODate), "--clock-step",
                        "60", "--period", "60", "--count", QString::number(2 * kSamplesPerInput),
                        "--control-port", QString::number(controlPort_)});
        if (!started.isEmpty()) return ::testing::AssertionFailure() << started.toStdString();
        resultsDir = folders.root() + QStringLiteral("/results/");
        targetDir = folders.root() + QStringLiteral("/target/");
        QDir().mkpath(resultsDir);
        QDir().mkpath(targetDir);
        writeTargets(address, "09:00", {{"09:30", 100}});
        const QString section = "(CT)" + address;
        const QString ini = settings::iniFilePath();
        settings::writePrivateProfileString(section, "Ch(0)_Check_TargetDatalog", "1", ini);
        settings::writePrivateProfileString(section, "Ch(0)_Text_TargetDatalogOutput", targetDir,
                                            ini);
        openWindow();
        window->setOutputClock([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); });
        if (!connectToUnit(true)) return ::testing::AssertionFailure() << log().toStdString();
        framesBeforeLogging = hold();
        // Room for a results file before the day's end.
        if (framesBeforeLogging >= 40) {
            return ::testing::AssertionFailure()
                   << framesBeforeLogging << " frames came before the unit was held";
        }
        window->setLoggingSetting_CheckLog(0, 1);
        window->setLoggingSetting_CSVDataSize(0, kResultsRows);
        window->updateLogDataSize(0, kResultsRows);
        window->setLogData_OutputDir_CountVal(0, resultsDir);
        window->setFlag_InLogging(true);
        return ::testing::AssertionSuccess();
    }

    quint64 hold() {
        return testsupport::holdUnit(controlPort_, address,
                                     [this] { return window->receivedFrameCount(); });
    }
    ::testing::AssertionResult runUntil(quint64 frames) {
        const QByteArray reply = testsupport::askUnit(controlPort_, "start " + address);
        if (reply != "ok\n") return ::testing::AssertionFailure() << reply.toStdString();
        frames = std::min<quint64>(frames, 2 * kSamplesPerInput);
        if (!QTest::qWaitFor([&] { return window->receivedFrameCount() >= frames; }, 20000)) {
            return ::testing::AssertionFailure() << window->receivedFrameCount() << " frames";
        }
        return ::testing::AssertionSuccess();
    }

    // Input 0's samples logged by the time the window has `frames` frames (input 0 first).
    int logged(quint64 frames) const {
        return int((frames + 1) / 2) - int((framesBeforeLogging + 1) / 2);
    }
    int resultsBlocksDue(quint64 from, quint64 to) const {
        return logged(to) / kResultsRows - logged(from) / kResultsRows;
    }

    // Every results file of input 0 from the first logged sample on, up to sample `last`.
    std::vector<QByteArray> expectedResultsLogs(int last) const {
        const auto all = e2etest::counterSamples(kUnitClock, 60, last, 0);
        const int first = int((framesBeforeLogging + 1) / 2);
        return e2etest::resultsLogFiles({all.begin() + first, all.end()}, 0, kResultsRows);
    }
    QByteArray expectedTargetLog() const {
        return e2etest::resultsWithTargetLogFile(
            e2etest::counterSamples(kUnitClock, 60, kSamplesPerInput, 0), 0,
            QDateTime(kUnitClock.date(), QTime(9, 0)), {{"09:30", 100}});
    }
    QString resultsBaseName() const { return kTargetStamp + QStringLiteral("ログ_実績_入力0"); }
    QString targetFileName() const {
        return kTargetStamp + QStringLiteral("ログ_実績と目標値_入力0.csv");
    }

    QString resultsDir;
    QString targetDir;
    quint64 framesBeforeLogging = 0;

  private:
    quint16 controlPort_ = 0;
    std::unique_ptr<testsupport::QuickOutputService> quick_;
};

// Both folders go while the day runs and come back after its end: the results files held
// meanwhile are written in order, and the day's file that fell due meanwhile is written once
// the folder is back.
TEST_F(CounterOutputFaults, FoldersGoneOverTheDaysEndGetTheResultsAndTheDaysFileOnceBack) {
    ASSERT_TRUE(connectHeld());
    QLabel* backlog = label("Label_OutputBacklog");
    ASSERT_NE(backlog, nullptr);

    ASSERT_TRUE(runUntil(framesBeforeLogging + 40));
    const quint64 beforeLoss = hold();
    ASSERT_TRUE(csvout::FileOutputService::shared().waitAllWritten(5s));
    const std::vector<QByteArray> resultsBefore =
        faulttest::numberedFiles(resultsDir, resultsBaseName());
    ASSERT_EQ(resultsBefore.size(), std::size_t(logged(beforeLoss) / kResultsRows));
    ASSERT_TRUE(entries(targetDir).isEmpty()) << "the day ended too soon";
    ASSERT_TRUE(QDir(resultsDir).removeRecursively() && QDir(targetDir).removeRecursively());

    ASSERT_TRUE(runUntil(kPastDayEnd));
    const quint64 whileLost = hold();
    const int waiting = resultsBlocksDue(beforeLoss, whileLost) + 1;  // and the day's file
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return backlog->isVisible() &&
                   backlog->text().startsWith(
                       QStringLiteral("未出力のログ %1件: %2: ").arg(waiting).arg(resultsDir));
        },
        5000))
        << backlog->text().toStdString() << ", " << waiting << " files due";
    EXPECT_FALSE(QFileInfo::exists(targetDir));

    ASSERT_TRUE(QDir().mkpath(resultsDir) && QDir().mkpath(targetDir));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backlog->isVisible(); }, 5000))
        << backlog->text().toStdString();
    EXPECT_EQ(entries(targetDir), QStringList{targetFileName()});
    ASSERT_TRUE(runUntil(2 * kSamplesPerInput));
    ASSERT_TRUE(disconnectFromUnit()) << log().toStdString();
    ASSERT_TRUE(csvout::FileOutputService::shared().waitAllWritten(5s));

    std::vector<QByteArray> results = resultsBefore;
    for (QByteArray& file : faulttest::numberedFiles(resultsDir, resultsBaseName())) {
        results.push_back(std::move(file));
    }
    expectBlocks(results, expectedResultsLogs(kSamplesPerInput));
    EXPECT_EQ(entries(targetDir), QStringList{targetFileName()});
    EXPECT_TRUE(readAll(targetDir + targetFileName()) == expectedTargetLog());
    EXPECT_FALSE(QFileInfo::exists(testsupport::fallbackRoot()));
    EXPECT_TRUE(prompt.done());
}

// The window is closed while its folders are gone: the close gives the waiting files a last
// attempt, then puts them into the fallback folder, byte for byte, and says so once.
TEST_F(CounterOutputFaults, ClosedWhileItsFoldersAreGoneItPutsTheFilesIntoTheFallbackFolder) {
    ASSERT_TRUE(connectHeld());
    ASSERT_TRUE(QDir(resultsDir).removeRecursively() && QDir(targetDir).removeRecursively());
    ASSERT_TRUE(runUntil(kPastDayEnd));
    const quint64 received = hold();
    QLabel* backlog = label("Label_OutputBacklog");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return backlog->text().startsWith(
                QStringLiteral("未出力のログ %1件: ").arg(resultsBlocksDue(0, received) + 1));
        },
        5000))
        << backlog->text().toStdString();

    // The close disconnects first, which writes the results still collected.
    const std::vector<QByteArray> results = expectedResultsLogs(int((received + 1) / 2));
    prompt.expectMessage(
        monitor::finishReportText({int(results.size()) + 1, 0, testsupport::fallbackRoot()}),
        monitor::kFinishReportTitle, platform::PromptIcon::Exclamation);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 20000));
    EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();

    expectBlocks(
        faulttest::numberedFiles(testsupport::fallbackFolderFor(resultsDir), resultsBaseName()),
        results);
    const QString movedTarget = testsupport::fallbackFolderFor(targetDir);
    EXPECT_EQ(entries(movedTarget), QStringList{targetFileName()});
    EXPECT_TRUE(readAll(movedTarget + '/' + targetFileName()) == expectedTargetLog());
    EXPECT_FALSE(QFileInfo::exists(resultsDir));
    EXPECT_FALSE(QFileInfo::exists(targetDir));
}

}  // namespace
