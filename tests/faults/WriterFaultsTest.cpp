// Writers that fail as on a full disk, or die mid-write: every file that carries its final name
// is whole, and the settings file is the old one or the new one, never a mix.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ProfileFile.h"
#include "tests/faults/FaultWriterValues.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// fault_writer as a child process; started and waited for its "ready".
struct Writer {
    QProcess process;

    bool start(const QStringList& arguments) {
        process.start(QStringLiteral(FAULT_WRITER), arguments);
        if (!process.waitForStarted(5000)) return false;
        return QTest::qWaitFor([&] { return output().startsWith("ready\n"); }, 10000);
    }
    QByteArray output() {
        out += process.readAllStandardOutput();
        return out;
    }
    // True once it has ended (it may have ended already).
    bool finish() {
        return process.state() == QProcess::NotRunning || process.waitForFinished(20000);
    }
    void killNow() {
        process.kill();  // SIGKILL: no chance to clean up
        process.waitForFinished(5000);
    }
    QByteArray out;
};

// The file a block of the writer makes when nothing goes wrong.
QByteArray referenceBlock(const QString& folder) {
    QDir().mkpath(folder);
    Writer w;
    if (!w.start({QStringLiteral("datalog"), folder, QStringLiteral("--blocks"), "1"})) return {};
    w.finish();
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files);
    return names.size() == 1 ? readAll(folder + '/' + names[0]) : QByteArray();
}

TEST(WriterFaults, FullDiskIsReportedWithFileAndReasonAndLoggingGoesOnOnceThereIsRoom) {
    QTemporaryDir dir;
    const QByteArray whole = referenceBlock(dir.filePath(QStringLiteral("reference")));
    ASSERT_GT(whole.size(), 16384);
    const QString folder = dir.filePath(QStringLiteral("log"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // Files may not grow past 8 KiB (SIGXFSZ ignored, so writes fail with EFBIG); after three
    // reports the limit is lifted, as when space is freed.
    Writer w;
    ASSERT_TRUE(w.start({QStringLiteral("datalog"), folder, QStringLiteral("--blocks"), "6",
                         QStringLiteral("--fsize"), "8192", QStringLiteral("--lift-after"), "3"}));
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.process.exitCode(), 0);

    const QStringList texts = QString::fromUtf8(w.output()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), 7) << w.out.toStdString();  // "ready", then one per block
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_TRUE(texts[i].startsWith("\"" + folder + '/'));
        EXPECT_TRUE(texts[i].contains(QStringLiteral(".csv\"を出力できませんでした: ")));
        EXPECT_FALSE(texts[i].section(QStringLiteral("できませんでした: "), 1).isEmpty());
    }
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(texts[i].endsWith(QStringLiteral("を出力しました")));

    // Only the blocks written after the space came back, each whole; no torn or temporary file.
    const QStringList left =
        QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left.size(), 3) << left.join(' ').toStdString();
    for (const QString& name : left) {
        EXPECT_TRUE(name.endsWith(QStringLiteral(".csv"))) << name.toStdString();
        EXPECT_TRUE(readAll(folder + '/' + name) == whole) << name.toStdString();
    }
}

TEST(WriterFaults, KilledWhileWritingDataLogsLeavesOnlyWholeFiles) {
    QTemporaryDir dir;
    const QByteArray whole = referenceBlock(dir.filePath(QStringLiteral("reference")));
    ASSERT_FALSE(whole.isEmpty());
    const QString folder = dir.filePath(QStringLiteral("log"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (int round = 0; round < 6; ++round) {
        Writer w;
        ASSERT_TRUE(w.start({QStringLiteral("datalog"), folder}));
        QTest::qWait(QRandomGenerator::global()->bounded(20, 250));
        w.killNow();
    }
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty()) << "the writer never finished a file";
    for (const QString& name : names) {
        EXPECT_TRUE(readAll(folder + '/' + name) == whole) << name.toStdString() << " is torn";
    }
}

TEST(WriterFaults, KilledWhileRewritingSettingsLeavesTheOldOrTheNewFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("INI_FILE.ini"));
    const platform::ProfileFile file(path);
    const QString section = QString::fromLatin1(faults::kSettingsSection);
    const QString key = QString::fromLatin1(faults::kSettingsKey);
    // The user's settings around the key the writer keeps changing.
    ASSERT_TRUE(file.write(QStringLiteral("IP_ADDRESS"), QStringLiteral("Addr1"), "127").ok());
    ASSERT_TRUE(file.write(section, key, faults::settingsValue(0)).ok());
    ASSERT_TRUE(file.write(QStringLiteral("MEMO"), QStringLiteral("Memo_Ch0"), "ライン1").ok());
    const QByteArray oldBytes = readAll(path);
    QByteArray newBytes = oldBytes;
    newBytes.replace(faults::settingsValue(0).toLatin1(), faults::settingsValue(1).toLatin1());

    for (int round = 0; round < 8; ++round) {
        Writer w;
        ASSERT_TRUE(w.start({QStringLiteral("settings"), path}));
        QTest::qWait(QRandomGenerator::global()->bounded(5, 120));
        w.killNow();
        const QByteArray now = readAll(path);
        ASSERT_TRUE(now == oldBytes || now == newBytes)
            << "round " << round << ": " << now.size() << " bytes, neither version";
    }
}

}  // namespace
