// An analog monitor window against a simulated unit that misbehaves, a log folder that goes
// away and a settings file that cannot be used: the window never crashes or freezes, says what
// went wrong, and keeps what it already had.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <map>
#include <memory>
#include <vector>

#include "csvout/CsvFileOutput.h"
#include "settings/IniFileMdl.h"
#include "shell/Form_Start.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/faults/AnalogStreamFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UnitSimControl.h"

#if defined(__SANITIZE_ADDRESS__)
#define FAULTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FAULTS_UNDER_ASAN 1
#endif
#endif

namespace {

using platform::PromptIcon;

const QString kFirstStepFailed =
    QStringLiteral("機器保守設定画面のアクセスに失敗。接続に失敗しました");
constexpr int kLogRows = 20;

// The most memory this process has held so far, in KiB.
long long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QStringList csvFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
}

using testsupport::askUnit;
using testsupport::freeLoopbackPort;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowFaults : public ::testing::Test, public analogtest::AnalogWindowFixture {};

TEST_F(WindowFaults, LineWithoutEndIsDroppedWithinBoundsAndTheLinesAfterItAreProcessed) {
    // Far beyond what a line may hold (kept whole, it would show in the memory used), yet
    // below what the unit queues for a slow reader before it drops samples.
    constexpr qint64 kLongLine = qint64(12) << 20;
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    ASSERT_EQ(startUnit({"--long-line", QString::number(kLongLine), "--rate", "50",
                         "--control-port", QString::number(port)}),
              "");
    openWindow();
    ASSERT_TRUE(connectToUnit()) << log().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->receivedSampleCount() >= 100; }, 10000));
    const long long peakBefore = peakResidentKb();

    ASSERT_EQ(askUnit(port, "long-line " + address), "ok\n");
    ASSERT_TRUE(unit->waitFor("long line of"));
    // The line the long one runs into may go with it; the lines after it all count.
    const quint64 atLongLine = window->receivedSampleCount();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->receivedSampleCount() >= atLongLine + 100; }, 20000))
        << window->receivedSampleCount() - atLongLine << " samples after the long line";
    EXPECT_EQ(window->ConnectState(), 2);
    EXPECT_TRUE(log().isEmpty()) << log().toStdString();
#ifndef FAULTS_UNDER_ASAN  // the sanitizer keeps freed memory in quarantine
    EXPECT_LT(peakResidentKb() - peakBefore, 6 * 1024) << "the long line was kept";
#else
    (void)peakBefore;
#endif
    EXPECT_TRUE(disconnectFromUnit());
}

TEST_F(WindowFaults, PageThatFailsEndsTheSequenceWithItsStepsMessageWithinTheTimeLimit) {
    constexpr int kPageTimeoutMs = 1000;
    for (const char* variant : {"hang", "half-page", "garbage"}) {
        SCOPED_TRACE(variant);
        ASSERT_EQ(startUnit({"--variant", variant}), "");
        openWindow();
        window->setPageTimeoutMs(kPageTimeoutMs);
        QElapsedTimer elapsed;
        elapsed.start();
        button("Command_AutoConnect")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return log() == kFirstStepFailed; }, 15000))
            << log().toStdString();
        // The time limit and some slack for a slow machine; never the 15 s default.
        EXPECT_LT(elapsed.elapsed(), kPageTimeoutMs + 6000);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return window->ConnectState() == 0 && button("Command_AutoConnect")->isEnabled();
            },
            5000));

        // Still usable: the same window connects once the unit behaves.
        unit.reset();
        ASSERT_EQ(startUnit(), "");
        EXPECT_TRUE(connectToUnit()) << log().toStdString();
        EXPECT_TRUE(disconnectFromUnit());
        EXPECT_TRUE(prompt.done());
        delete window.data();
        unit.reset();
    }
}

// --- folders that go away while the window writes into them

class WindowOutputFaults : public ::testing::Test, public faulttest::AnalogStreamFixture {
  protected:
    // Blocks that fall due while the window's sample count goes from `from` to `to`: data-log
    // blocks of kLogRows, and alert files (sample i with i mod 100 = 99, written with the
    // second sample after it).
    static int blocksDue(quint64 from, quint64 to) {
        const auto alerts = [](quint64 n) { return n >= 102 ? int((n - 102) / 100) + 1 : 0; };
        return int(to / kLogRows) - int(from / kLogRows) + alerts(to) - alerts(from);
    }
    static std::map<QString, QByteArray> filesOf(const QString& folder) {
        std::map<QString, QByteArray> files;
        for (const QString& name :
             QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            files[name] = readAll(folder + '/' + name);
        }
        return files;
    }
};

TEST_F(WindowOutputFaults, FoldersDeletedWhileLoggingKeepTheirFilesUntilBackAndLoseNoSample) {
    using namespace std::chrono_literals;
    // Ends in a partial data-log block, outside an alert's samples.
    constexpr int kSamples = 530;
    useOutputService();
    ASSERT_TRUE(connectHeld(kSamples, 200));
    const QString logs = folders.root() + QStringLiteral("/logs");
    const QString alerts = folders.root() + QStringLiteral("/alerts");
    ASSERT_TRUE(QDir().mkpath(logs) && QDir().mkpath(alerts));
    logInput0(logs, kLogRows);
    alertInput0(alerts);
    QLabel* backlog = label("Label_OutputBacklog");
    ASSERT_NE(backlog, nullptr);

    // Written as usual; read now, as they go with their folders.
    ASSERT_TRUE(runUntil(150));
    const quint64 beforeLoss = hold();
    ASSERT_TRUE(output().waitAllWritten(5s));
    const std::vector<QByteArray> logsBefore =
        faulttest::numberedFiles(logs, faulttest::dataLogBaseName());
    std::map<QString, QByteArray> alertFiles = filesOf(alerts);
    ASSERT_EQ(logsBefore.size(), beforeLoss / kLogRows);
    ASSERT_EQ(alertFiles.size(), 1u);
    ASSERT_TRUE(QDir(logs).removeRecursively() && QDir(alerts).removeRecursively());

    // Blocks fall due and cannot be written: the status line names the file, then the folder
    // and how many wait; the window goes on.
    ASSERT_TRUE(runUntil(beforeLoss + 120));
    const quint64 whileLost = hold();
    const int waiting = blocksDue(beforeLoss, whileLost);
    ASSERT_GE(waiting, 6);
    const QString failed = QStringLiteral(".csv\"を出力できませんでした: ");
    EXPECT_TRUE(log().contains(failed)) << log().toStdString();
    EXPECT_TRUE(log().startsWith("\"" + logs + '/') || log().startsWith("\"" + alerts + '/'))
        << log().toStdString();
    const QRegularExpression note(QStringLiteral("^未出力のログ (\\d+)件: (.+?): (.+)$"));
    QRegularExpressionMatch shown;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            shown = note.match(backlog->text());
            return backlog->isVisible() && shown.hasMatch() && shown.captured(1).toInt() == waiting;
        },
        5000))
        << backlog->text().toStdString() << ", " << waiting << " blocks due";
    EXPECT_TRUE(shown.captured(2) == logs + '/' || shown.captured(2) == alerts + '/')
        << shown.captured(2).toStdString();
    EXPECT_EQ(window->ConnectState(), 2);
    EXPECT_TRUE(window->Flg_isLogging());
    // Nothing makes the user's folders on its own.
    EXPECT_FALSE(QFileInfo::exists(logs));
    EXPECT_FALSE(QFileInfo::exists(alerts));

    // Back: what waited is written in order, the note goes, and logging goes on to the end.
    ASSERT_TRUE(QDir().mkpath(logs) && QDir().mkpath(alerts));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backlog->isVisible(); }, 5000))
        << backlog->text().toStdString();
    EXPECT_TRUE(output().waitAllWritten(5s));
    ASSERT_TRUE(runUntil(kSamples));
    ASSERT_TRUE(disconnectFromUnit()) << log().toStdString();
    ASSERT_EQ(window->receivedSampleCount(), quint64(kSamples));
    ASSERT_TRUE(output().waitAllWritten(5s));

    // Every sample once, in order, in whole files: those read before the loss, then the
    // folder's new files.
    std::vector<QByteArray> logFiles = logsBefore;
    for (QByteArray& file : faulttest::numberedFiles(logs, faulttest::dataLogBaseName())) {
        logFiles.push_back(std::move(file));
    }
    const std::vector<QByteArray> expected = faulttest::dataLogBlocks(kSamples, kLogRows);
    ASSERT_EQ(logFiles.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_TRUE(logFiles[k] == expected[k]) << "block " << k << ":\n"
                                                << logFiles[k].toStdString();
    }
    alertFiles.merge(filesOf(alerts));
    QStringList alertNames;
    for (const auto& [name, bytes] : alertFiles) alertNames << name;
    QStringList expectedAlerts;
    for (int i = 99; i + 2 < kSamples; i += 100) {
        expectedAlerts << faulttest::alertFileName(i);
        EXPECT_TRUE(alertFiles[faulttest::alertFileName(i)] == faulttest::alertFile(i))
            << "the alert of sample " << i << ":\n"
            << alertFiles[faulttest::alertFileName(i)].toStdString();
    }
    EXPECT_EQ(alertNames, expectedAlerts);
    EXPECT_FALSE(backlog->isVisible());
    EXPECT_FALSE(QFileInfo::exists(testsupport::fallbackRoot()));
}

TEST_F(WindowFaults, PasswordsTypedOrReadFromTheUnitAreInNoFileTheProgramWrote) {
    const QString rootPassword = QStringLiteral("Rt9xQ-secret-root");
    const QString sessionPassword = QStringLiteral("Ss4kV-secret-session");
    ASSERT_EQ(startUnit({"--root-password", rootPassword, "--session-password", sessionPassword,
                         "--require-login", "--rate", "50"}),
              "");
    openWindow();
    prompt.expectLogin(platform::LoginAnswer{QStringLiteral("root"), rootPassword});
    button("Command_AutoConnect")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectState() == 2 && log().isEmpty(); }, 15000))
        << log().toStdString();
    ASSERT_TRUE(unit->waitFor("session login ok"));

    // Thresholds and logging on, as in a day's work.
    const QString alerts = folders.root() + QStringLiteral("/alerts");
    const QString logs = folders.root() + QStringLiteral("/logs");
    ASSERT_TRUE(QDir().mkpath(alerts) && QDir().mkpath(logs));
    analog::KorvexChannelClass& ch = window->stores().Ch0;
    ch.setUpLimitValDataType(QStringLiteral("Data"));
    ch.setUpLimitVal(500);
    ch.setCheckUpLimit(true);
    ch.setCSVDataSize(5);
    ch.setCSVOutputDir(alerts + '/');
    ch.setCheckCsv(true);
    logInput0(logs, kLogRows);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !csvFiles(alerts).isEmpty() && csvFiles(logs).size() >= 2; }, 20000))
        << log().toStdString();
    ASSERT_TRUE(disconnectFromUnit());
    delete window.data();
    ASSERT_TRUE(prompt.done());

    const QList<QByteArray> secrets = {
        rootPassword.toUtf8(),
        sessionPassword.toUtf8(),
        QByteArray(reinterpret_cast<const char*>(rootPassword.utf16()), rootPassword.size() * 2),
        ("root:" + rootPassword).toUtf8().toBase64(),
    };
    int files = 0;
    QDirIterator it(folders.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++files;
        const QByteArray bytes = readAll(path);
        for (const QByteArray& secret : secrets) {
            EXPECT_FALSE(bytes.contains(secret)) << path.toStdString() << " holds a password";
        }
    }
    EXPECT_GE(files, 4) << "settings, alert and log files were expected";
    EXPECT_TRUE(QFile::exists(settings::iniFilePath()));
}

// The start window names a settings file it cannot use; no window changes that file.
TEST_F(WindowFaults, UnusableSettingsFileIsNamedAndLeftAsItWas) {
    struct Case {
        const char* name;
        bool readOnly;
        QString message;
    };
    const QString path = settings::iniFilePath();
    const Case cases[] = {
        {"read-only", true,
         QStringLiteral("設定ファイルに書き込めません（読み取り専用）: ") + path},
        {"garbage", false, QStringLiteral("設定ファイルが壊れています: ") + path},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        ASSERT_EQ(startUnit(), "");  // also writes the unit's address into the settings
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            QByteArray garbage;
            for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 131 + 7) % 256);
            file.write(garbage);
        }
        const QByteArray before = readAll(path);
        const QFile::Permissions permissionsBefore = QFile::permissions(path);

        prompt.expectMessage(c.message + QStringLiteral("\n設定の変更は保存されません。"),
                             QStringLiteral("設定ファイル"), PromptIcon::Exclamation);
        auto* start = new shell::Form_Start(shell::WindowFactories{}, &prompt);
        start->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return prompt.done(); }, 5000));

        // A window reads, tries to store what it lacks, and works on defaults.
        openWindow();
        trigger("mnuView_UpdateInterval_Index0");
        QTest::qWait(100);
        delete window.data();
        delete start;

        EXPECT_TRUE(readAll(path) == before) << "the settings file was changed";
        EXPECT_EQ(QFile::permissions(path), permissionsBefore);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        unit.reset();
    }
}

}  // namespace
