/*
 * Builds the expected output of the analog output fault tests and drives the simulated unit that
 * produces it. Every expected file is derived from the sample index alone: sampleTime and
 * sampleValue feed row, which feeds both the data-log blocks and the alert files. numberedFiles
 * reads back what was actually written, in number order, for comparison. The fixture writes a
 * stream file, starts the unit on it, opens the window with a fixed clock, then connects and holds
 * the unit; resume and runUntil let samples flow.
 */
#include "tests/faults/AnalogStreamFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <map>

#include "csvout/CsvFileOutput.h"
#include "platform/Cp932.h"
#include "tests/e2e/DataLogFiles.h"
#include "tests/support/UnitSimControl.h"

namespace faulttest {
namespace {

// Enough lines before the first sample for the test to hold the unit at any machine speed (a
// second at the rates used).
constexpr int kLeadLines = 400;

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened yields empty bytes, so it compares unequal to any expected
    // block instead of failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString row(int i) {
    // For example, row(3661) gives "01:01:01,610".
    return sampleTime(i) + ',' + QString::number(sampleValue(i));
}

}  // namespace

QString sampleTime(int i) {
    return QTime(0, 0).addSecs(i).toString(QStringLiteral("HH:mm:ss"));
}

int sampleValue(int i) {
    // Values repeat every 100 samples, from 0 to 990; only i mod 100 = 99 gives 990, the one value
    // above kAlertLimit.
    return 10 * (i % 100);
}

QString stamped(const QString& baseName) {
    return csvout::creationStamp(kOutputClock) + baseName;
}

QString dataLogBaseName() {
    return stamped(QStringLiteral("ログ_データ値_入力0"));
}

std::vector<QByteArray> dataLogBlocks(int samples, int rows) {
    std::vector<QByteArray> blocks;
    // The last block holds the remainder: 45 samples with 20 rows give blocks of 20, 20 and 5.
    for (int first = 0; first < samples; first += rows) {
        QStringList lines;
        for (int i = first; i < std::min(samples, first + rows); ++i) lines << row(i);
        blocks.push_back(e2etest::dataLogFile(0, QStringLiteral("データ値"), "mA", lines));
    }
    return blocks;
}

QByteArray alertFile(int i) {
    const int value = sampleValue(i);
    QStringList lines = {
        QStringLiteral("Korvexデータグラフ化ツール / アラート情報"),
        QStringLiteral("Channel:0 ストリーミングデータ・アラート値検出"),
        QStringLiteral("入力0が上限しきい値を超えました"),
        QStringLiteral("上限しきい値=%1(データ値)").arg(kAlertLimit),
        QStringLiteral("アラート値(データ値)=") + row(i),
        QStringLiteral("アラート値(スケール変換値)=") + sampleTime(i) + ',' +
            QString::number(value / 100.0),
        QString(),
        QStringLiteral("出力データ:データ値"),
        QStringLiteral("時刻,mA"),
    };
    // kAlertSamples / 2 rows on each side of i, so an odd count such as 5 spans rows i-2 to i+2.
    for (int k = i - kAlertSamples / 2; k <= i + kAlertSamples / 2; ++k) lines << row(k);
    // Lines end in CRLF, the last one included, and the text is encoded as CP932.
    return platform::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString alertFileName(int i) {
    const QStringList hms = sampleTime(i).split(':');
    // For example, i = 99 gives "00:01:39", so the name holds 00時01分39秒.
    return stamped(QStringLiteral("アラート_入力0_%1時%2分%3秒.csv").arg(hms[0], hms[1], hms[2]));
}

std::vector<QByteArray> numberedFiles(const QString& folder, const QString& baseName) {
    const QRegularExpression numbered(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(baseName) + QStringLiteral("(?: \\((\\d+)\\))?\\.csv")));
    std::map<int, QString> byNumber;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch m = numbered.match(name);
        if (!m.hasMatch()) {
            ADD_FAILURE() << "unexpected file " << name.toStdString() << " in "
                          << folder.toStdString();
            continue;
        }
        // An unnumbered name counts as 1, and the map orders entries by number; a second name with
        // the same number replaces the first.
        byNumber[m.hasCaptured(1) ? m.captured(1).toInt() : 1] = name;
    }
    std::vector<QByteArray> files;
    int expected = 1;
    for (const auto& [number, name] : byNumber) {
        // Numbers must run 1, 2, 3 and so on; after a gap the file is still read, so the size
        // check reports it as well.
        if (number != expected++) {
            ADD_FAILURE() << name.toStdString() << " follows a gap in the numbers";
        }
        files.push_back(readFile(folder + '/' + name));
    }
    return files;
}

// --- the fixture

AnalogStreamFixture::~AnalogStreamFixture() {
    // Before the service: the window hands its last blocks over as it goes. A write still held
    // at the gate must not outlive it.
    delete window.data();
    // Opening the gate lets a write blocked in it return before the service it runs in is
    // destroyed.
    if (gate) gate->open();
    quick_.reset();
}

void AnalogStreamFixture::useOutputService(csvout::BlockWriter writer) {
    quick_ = std::make_unique<testsupport::QuickOutputService>(std::move(writer));
}

::testing::AssertionResult AnalogStreamFixture::connectHeld(int samples, int rate) {
    // Kept so that runUntil never waits for more samples than the stream holds.
    streamSamples = samples;
    QStringList lines;
    for (int i = 0; i < kLeadLines; ++i) lines << QStringLiteral("status waiting");
    for (int i = 0; i < samples; ++i) {
        const int value = sampleValue(i);
        // For example, value 990 gives "val(990) (9.90 mA)" and value 50 gives "val(50) (0.50
        // mA)".
        lines << QStringLiteral("ch.0,val(%1) (%2.%3 mA),<%4>")
                     .arg(value)
                     .arg(value / 100)
                     .arg(value % 100, 2, 10, QLatin1Char('0'))
                     .arg(sampleTime(i));
    }
    const QString path = folders.root() + QStringLiteral("/stream.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return ::testing::AssertionFailure() << "no stream file";
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    file.close();

    controlPort = testsupport::freeLoopbackPort();
    if (controlPort == 0) return ::testing::AssertionFailure() << "no free port";
    const QString started =
        startUnit({"--sequence", path, "--count", QString::number(kLeadLines + samples), "--rate",
                   QString::number(rate), "--control-port", QString::number(controlPort)});
    if (!started.isEmpty()) return ::testing::AssertionFailure() << started.toStdString();
    openWindow();
    // Set right after the window opens, so every creation stamp uses kOutputClock.
    window->setOutputClock([] { return kOutputClock; });
    if (!connectToUnit()) return ::testing::AssertionFailure() << log().toStdString();
    // A nonzero count means samples arrived before the hold, which would shift every expected
    // file.
    if (hold() != 0) {
        return ::testing::AssertionFailure() << "the unit was not held before its samples";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AnalogStreamFixture::resume() {
    const QByteArray reply = testsupport::askUnit(controlPort, "start " + address);
    if (reply != "ok\n") return ::testing::AssertionFailure() << reply.toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult AnalogStreamFixture::runUntil(quint64 count) {
    if (auto resumed = resume(); !resumed) return resumed;
    // Caps the target at the stream's length; the wait gives up after 20 seconds.
    count = std::min<quint64>(count, static_cast<quint64>(streamSamples));
    if (!QTest::qWaitFor([&] { return window->receivedSampleCount() >= count; }, 20000)) {
        return ::testing::AssertionFailure()
               << window->receivedSampleCount() << " of " << count << " samples";
    }
    return ::testing::AssertionSuccess();
}

quint64 AnalogStreamFixture::hold() {
    return testsupport::holdUnit(controlPort, address,
                                 [this] { return window->receivedSampleCount(); });
}

void AnalogStreamFixture::alertInput0(const QString& folder) {
    analog::KorvexChannelClass& ch = window->stores().Ch0;
    // The limit is checked against the raw data value, and the folder gets a trailing slash.
    ch.setUpLimitValDataType(QStringLiteral("Data"));
    ch.setUpLimitVal(kAlertLimit);
    ch.setCheckUpLimit(true);
    ch.setCSVDataSize(kAlertSamples);
    ch.setCSVOutputDir(folder + '/');
    ch.setCheckCsv(true);
}

}  // namespace faulttest
