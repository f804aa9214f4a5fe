// One analog monitor window against a unit that floods 100,000 sample lines per second for 10 s.
// While the flood runs, another thread posts an event every 5 ms; the time until the window's
// event loop delivers it is the latency a user's input would see. The last line printed is
// "flood rate=<lines/s> p99_ms=<event latency> lost=<samples lost> rss_growth=<fraction>":
// the rate the window took the lines in, the 99th percentile of the latencies, the lines the
// unit sent that did not reach the pipeline, and the growth of resident memory from 2 s into
// the flood to its end, relative to the 2 s mark: medians of the runs, but the lost lines of the
// worst run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "bench/WindowBenchSupport.h"

namespace {

constexpr int kLinesPerSecond = 100000;
constexpr int kSeconds = 10;
constexpr qint64 kLines = qint64(kLinesPerSecond) * kSeconds;
const QString kAddress = QStringLiteral("127.0.77.2");

using Clock = std::chrono::steady_clock;

struct Results {
    std::vector<double> rate;
    std::vector<double> p99Ms;
    qint64 lost = -1;  // the most of any run: one lost line is a fault
    std::vector<double> rssGrowth;
} results;

class StampEvent : public QEvent {
  public:
    static inline const QEvent::Type kType = static_cast<QEvent::Type>(QEvent::registerEventType());
    StampEvent() : QEvent(kType), posted(Clock::now()) {}
    Clock::time_point posted;
};

// Lives on the user-interface thread and notes how long each stamp waited.
class LatencyProbe : public QObject {
  public:
    std::vector<double> waitsMs;
    bool recording = false;

  protected:
    void customEvent(QEvent* event) override {
        if (event->type() != StampEvent::kType || !recording) return;
        const auto waited = Clock::now() - static_cast<StampEvent*>(event)->posted;
        waitsMs.push_back(std::chrono::duration<double, std::milli>(waited).count());
    }
};

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * values.size()));
    return values[i];
}

void BM_Flood(benchmark::State& state) {
    for (auto _ : state) {
        windowbench::BenchEnvironment environment;
        environment.pointAt(kAddress);
        windowbench::UnitSim unit;
        const QString started = unit.start(
            {"--analog", kAddress, "--web-port", QString::number(environment.kWebPort), "--rate",
             QString::number(kLinesPerSecond / 2), "--count", QString::number(kLines)});
        if (!started.isEmpty()) {
            state.SkipWithError(qPrintable(started));
            return;
        }
        windowbench::BenchPrompt prompt;
        auto window = std::make_unique<analog::Form_PlotWithIPAddr>(&prompt);
        window->show();
        if (!windowbench::connectWindow(*window, 20000)) {
            state.SkipWithError("the window did not connect");
            return;
        }

        LatencyProbe probe;
        std::atomic<bool> posting{true};
        std::thread poster([&] {
            while (posting) {
                QCoreApplication::postEvent(&probe, new StampEvent());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });

        // The flood starts with the first samples.
        if (!QTest::qWaitFor([&] { return window->receivedSampleCount() > 0; }, 10000)) {
            state.SkipWithError("no samples came");
            posting = false;
            poster.join();
            return;
        }
        QElapsedTimer clock;
        clock.start();
        probe.recording = true;
        long long rssStart = 0;
        quint64 lastCount = 0;
        qint64 lastChangeMs = 0;
        while (window->receivedSampleCount() < quint64(kLines)) {
            QTest::qWait(50);
            if (rssStart == 0 && clock.elapsed() >= 2000) rssStart = windowbench::residentBytes();
            if (window->receivedSampleCount() != lastCount) {
                lastCount = window->receivedSampleCount();
                lastChangeMs = clock.elapsed();
            } else if (clock.elapsed() - lastChangeMs > 5000) {
                break;  // nothing more comes: the rest is lost
            }
        }
        const double seconds = lastChangeMs / 1000.0;
        probe.recording = false;
        posting = false;
        poster.join();
        const long long rssEnd = windowbench::residentBytes();

        const double rate = seconds > 0 ? window->receivedSampleCount() / seconds : 0;
        const double p99 = percentile(probe.waitsMs, 0.99);
        const qint64 lost = kLines - static_cast<qint64>(window->receivedSampleCount());
        const double rssGrowth = rssStart > 0 ? double(rssEnd - rssStart) / double(rssStart) : 0;
        results.rate.push_back(rate);
        results.p99Ms.push_back(p99);
        results.lost = std::max(results.lost, lost);
        results.rssGrowth.push_back(rssGrowth);
        state.counters["lines_per_s"] = rate;
        state.counters["p50_ms"] = percentile(probe.waitsMs, 0.50);
        state.counters["p99_ms"] = p99;
        state.counters["max_ms"] = percentile(probe.waitsMs, 1.0);
        state.counters["lost"] = static_cast<double>(lost);
        state.counters["rss_mb"] = rssEnd / 1e6;
        state.counters["rss_growth"] = rssGrowth;
        state.counters["prompts"] = prompt.messages;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_Flood)
    ->Iterations(1)
    ->Repetitions(windowbench::kRuns)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return windowbench::runOffscreen(argc, argv, [] {
        std::printf("flood rate=%.0f p99_ms=%.1f lost=%lld rss_growth=%.3f\n",
                    windowbench::median(results.rate), windowbench::median(results.p99Ms),
                    static_cast<long long>(results.lost), windowbench::median(results.rssGrowth));
    });
}
