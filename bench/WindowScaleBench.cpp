// Thirty-two analog monitor windows in one process, each connected to its own simulated unit
// that sends 200 samples per second (100 per input), each redrawing its chart every second.
// After a settling time the process's CPU time over a measured span is compared with the wall
// time. The last line printed is
// "scale windows=<n> rate=<samples/s per window> cpu_core_fraction=<f>": the mean rate the
// windows took samples in and the CPU time used per second of wall time, medians of the runs.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "bench/WindowBenchSupport.h"

namespace {

constexpr int kWindows = 32;
constexpr int kSamplesPerSecond = 200;  // per window, both inputs together
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 15000;

struct Results {
    std::vector<double> rate;
    std::vector<double> cpuFraction;
} results;

QString addressOf(int i) {
    return QStringLiteral("127.0.78.%1").arg(i + 2);
}

void BM_Scale(benchmark::State& state) {
    for (auto _ : state) {
        windowbench::BenchEnvironment environment;
        QStringList args = {"--web-port", QString::number(environment.kWebPort), "--rate",
                            QString::number(kSamplesPerSecond / 2)};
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
            if (!windowbench::connectWindow(*window, 20000)) {
                state.SkipWithError("a window did not connect");
                return;
            }
            window->findChild<QAction*>(QStringLiteral("mnuView_UpdateInterval_Index0"))
                ->trigger();  // "1秒"
            windows.push_back(std::move(window));
        }

        QTest::qWait(kSettleMs);
        std::vector<quint64> before;
        for (const auto& w : windows) before.push_back(w->receivedSampleCount());
        const double cpuBefore = windowbench::cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(kMeasureMs);
        const double cpu = windowbench::cpuSeconds() - cpuBefore;
        const double seconds = wall.elapsed() / 1000.0;

        quint64 samples = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            samples += windows[i]->receivedSampleCount() - before[i];
        }
        const double rate = samples / seconds / kWindows;
        results.rate.push_back(rate);
        results.cpuFraction.push_back(cpu / seconds);
        state.counters["samples_per_s_per_window"] = rate;
        state.counters["cpu_core_fraction"] = cpu / seconds;
        state.counters["prompts"] = prompt.messages;
        windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Scale)
    ->Iterations(1)
    ->Repetitions(windowbench::kRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("scale windows=%d rate=%.0f cpu_core_fraction=%.3f\n", kWindows,
                    windowbench::median(results.rate), windowbench::median(results.cpuFraction));
    });
}
