// Sixteen analog monitor windows, logging and testing thresholds, each fed 200 samples per
// second by its own simulated unit for MINUTES minutes (scripts/bench soak MINUTES): nothing may
// be lost and memory must stay flat. Each unit sends a known number of lines; what the windows
// did not take is counted as lost. The resident memory once every window runs is compared with
// that at the end. The last line printed is
// "soak minutes=<m> samples=<n> lost=<n> rss_growth=<fraction> files=<n>".
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "bench/WindowBenchSupport.h"

namespace {

constexpr int kWindows = 16;
constexpr int kSamplesPerSecond = 200;  // per window, both inputs together
constexpr int kLogRows = 1000;

double minutes = 1;

struct Result {
    quint64 samples = 0;
    long long lost = 0;
    double rssGrowth = 0;
    int files = 0;
} result;

QString addressOf(int i) {
    return QStringLiteral("127.0.79.%1").arg(i + 2);
}

void BM_Soak(benchmark::State& state) {
    for (auto _ : state) {
        windowbench::BenchEnvironment environment;
        QTemporaryDir logs;
        const qint64 linesPerUnit = static_cast<qint64>(minutes * 60 * kSamplesPerSecond);
        QStringList args = {"--web-port", QString::number(environment.kWebPort),
                            "--rate",     QString::number(kSamplesPerSecond / 2),
                            "--count",    QString::number(linesPerUnit)};
        for (int i = 0; i < kWindows; ++i) args << "--analog" << addressOf(i);
        windowbench::UnitSim unit;
        const QString started = unit.start(args);
        if (!started.isEmpty()) {
            state.SkipWithError(qPrintable(started));
            return;
        }
        windowbench::BenchPrompt prompt;
        std::vector<std::unique_ptr<analog::Form_PlotWithIPAddr>> windows;
        for (int i = 0; i < kWindows; ++i) {
            environment.pointAt(addressOf(i));
            auto window = std::make_unique<analog::Form_PlotWithIPAddr>(&prompt);
            window->show();
            // Logging set before the samples come, so every sample is logged.
            const QString folder = logs.filePath(QStringLiteral("w%1").arg(i));
            windowbench::configureLogging(*window, folder, kLogRows);
            if (!windowbench::connectWindow(*window, 20000)) {
                state.SkipWithError("a window did not connect");
                return;
            }
            windowbench::configureAlerts(*window, folder);
            window->findChild<QAction*>(QStringLiteral("mnuView_UpdateInterval_Index0"))
                ->trigger();  // "1秒"
            windows.push_back(std::move(window));
        }

        // Memory once everything runs and the charts hold their full history.
        const qint64 runMs = static_cast<qint64>(minutes * 60000);
        QTest::qWait(static_cast<int>(std::min<qint64>(60000, runMs / 5)));
        const long long rssStart = windowbench::residentBytes();

        // Until every unit has sent its lines and the windows stop taking more.
        QElapsedTimer wall;
        wall.start();
        quint64 last = windowbench::receivedSamples(windows);
        qint64 quietSince = wall.elapsed();
        const qint64 expected = linesPerUnit * kWindows;
        while (wall.elapsed() < runMs * 2 + 60000) {
            QTest::qWait(1000);
            const quint64 now = windowbench::receivedSamples(windows);
            if (now != last) {
                last = now;
                quietSince = wall.elapsed();
            }
            if (static_cast<qint64>(now) >= expected || wall.elapsed() - quietSince > 5000) break;
        }
        const long long rssEnd = windowbench::residentBytes();

        result.samples = windowbench::receivedSamples(windows);
        result.lost = expected - static_cast<qint64>(result.samples);
        result.rssGrowth = rssStart > 0 ? double(rssEnd - rssStart) / double(rssStart) : 0;
        windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        result.files = windowbench::countCsvFiles(logs.path());
        state.counters["lost"] = static_cast<double>(result.lost);
        state.counters["rss_growth"] = result.rssGrowth;
        state.counters["prompts"] = prompt.messages;
    }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The first argument, when a number, is the run time in minutes.
    if (argc > 1 && std::strtod(argv[1], nullptr) > 0) {
        minutes = std::strtod(argv[1], nullptr);
        for (int i = 1; i + 1 < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("soak minutes=%g samples=%llu lost=%lld rss_growth=%.4f files=%d\n", minutes,
                    static_cast<unsigned long long>(result.samples), result.lost, result.rssGrowth,
                    result.files);
    });
}
