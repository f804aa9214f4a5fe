// Sixteen analog monitor windows log both inputs and write alert files while their log folders
// turn slow (every write 2 s late) for SECONDS seconds (scripts/bench slow-disk SECONDS), then
// recover. The windows must stay responsive and nothing may be lost:
// - p99_ms: how late a 10 ms timer of the GUI thread fires, 99th percentile, over the slow span;
// - lost: lines the units sent that the windows did not take, plus, per window, input and kind,
//   the difference between the samples taken and the rows in the data-log files, counted once
//   the folders recovered and the windows were closed (a close writes the partial blocks);
// - waiting_max: the most blocks the output service held at once.
// The last line printed is "slowdisk p99_ms=<x> lost=<n> waiting_max=<n> files=<n>".
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "bench/WindowBenchSupport.h"
#include "csvout/FileOutputService.h"

namespace {

using Window = analog::Form_PlotWithIPAddr;
using namespace std::chrono_literals;

constexpr int kWindows = 16;
constexpr int kSamplesPerSecond = 200;  // per window, both inputs together
constexpr int kLogRows = 200;           // a data-log file per input and kind every 2 s
constexpr auto kSlowWrite = 2s;
constexpr int kTickMs = 10;
// The units stream this much longer than the slow span: the windows connect one after the
// other first, and the recovery is watched with samples still coming.
constexpr int kStreamMarginSeconds = 30;
constexpr int kDrainLimitMs = 60000;
constexpr int kCloseLimitMs = 60000;
constexpr int kDataLogHeaderLines = 6;

double slowSeconds = 20;

struct Result {
    double p99Ms = 0;
    long long lost = 0;
    int waitingMax = 0;
    int files = 0;
} result;

// The log folders' disk: while slow, each write starts 2 s late (on a worker thread).
class SlowDisk {
  public:
    void setSlow(bool on) { slow_ = on; }
    int slowWrites() const { return slowWrites_; }

    csvout::BlockWriter writer() {
        return [this](const QString& folder, const QString& baseName, const QByteArray& bytes) {
            if (slow_) {
                ++slowWrites_;
                std::this_thread::sleep_for(kSlowWrite);
            }
            return csvout::writeNewCsvFile(folder, baseName, bytes);
        };
    }

  private:
    std::atomic<bool> slow_{false};
    std::atomic<int> slowWrites_{0};
};

// How late each timeout of a 10 ms timer on the GUI thread comes, in ms.
class LoopLatency {
  public:
    LoopLatency() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kTickMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) lateMs_.push_back((now - last_) / 1e6 - kTickMs);
            last_ = now;
        });
    }
    void start() {
        clock_.start();
        last_ = -1;
        timer_.start();
    }
    void stop() { timer_.stop(); }
    std::size_t ticks() const { return lateMs_.size(); }

    double percentile(double p) const {
        if (lateMs_.empty()) return 0;
        std::vector<double> sorted = lateMs_;
        const auto k = static_cast<std::size_t>(
            std::ceil(p / 100 * static_cast<double>(sorted.size()) - 1e-9) - 1);
        const auto at =
            sorted.begin() + static_cast<std::ptrdiff_t>(std::min(k, sorted.size() - 1));
        std::nth_element(sorted.begin(), at, sorted.end());
        return std::max(0.0, *at);
    }

  private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    std::vector<double> lateMs_;
};

// The program's own event loop, not QTest::qWait: that one sleeps 10 ms between its rounds and
// would make every timer look late.
void runEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Keeps the event loop running until `done` or `limitMs`; false when the limit came first.
bool runEventLoopUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer wall;
    wall.start();
    while (!done()) {
        if (wall.elapsed() >= limitMs) return false;
        runEventLoop(50);
    }
    return true;
}

// The rows of one folder's data-log files, in the order they were written, and how many of
// them break the unit's sequence for that input (data 1000*c + 10*(n mod 100), scaled data/100).
struct LogRows {
    qint64 rows = 0;
    qint64 outOfSequence = 0;
};

LogRows readDataLogFolder(const QString& folder, int input, bool scaled) {
    // "<stamp>ログ_<kind>_入力<c>.csv", then " (2)", " (3)"… for later files of the same second.
    static const QRegularExpression name(QStringLiteral("^(.*?)(?: \\((\\d+)\\))?\\.csv$"));
    struct Named {
        QString base;
        int number;
        QString path;
    };
    std::vector<Named> files;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList({QStringLiteral("*.csv")}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(entry);
        files.push_back({m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(),
                         dir.filePath(entry)});
    }
    std::sort(files.begin(), files.end(), [](const Named& a, const Named& b) {
        return a.base != b.base ? a.base < b.base : a.number < b.number;
    });
    LogRows out;
    for (const Named& f : files) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (qsizetype i = kDataLogHeaderLines; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            if (line.isEmpty()) continue;
            const double data = 1000.0 * input + 10.0 * static_cast<double>(out.rows % 100);
            const double expected = scaled ? data / 100 : data;
            bool ok = false;
            const double value = line.mid(line.lastIndexOf(',') + 1).toDouble(&ok);
            if (!ok || std::abs(value - expected) > 1e-3) ++out.outOfSequence;
            ++out.rows;
        }
    }
    return out;
}

QString windowFolder(const QTemporaryDir& logs, int i) {
    return logs.filePath(QStringLiteral("w%1").arg(i));
}

void BM_SlowDisk(benchmark::State& state) {
    for (auto _ : state) {
        windowbench::BenchEnvironment environment;
        QTemporaryDir logs;
        SlowDisk disk;
        csvout::FileOutputOptions options;
        options.writer = disk.writer();
        options.fallbackFolder = logs.filePath(QStringLiteral("fallback"));
        csvout::FileOutputService service(options);
        // Before the windows: each takes its queue at the shared service when it is made.
        csvout::FileOutputService::setShared(&service);
        struct Unshare {
            ~Unshare() { csvout::FileOutputService::setShared(nullptr); }
        } unshare;

        const qint64 linesPerUnit =
            static_cast<qint64>((slowSeconds + kStreamMarginSeconds) * kSamplesPerSecond);
        windowbench::UnitSim unit;
        windowbench::BenchPrompt prompt;
        std::vector<std::unique_ptr<Window>> windows;
        int opened = 0;
        QElapsedTimer wall;
        wall.start();
        const QString failed = windowbench::openConnectedWindows<Window>(
            environment, unit, prompt, "--analog", windowbench::loopbackAddresses(81, kWindows),
            kSamplesPerSecond / 2, QStringLiteral("IP_ADDRESS"),
            [&](Window& w) {
                windowbench::configureLogging(w, windowFolder(logs, opened++), kLogRows);
            },
            windows, {QStringLiteral("--count"), QString::number(linesPerUnit)});
        if (!failed.isEmpty()) {
            state.SkipWithError(qPrintable(failed));
            return;
        }
        const qint64 connectMs = wall.elapsed();
        for (int i = 0; i < kWindows; ++i) {
            windowbench::configureAlerts(*windows[static_cast<std::size_t>(i)],
                                         windowFolder(logs, i));
        }

        // The slow span, measured.
        LoopLatency latency;
        disk.setSlow(true);
        latency.start();
        runEventLoop(static_cast<int>(slowSeconds * 1000));
        latency.stop();
        const int waitingAtRecovery = service.waitingBlocks();
        const bool streamedThrough = std::all_of(windows.begin(), windows.end(), [&](auto& w) {
            return static_cast<qint64>(w->receivedSampleCount()) < linesPerUnit;
        });
        disk.setSlow(false);

        // Until every unit has sent its lines and the windows stop taking more.
        const qint64 expected = linesPerUnit * kWindows;
        quint64 last = windowbench::receivedSamples(windows);
        QElapsedTimer quiet;
        quiet.start();
        (void)runEventLoopUntil(
            [&] {
                const quint64 now = windowbench::receivedSamples(windows);
                if (now != last) {
                    last = now;
                    quiet.restart();
                }
                return static_cast<qint64>(now) >= expected || quiet.elapsed() > 5000;
            },
            static_cast<int>(linesPerUnit * 1000 / kSamplesPerSecond) + 60000);
        const bool drained =
            runEventLoopUntil([&] { return service.waitAllWritten(0ms); }, kDrainLimitMs);

        // What the windows took, per input: the unit sends its inputs in turn, input 0 first.
        std::vector<quint64> taken;
        for (const auto& w : windows) taken.push_back(w->receivedSampleCount());
        const quint64 samples = windowbench::receivedSamples(windows);

        // Closing writes the blocks still being collected; a closed window deletes itself.
        std::vector<QPointer<Window>> closing;
        for (auto& w : windows) closing.emplace_back(w.release());
        windows.clear();
        for (const QPointer<Window>& w : closing) w->close();
        const bool closed = runEventLoopUntil(
            [&] {
                return std::all_of(closing.begin(), closing.end(),
                                   [](const QPointer<Window>& w) { return w.isNull(); });
            },
            kCloseLimitMs);
        for (const QPointer<Window>& w : closing) delete w.data();
        const bool written =
            runEventLoopUntil([&] { return service.waitAllWritten(0ms); }, kDrainLimitMs);

        long long logLost = 0;
        qint64 outOfSequence = 0;
        for (int i = 0; i < kWindows; ++i) {
            const quint64 total = taken[static_cast<std::size_t>(i)];
            for (int c = 0; c < 2; ++c) {
                const auto perInput = static_cast<qint64>(c == 0 ? (total + 1) / 2 : total / 2);
                const QString base = windowbench::inputFolder(windowFolder(logs, i), c);
                for (const bool scaled : {false, true}) {
                    const LogRows rows = readDataLogFolder(
                        base + (scaled ? QStringLiteral("/scaled") : QStringLiteral("/data")), c,
                        scaled);
                    logLost += std::llabs(perInput - rows.rows);
                    outOfSequence += rows.outOfSequence;
                }
            }
        }
        int alertFiles = 0;
        for (int i = 0; i < kWindows; ++i) {
            alertFiles += windowbench::countCsvFiles(
                windowbench::inputFolder(windowFolder(logs, i), 0) + QStringLiteral("/alerts"));
        }
        const long long streamLost = expected - static_cast<qint64>(samples);

        result.p99Ms = latency.percentile(99);
        result.lost = streamLost + logLost;
        result.waitingMax = service.mostWaitingBlocks();
        result.files = 0;
        for (int i = 0; i < kWindows; ++i)
            result.files += windowbench::countCsvFiles(windowFolder(logs, i));
        const int fallbackFiles = windowbench::countCsvFiles(options.fallbackFolder);

        std::fprintf(stderr,
                     "slow-disk: connect %.1f s, slow %.0f s (%zu ticks, p50 %.2f ms, p99 %.2f "
                     "ms, max %.1f ms), slow writes %d, waiting at recovery %d\n",
                     connectMs / 1000.0, slowSeconds, latency.ticks(), latency.percentile(50),
                     result.p99Ms, latency.percentile(100), disk.slowWrites(), waitingAtRecovery);
        std::fprintf(stderr,
                     "slow-disk: sent %lld, taken %llu, rows missing or extra %lld, out of "
                     "sequence %lld, alert files %d, fallback files %d, prompts %d%s%s%s%s\n",
                     static_cast<long long>(expected), static_cast<unsigned long long>(samples),
                     logLost, static_cast<long long>(outOfSequence), alertFiles, fallbackFiles,
                     prompt.messages, streamedThrough ? "" : ", a unit ended before recovery",
                     drained ? "" : ", not drained after recovery",
                     closed ? "" : ", a window did not close", written ? "" : ", not all written");

        state.counters["p99_ms"] = result.p99Ms;
        // One long freeze is one late tick: the percentile alone would hide it.
        state.counters["max_ms"] = latency.percentile(100);
        state.counters["lost"] = static_cast<double>(result.lost);
        state.counters["waiting_max"] = result.waitingMax;
        state.counters["files"] = result.files;
        state.counters["out_of_sequence"] = static_cast<double>(outOfSequence);
        state.counters["prompts"] = prompt.messages;
    }
}
BENCHMARK(BM_SlowDisk)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The first argument, when a number, is the slow span in seconds.
    if (argc > 1 && std::strtod(argv[1], nullptr) > 0) {
        slowSeconds = std::strtod(argv[1], nullptr);
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("slowdisk p99_ms=%.2f lost=%lld waiting_max=%d files=%d\n", result.p99Ms,
                    result.lost, result.waitingMax, result.files);
    });
}
