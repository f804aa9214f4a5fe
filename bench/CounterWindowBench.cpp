// Thirty-two counter monitor windows in one process, each connected to its own simulated counter
// unit that sends 20 frames per second (10 per input), each showing the all-inputs chart and
// refreshing its displays on every reception. After a settling time the process's CPU time
// over a measured span is compared with the wall time.
// The last line printed is "counterwin windows=<n> rate=<frames/s per window>
// cpu_core_fraction=<f> rss_per_window_mib=<m> load1=<l>": the mean rate the windows took
// frames in, the CPU time used per second of wall time and the resident memory each window after
// the first added, medians of the runs, and the machine's load at the end. Measure on a quiet
// machine: under load frames may be taken in without being painted.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/WindowBenchSupport.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"

namespace {

constexpr int kWindows = 32;
constexpr int kFramesPerSecond = 20;  // per window, both inputs together
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 10000;

windowbench::FleetRuns runs;

void BM_CounterWindows(benchmark::State& state) {
    using Window = counter::Form_PlotWithIPAddr_verCT;
    for (auto _ : state) {
        windowbench::runWindowRound<Window>(
            state, runs, "--counter", windowbench::loopbackAddresses(79, kWindows),
            kFramesPerSecond / 2, QStringLiteral("(CT)IP_ADDRESS"),
            [](Window& window) {
                // "全入力": the chart redrawn on every reception
                // ("データを受信したときに更新する").
                window.findChild<QAction*>(QStringLiteral("mnuView_Change_Graph_Type0"))->trigger();
                window.findChild<QAction*>(QStringLiteral("mnuView_UpdateInterval_Index0"))
                    ->trigger();
            },
            [](const Window& window) { return window.receivedFrameCount(); }, kSettleMs, kMeasureMs,
            "frames_per_s_per_window");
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
        std::printf(
            "counterwin windows=%d rate=%.0f cpu_core_fraction=%.3f rss_per_window_mib=%.2f "
            "load1=%.2f\n",
            kWindows, windowbench::median(runs.rate), windowbench::median(runs.cpuFraction),
            windowbench::median(runs.rssPerWindowMiB), windowbench::load1());
    });
}
