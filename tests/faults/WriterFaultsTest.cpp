// Writers that fail as on a full disk, or die mid-write: every file that carries its final name
// is whole, and the settings file is the old one or the new one, never a mix.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "platform/ProfileFile.h"
#include "tests/e2e/DataLogFiles.h"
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

// Block b (from 0) of the writer's data log, as a file.
QByteArray faultBlock(long long b) {
    QStringList rows;
    for (long long n = b * faults::kRowsPerBlock; n < (b + 1) * faults::kRowsPerBlock; ++n) {
        rows << QString::fromStdString(faults::rowTime(n) + ',' + faults::rowValue(n));
    }
    return e2etest::dataLogFile(0, QStringLiteral("データ値"), QStringLiteral("mA"), rows);
}

// The writer's files are named after its clock, which stands still.
const QString kBaseName = QStringLiteral("[2024年05月06日10時00分00秒作成]ログ_データ値_入力0");
QString fileName(int number) {
    return kBaseName +
           (number == 1 ? QStringLiteral(".csv") : QStringLiteral(" (%1).csv").arg(number));
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A failure text of the writer: the file's path, then a reason.
void expectFailureText(const QString& text, const QString& folder) {
    SCOPED_TRACE(text.toStdString());
    EXPECT_TRUE(text.startsWith("\"" + folder + '/'));
    EXPECT_TRUE(text.contains(QStringLiteral(".csv\"を出力できませんでした: ")));
    EXPECT_FALSE(text.section(QStringLiteral("できませんでした: "), 1).isEmpty());
}

// Files may not grow past 8 KiB (SIGXFSZ ignored, so writes fail with EFBIG) until the limit is
// lifted, as when space is freed.
const QStringList kFullDisk = {QStringLiteral("--fsize"), "8192", QStringLiteral("--lift-after"),
                               "3"};

// Written on the spot, without the output service (as tools do): a block that meets the full
// disk is reported and dropped.
TEST(WriterFaults, FullDiskIsReportedWithFileAndReasonAndLoggingGoesOnOnceThereIsRoom) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // After three reports the limit is lifted.
    ASSERT_GT(faultBlock(0).size(), 2 * 8192);
    Writer w;
    ASSERT_TRUE(
        w.start(QStringList{QStringLiteral("datalog"), folder, QStringLiteral("--blocks"), "6"} +
                kFullDisk));
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.process.exitCode(), 0);

    const QStringList texts = QString::fromUtf8(w.output()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), 7) << w.out.toStdString();  // "ready", then one per block
    for (int i = 1; i <= 3; ++i) expectFailureText(texts[i], folder);
    for (int i = 4; i <= 6; ++i) EXPECT_TRUE(texts[i].endsWith(QStringLiteral("を出力しました")));

    // Only the blocks written after the space came back, each whole; no torn or temporary file.
    EXPECT_EQ(entries(folder).size(), 3) << entries(folder).join(' ').toStdString();
    for (int k = 1; k <= 3; ++k) {
        EXPECT_TRUE(readAll(folder + '/' + fileName(k)) == faultBlock(k + 2)) << k;
    }
}

// Through the output service: the block that meets the full disk is reported once and tried
// again, the blocks behind it wait, and once there is room every block is written, in order.
TEST(WriterFaults, FullDiskThroughTheOutputServiceLosesNoBlockAndKeepsTheirOrder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("log"));
    ASSERT_TRUE(QDir().mkpath(folder));

    // The limit is lifted after three failed attempts.
    ASSERT_GT(faultBlock(0).size(), 2 * 8192);
    Writer w;
    ASSERT_TRUE(w.start(QStringList{QStringLiteral("datalog"), folder, QStringLiteral("--blocks"),
                                    "6", QStringLiteral("--service")} +
                        kFullDisk));
    ASSERT_TRUE(w.finish());
    EXPECT_EQ(w.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.process.exitCode(), 0) << w.process.readAllStandardError().toStdString();

    const QStringList texts = QString::fromUtf8(w.output()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(texts.size(), 8) << w.out.toStdString();  // "ready", one failure, six files
    expectFailureText(texts[1], folder);
    EXPECT_TRUE(texts[1].startsWith("\"" + folder + '/' + fileName(1) + '"'));
    QStringList names;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(texts[k + 1], QStringLiteral("\"%1\"を出力しました").arg(fileName(k)));
        EXPECT_TRUE(readAll(folder + '/' + fileName(k)) == faultBlock(k - 1)) << k;
        names << fileName(k);
    }
    names.sort();
    QStringList left = entries(folder);
    left.sort();
    EXPECT_EQ(left, names);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("-fallback")));
}

// A file under a .csv name is always one whole block; which block it is, its first row tells.
void expectOnlyWholeBlocks(const QString& folder) {
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        const QByteArray bytes = readAll(folder + '/' + name);
        const QByteArray firstRow = bytes.split('\n').value(6).trimmed();
        const long long block = faults::blockOfValue(firstRow.split(',').value(1).toDouble());
        EXPECT_TRUE(bytes == faultBlock(block)) << name.toStdString() << " is torn";
    }
}

TEST(WriterFaults, KilledWhileWritingDataLogsLeavesOnlyWholeFiles) {
    struct Case {
        const char* name;
        QStringList options;
    };
    const Case cases[] = {
        {"written on the spot", {}},
        {"written by the output service's threads", {QStringLiteral("--service")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("log"));
        ASSERT_TRUE(QDir().mkpath(folder));

        for (int round = 0; round < 6; ++round) {
            Writer w;
            ASSERT_TRUE(w.start(QStringList{QStringLiteral("datalog"), folder} + c.options));
            QTest::qWait(QRandomGenerator::global()->bounded(20, 250));
            w.killNow();
        }
        ASSERT_FALSE(QDir(folder).entryList({QStringLiteral("*.csv")}, QDir::Files).isEmpty())
            << "the writer never finished a file";
        expectOnlyWholeBlocks(folder);
        expectOnlyWholeBlocks(folder + QStringLiteral("-fallback"));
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
