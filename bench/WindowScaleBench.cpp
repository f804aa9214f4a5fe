// Sixty-four analog monitor windows in one process, each connected to its own simulated unit
// that sends 200 samples per second (100 per input), each redrawing its chart every second.
// After a settling time the process's CPU time over a measured span is compared with the wall
// time. The last line printed is
// "scale windows=<n> rate=<samples/s per window> cpu_core_fraction=<f> rss_per_window_mib=<m>
// load1=<l>": the mean rate the windows took samples in, the CPU time used per second of wall
// time, the resident memory each window after the first added (after the measured span), medians
// of the runs, and the machine's load at the end.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <cstdio>
#include <memory>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "bench/WindowBenchSupport.h"

namespace {

constexpr int kWindows = 64;
constexpr int kSamplesPerSecond = 200;  // per window, both inputs together
constexpr int kSettleMs = 3000;
constexpr int kMeasureMs = 15000;

windowbench::FleetRuns runs;

void BM_Scale(benchmark::State& state) {
    using Window = analog::Form_PlotWithIPAddr;
    for (auto _ : state) {
        windowbench::runWindowRound<Window>(
            state, runs, "--analog", windowbench::loopbackAddresses(78, kWindows),
            kSamplesPerSecond / 2, QStringLiteral("IP_ADDRESS"),
            [](Window& window) {
                window.findChild<QAction*>(QStringLiteral("mnuView_UpdateInterval_Index0"))
                    ->trigger();  // "1秒"
            },
            [](const Window& window) { return window.receivedSampleCount(); }, kSettleMs,
            kMeasureMs, "samples_per_s_per_window");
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
        std::printf(
            "scale windows=%d rate=%.0f cpu_core_fraction=%.3f rss_per_window_mib=%.2f "
            "load1=%.2f\n",
            kWindows, windowbench::median(runs.rate), windowbench::median(runs.cpuFraction),
            windowbench::median(runs.rssPerWindowMiB), windowbench::load1());
    });
}
