// Sixteen counter monitor windows in one process, each connected to its own simulated counter
// unit that sends 20 frames per second (10 per input), each showing the all-inputs chart and
// refreshing its displays on every reception. After a settling time the process's CPU time
// over a measured span is compared with the wall time.
// The last line printed is "counterwin windows=<n> rate=<frames/s per window>
// cpu_core_fraction=<f>": the mean rate the windows took frames in and the CPU time used per
// second of wall time, medians of the runs.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/WindowBenchSupport.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"

namespace {

constexpr int kWindows = 16;
constexpr int kFramesPerSecond = 20;  // per window, both inputs together
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;

struct Results {
    std::vector<double> rate;
    std::vector<double> cpuFraction;
} results;

QString addressOf(int i) {
    return QStringLiteral("127.0.79.%1").arg(i + 2);
}

void BM_CounterWindows(benchmark::State& state) {
    for (auto _ : state) {
        windowbench::BenchEnvironment environment;
        QStringList args = {"--web-port", QString::number(environment.kWebPort), "--rate",
                            QString::number(kFramesPerSecond / 2)};
        for (int i = 0; i < kWindows; ++i) args << "--counter" << addressOf(i);
        windowbench::UnitSim unit;
        const QString started = unit.start(args);
        if (!started.isEmpty()) {
            state.SkipWithError(qPrintable(started));
            return;
        }
        windowbench::BenchPrompt prompt;
        std::vector<std::unique_ptr<counter::Form_PlotWithIPAddr_verCT>> windows;
        for (int i = 0; i < kWindows; ++i) {
            environment.pointAt(addressOf(i), QStringLiteral("(CT)IP_ADDRESS"));
            auto window = std::make_unique<counter::Form_PlotWithIPAddr_verCT>(&prompt);
            window->show();
            // "全入力": the chart redrawn on every reception ("データを受信したときに更新する").
            window->findChild<QAction*>(QStringLiteral("mnuView_Change_Graph_Type0"))->trigger();
            window->findChild<QAction*>(QStringLiteral("mnuView_UpdateInterval_Index0"))->trigger();
            if (!windowbench::connectWindow(*window, 20000)) {
                state.SkipWithError("a window did not connect");
                return;
            }
            windows.push_back(std::move(window));
        }

        QTest::qWait(kSettleMs);
        std::vector<quint64> before;
        for (const auto& w : windows) before.push_back(w->receivedFrameCount());
        const double cpuBefore = windowbench::cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QTest::qWait(kMeasureMs);
        const double cpu = windowbench::cpuSeconds() - cpuBefore;
        const double seconds = wall.elapsed() / 1000.0;

        quint64 frames = 0;
        for (size_t i = 0; i < windows.size(); ++i) {
            frames += windows[i]->receivedFrameCount() - before[i];
        }
        const double rate = frames / seconds / kWindows;
        results.rate.push_back(rate);
        results.cpuFraction.push_back(cpu / seconds);
        state.counters["frames_per_s_per_window"] = rate;
        state.counters["cpu_core_fraction"] = cpu / seconds;
        state.counters["prompts"] = prompt.messages;
        windows.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_CounterWindows)
    ->Iterations(1)
    ->Repetitions(windowbench::kRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("counterwin windows=%d rate=%.0f cpu_core_fraction=%.3f\n", kWindows,
                    windowbench::median(results.rate), windowbench::median(results.cpuFraction));
    });
}
