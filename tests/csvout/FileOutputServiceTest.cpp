// The output service: blocks handed over are written in order per folder, a failing folder holds
// only its own blocks and is tried again with growing pauses, memory stays bounded, and nothing
// is ever dropped without being counted.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "csvout/CsvFileOutput.h"
#include "csvout/FileOutputService.h"
#include "tests/support/TestOutputService.h"

namespace {

using namespace std::chrono_literals;
using csvout::CsvBlock;
using csvout::FileOutputClient;
using csvout::FileOutputService;

// Hidden files are included so a stray temporary file would change the counts. Only files are
// listed, so subfolders never appear.
QStringList csvFiles(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Short pauses, so a test sees several attempts in well under a second.
csvout::FileOutputOptions quickOptions(const QString& fallback) {
    csvout::FileOutputOptions options;
    options.fallbackFolder = fallback;
    // Pauses start at 20 ms and double up to 80 ms, as the pause test traces.
    options.firstRetry = 20ms;
    options.longestRetry = 80ms;
    return options;
}

class FileOutputServiceTest : public ::testing::Test {
  protected:
    // With create set to false, the path names a folder that does not exist yet and so fails.
    // Creating it later turns it into a healthy folder.
    QString folder(const QString& name, bool create = true) const {
        const QString path = dir.filePath(name);
        if (create) QDir().mkpath(path);
        return path;
    }
    QString fallback() const { return dir.filePath(QStringLiteral("fallback")); }

    QTemporaryDir dir;
};

// FolderGate's writer holds the first write. submit() still returns at once, so the next two
// blocks queue behind it.
TEST_F(FileOutputServiceTest, BlocksOfAFolderAreWrittenInTheOrderTheyCameWithTheUsualNames) {
    const QString logs = folder(QStringLiteral("logs"));
    testsupport::FolderGate gate(logs);
    csvout::FileOutputOptions options = quickOptions(fallback());
    options.writer = gate.writer();
    FileOutputService service(options);
    FileOutputClient client(nullptr, &service);
    QSignalSpy written(&client, &FileOutputClient::written);
    const QString base = QStringLiteral("[2024年05月06日10時00分00秒作成]ログ_データ値_入力0");

    // The first write hangs at the gate; the others queue behind it and the caller goes on.
    client.submit({logs, base, "one\r\n"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.arrivals() > 0; }, 5000));
    client.submit({logs, base, "two\r\n"});
    client.submit({logs, base, "three\r\n"});
    // pending() counts the block held at the gate as well as the two queued ones, and nothing is
    // on disk until the gate opens.
    EXPECT_EQ(client.pending(), 3);
    EXPECT_TRUE(csvFiles(logs).isEmpty());

    gate.open();
    ASSERT_TRUE(service.waitAllWritten(5s));
    EXPECT_EQ(read(logs + "/" + base + ".csv"), "one\r\n");
    EXPECT_EQ(read(logs + "/" + base + " (2).csv"), "two\r\n");
    EXPECT_EQ(read(logs + "/" + base + " (3).csv"), "three\r\n");
    EXPECT_EQ(csvFiles(logs).size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return written.size() == 3; }, 5000));
    // written carries each file's name in the order of writing.
    EXPECT_EQ(written[0][0].toString(), base + ".csv");
    EXPECT_EQ(written[2][0].toString(), base + " (3).csv");
    // The most blocks that waited at the same time was three, the number reached while the gate
    // was shut.
    EXPECT_EQ(service.mostWaitingBlocks(), 3);
}

// Submits to a missing folder and a healthy one are interleaved. The healthy folder's five files
// land while the missing folder's five blocks wait.
TEST_F(FileOutputServiceTest, AFailingFolderHoldsOnlyItsOwnBlocksAndIsWrittenInOrderOnceBack) {
    FileOutputService service(quickOptions(fallback()));
    FileOutputClient client(nullptr, &service);
    QSignalSpy failed(&client, &FileOutputClient::writeFailed);
    QSignalSpy backlog(&client, &FileOutputClient::backlogChanged);
    const QString missing = folder(QStringLiteral("share"), false);
    const QString healthy = folder(QStringLiteral("local"));

    for (int i = 0; i < 5; ++i) {
        client.submit({missing, QStringLiteral("m"), QByteArray::number(i)});
        client.submit({healthy, QStringLiteral("h"), QByteArray::number(i)});
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return csvFiles(healthy).size() == 5; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.backlog().waiting == 5; }, 5000));
    const csvout::OutputBacklog waiting = client.backlog();
    EXPECT_EQ(waiting.folder, missing);
    EXPECT_FALSE(waiting.reason.isEmpty());
    EXPECT_GE(backlog.size(), 1);
    // Tried again and again, but the failure is told once for the block.
    QTest::qWait(200);
    ASSERT_EQ(failed.size(), 1);
    EXPECT_TRUE(
        failed[0][0].toString().startsWith("\"" + missing + "/m.csv\"を出力できませんでした: "))
        << failed[0][0].toString().toStdString();

    ASSERT_TRUE(QDir().mkpath(missing));
    ASSERT_TRUE(service.waitAllWritten(5s));
    const QStringList names = csvFiles(missing);
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(read(missing + "/m.csv"), "0");
    // After the folder appears, the blocks are written in their original order: "m.csv" holds 0
    // and "m (i).csv" holds i - 1, so "m (5).csv" holds 4.
    for (int i = 2; i <= 5; ++i) {
        EXPECT_EQ(read(missing + QStringLiteral("/m (%1).csv").arg(i)), QByteArray::number(i - 1));
    }
    // The backlog returns to its empty state, which keeps only the service's fallback folder.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return client.backlog() ==
                   csvout::OutputBacklog{0, {}, {}, 0, 0, service.fallbackFolder()};
        },
        5000));
    // The note in the status line follows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return backlog.last()[0].value<csvout::OutputBacklog>().waiting == 0; }, 5000));
}

TEST_F(FileOutputServiceTest, PausesBetweenAttemptsDoubleUpToTheLongest) {
    std::mutex mutex;
    std::vector<std::chrono::steady_clock::time_point> attempts;
    csvout::FileOutputOptions options = quickOptions(fallback());
    // The writer runs on the service's side, so timestamps are pushed under a mutex. The first
    // five attempts aim at a non-existent "gone" subfolder and fail, and the sixth succeeds.
    options.writer = [&](const QString& folder, const QString& baseName, const QByteArray& bytes) {
        std::lock_guard lock(mutex);
        attempts.push_back(std::chrono::steady_clock::now());
        if (attempts.size() < 6) {
            return csvout::writeNewCsvFile(folder + QStringLiteral("/gone"), baseName, bytes);
        }
        return csvout::writeNewCsvFile(folder, baseName, bytes);
    };
    FileOutputService service(options);
    FileOutputClient client(nullptr, &service);
    client.submit({folder(QStringLiteral("logs")), QStringLiteral("a"), "x"});
    ASSERT_TRUE(service.waitAllWritten(5s));

    std::lock_guard lock(mutex);
    ASSERT_EQ(attempts.size(), 6u);
    // Never sooner than the pause: 20, 40, 80, then 80 again.
    const std::chrono::milliseconds pauses[] = {20ms, 40ms, 80ms, 80ms, 80ms};
    for (std::size_t i = 0; i < 5; ++i) {
        // Only lower bounds are checked, because a late attempt can only make a pause longer.
        EXPECT_GE(attempts[i + 1] - attempts[i], pauses[i]) << "pause " << i;
    }
}

// Five blocks of 300 bytes make 1500 bytes against a bound of 1000. Moving the two oldest brings
// the total to 900.
TEST_F(FileOutputServiceTest, PastTheBoundTheOldestWaitingBlocksGoToTheFallbackFolder) {
    csvout::FileOutputOptions options = quickOptions(fallback());
    options.maxWaitingBytes = 1000;
    FileOutputService service(options);
    FileOutputClient client(nullptr, &service);
    const QString missing = folder(QStringLiteral("usb/logs"), false);

    for (int i = 0; i < 5; ++i) {
        client.submit({missing, QStringLiteral("b%1").arg(i), QByteArray(300, char('a' + i))});
    }
    // 1500 bytes against a bound of 1000: the two oldest move, unless one is being tried.
    const QString moved = fallback() + "/" + csvout::safeFileNamePart(missing.mid(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.backlog().moved == 2; }, 5000));
    EXPECT_LE(service.waitingBytes(), 1000);
    const QStringList names = csvFiles(moved);
    // If b0 is being tried when the bound is checked, it cannot move, and b1 and b2 move instead.
    EXPECT_TRUE(names == QStringList({"b0.csv", "b1.csv"}) ||
                names == QStringList({"b1.csv", "b2.csv"}))
        << names.join(' ').toStdString();
    for (const QString& name : names) {
        // The digit after 'b' picks the fill byte: b1 must hold 300 bytes of 'b'.
        EXPECT_EQ(read(moved + "/" + name), QByteArray(300, char('a' + name.mid(1, 1).toInt())));
    }
    EXPECT_EQ(client.backlog().lost, 0);
    // Moved blocks no longer count as pending, leaving three of the five.
    EXPECT_EQ(client.pending(), 3);
}

TEST_F(FileOutputServiceTest, ABlockThatCanGoNowhereIsCountedAsLost) {
    // The fallback folder lies below a file: it can never be made.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // The fallback folder's path runs through a regular file, so that folder can never be created.
    csvout::FileOutputOptions options = quickOptions(blocker.fileName() + QStringLiteral("/fb"));
    options.maxWaitingBytes = 100;
    FileOutputService service(options);
    FileOutputClient client(nullptr, &service);
    QSignalSpy finished(&client, &FileOutputClient::finished);
    const QString missing = folder(QStringLiteral("gone"), false);

    client.submit({missing, QStringLiteral("a"), QByteArray(80, 'a')});
    client.submit({missing, QStringLiteral("b"), QByteArray(80, 'b')});
    // Two blocks of 80 bytes make 160 bytes against a bound of 100. The oldest block must leave,
    // cannot go anywhere, and is counted as lost, while the other keeps waiting.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return client.backlog().lost == 1 && client.backlog().waiting == 1; }, 5000));
    EXPECT_EQ(client.backlog().moved, 0);

    client.finish(50ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    const auto report = finished[0][0].value<csvout::FinishReport>();
    EXPECT_EQ(report.moved, 0);
    EXPECT_EQ(report.lost, 1);
    EXPECT_EQ(client.pending(), 0);
}

// The finish ends only this client's work: its two blocks for the missing folder get one more
// attempt and then move, in order, to the fallback folder. Its healthy block is written where it
// belongs.
TEST_F(FileOutputServiceTest, AFinishGivesALastAttemptThenMovesWhatStillWaits) {
    FileOutputService service(quickOptions(fallback()));
    FileOutputClient client(nullptr, &service);
    FileOutputClient other(nullptr, &service);
    QSignalSpy finished(&client, &FileOutputClient::finished);
    QSignalSpy otherFinished(&other, &FileOutputClient::finished);
    const QString missing = folder(QStringLiteral("gone"), false);
    const QString healthy = folder(QStringLiteral("ok"));

    client.submit({missing, QStringLiteral("a"), "1"});
    client.submit({missing, QStringLiteral("a"), "2"});
    client.submit({healthy, QStringLiteral("h"), "3"});
    other.submit({missing, QStringLiteral("o"), "4"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.backlog().waiting == 2; }, 5000));

    client.finish(100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    const auto report = finished[0][0].value<csvout::FinishReport>();
    EXPECT_EQ(report.moved, 2);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.fallbackFolder, fallback());
    const QString moved = fallback() + "/" + csvout::safeFileNamePart(missing.mid(1));
    // " (2)" sorts before ".csv" by character code, so the order of writing is checked through the
    // contents below.
    EXPECT_EQ(csvFiles(moved), QStringList({"a (2).csv", "a.csv"}));
    EXPECT_EQ(read(moved + "/a.csv"), "1");
    EXPECT_EQ(read(moved + "/a (2).csv"), "2");
    EXPECT_EQ(read(healthy + "/h.csv"), "3");
    EXPECT_EQ(client.pending(), 0);
    // Another session's block is not this finish's business.
    EXPECT_EQ(other.pending(), 1);
    EXPECT_TRUE(otherFinished.isEmpty());

    // The program's end takes everything left.
    const csvout::FinishReport left = service.finishAll(50ms);
    EXPECT_EQ(left.moved, 1);
    EXPECT_EQ(read(moved + "/o.csv"), "4");
    EXPECT_EQ(service.waitingBlocks(), 0);
}

// A share that answers slowly is not a failing one: nobody waits long for it, and a finish
// leaves its blocks to be written where they belong.
TEST_F(FileOutputServiceTest, ASlowFolderIsWaitedForBrieflyAndKeepsItsBlocks) {
    const QString share = folder(QStringLiteral("share"));
    testsupport::FolderGate gate(share, 10s);
    csvout::FileOutputOptions options = quickOptions(fallback());
    options.writer = gate.writer();
    FileOutputService service(options);
    FileOutputClient client(nullptr, &service);
    QSignalSpy finished(&client, &FileOutputClient::finished);
    client.submit({share, QStringLiteral("a"), "slow"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.arrivals() > 0; }, 5000));

    // Were the wait to last until the write ends, the gate (opened after 1.5 s) would have let it.
    std::thread opener([&gate] {
        // The gate opens 1.5 s after the start, well inside settle's 10 s.
        std::this_thread::sleep_for(1500ms);
        gate.open();
    });
    // settle reports one block still waiting, so it did not stay until the held write ended.
    EXPECT_EQ(client.settle(10s), 1);
    client.finish(50ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    // The block in flight to a live share is not moved by the finish. Once the gate opens it
    // reaches its own folder, and the fallback folder is never created.
    EXPECT_EQ(finished[0][0].value<csvout::FinishReport>().moved, 0);
    opener.join();
    ASSERT_TRUE(service.waitAllWritten(5s));
    EXPECT_EQ(read(share + "/a.csv"), "slow");
    EXPECT_FALSE(QDir(fallback()).exists());
}

TEST_F(FileOutputServiceTest, AFinishWithNothingWaitingEndsAtOnce) {
    FileOutputService service(quickOptions(fallback()));
    FileOutputClient client(nullptr, &service);
    QSignalSpy finished(&client, &FileOutputClient::finished);
    client.finish(10s);
    // Although the finish allows 10 s, finished must arrive within 1 s when nothing waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 1000));
    EXPECT_EQ(finished[0][0].value<csvout::FinishReport>().moved, 0);
}

TEST_F(FileOutputServiceTest, EachClientHearsOnlyOfItsOwnFiles) {
    FileOutputService service(quickOptions(fallback()));
    FileOutputClient a(nullptr, &service);
    FileOutputClient b(nullptr, &service);
    QSignalSpy writtenA(&a, &FileOutputClient::written);
    QSignalSpy writtenB(&b, &FileOutputClient::written);
    const QString logs = folder(QStringLiteral("logs"));
    a.submit({logs, QStringLiteral("a"), "a"});
    CsvBlock quiet{logs, QStringLiteral("b"), "b"};
    // With announce set to false, no written signal is sent for the block. b therefore hears only
    // "c.csv", although all three files are written.
    quiet.announce = false;
    b.submit(quiet);
    b.submit({logs, QStringLiteral("c"), "c"});
    ASSERT_TRUE(service.waitAllWritten(5s));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return writtenA.size() == 1 && writtenB.size() == 1; }, 5000));
    EXPECT_EQ(writtenA[0][0].toString(), QStringLiteral("a.csv"));
    EXPECT_EQ(writtenB[0][0].toString(), QStringLiteral("c.csv"));
    EXPECT_EQ(csvFiles(logs).size(), 3);
}

TEST_F(FileOutputServiceTest, ServiceGoingAwayPutsWhatWaitsIntoTheFallbackFolder) {
    const QString missing = folder(QStringLiteral("gone"), false);
    {
        FileOutputService service(quickOptions(fallback()));
        FileOutputClient client(nullptr, &service);
        // client is destroyed before service. The service's destructor then moves the waiting
        // block to the fallback folder under its usual name.
        client.submit({missing, QStringLiteral("a"), "kept"});
    }
    const QString moved = fallback() + "/" + csvout::safeFileNamePart(missing.mid(1));
    EXPECT_EQ(read(moved + "/a.csv"), "kept");
}

}  // namespace
