#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/support/TestOutputService.h"

namespace faulttest {

// The analog unit's stream for the output fault tests: lines that name no channel first, so the
// unit can be held before its first sample, then input 0 only. Sample i (from 0) carries the
// data value 10 × (i mod 100) and the unit's time i seconds after midnight.
QString sampleTime(int i);
int sampleValue(int i);

// The creation stamp of every file: the window's clock stands still.
const QDateTime kOutputClock(QDate(2024, 5, 6), QTime(10, 0, 30));
QString stamped(const QString& baseName);

// The data-log files ("データ値") of samples [0, samples), `rows` rows each, the last one what
// is left.
std::vector<QByteArray> dataLogBlocks(int samples, int rows);
QString dataLogBaseName();

// Alerts above kAlertLimit (the value 990, sample i with i mod 100 = 99), each file holding the
// kAlertSamples samples around it; the alert of sample i and its file's name.
constexpr int kAlertLimit = 985;
constexpr int kAlertSamples = 5;
QByteArray alertFile(int i);
QString alertFileName(int i);

// The files of a folder whose names are `baseName` numbered in the order they were written
// (".csv", " (2).csv", …), read in that order. Any other entry, hidden ones included, or a gap
// in the numbers fails the test.
std::vector<QByteArray> numberedFiles(const QString& folder, const QString& baseName);

class AnalogStreamFixture : public analogtest::AnalogWindowFixture {
  public:
    ~AnalogStreamFixture();

    // The output service the window will use: short pauses between attempts, and `writer` in
    // place of the file system when given. Before connectHeld.
    void useOutputService(csvout::BlockWriter writer = {});
    csvout::FileOutputService& output() { return quick_->service; }

    // Starts the unit with a stream of `samples` samples at `rate` a second, opens the window
    // (its clock standing at kOutputClock), connects and holds the unit before its first sample.
    ::testing::AssertionResult connectHeld(int samples, int rate);
    // Lets the held unit go on.
    ::testing::AssertionResult resume();
    // Lets it go on until the window has at least `count` samples (all of them at most).
    ::testing::AssertionResult runUntil(quint64 count);
    // Holds the unit; the samples the window has then.
    quint64 hold();

    void alertInput0(const QString& folder);

    quint16 controlPort = 0;
    int streamSamples = 0;
    // A gate the test may give the service's writer; it outlives the service.
    std::unique_ptr<testsupport::FolderGate> gate;

  private:
    std::unique_ptr<testsupport::QuickOutputService> quick_;
};

}  // namespace faulttest
