// One redraw of the analog chart as the window's redraw timer runs it, offscreen, at data count
// 10000 in the two-channel view: the composer's table rebuild and a synchronous replot, next to
// QCustomPlot's replot alone of the same content. Between two measured redraws 30 new samples
// arrive (3 s at 10 samples per second), so every redraw draws shifted data and new labels.
// The last line printed is, with medians of single redraws,
// "redraw median_ms=<x> replot_median_ms=<y> overhead=<(x-y)/y>".
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "analog/core/AnalogChartContent.h"
#include "analog/core/AnalogStores.h"
#include "analog/core/SamplePipeline.h"
#include "analog/ui/AnalogChartComposer.h"
#include "csvout/OutputContext.h"
#include "platform/widgets/ChartView.h"

namespace {

constexpr int kDataSize = 10000;
constexpr int kSamplesBetweenRedraws = 30;
constexpr int kRedraws = 31;

// A window's chart of realistic size with full stores of both channels in the "All" view.
class Scene {
  public:
    Scene() : composer_(chart_) {
        chart_.setObjectName(QStringLiteral("MSChart1"));
        chart_.resize(1200, 600);
        chart_.show();
        stores_.updateDataSize(kDataSize);
        for (analog::KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1}) {
            s->setUpLimitVal(880.0f);
            s->setUpLimitValDataType(QStringLiteral("Data"));
            s->setCheckUpLimit(true);
        }
        stores_.Ch1.setUnit("V");
        feed(kDataSize + 500);
        composer_.prepareChart(stores_);
        viewer_.setPlotChannel({}, analog::kViewAll);
        composer_.redrawChart(stores_, viewer_);
        composer_.applySeriesStyles(analog::kViewAll);
        chart_.replotNow();
    }

    // Both channels alternately, a slow wave with an alert now and then.
    void feed(int count) {
        for (int i = 0; i < count; ++i, ++sample_) {
            const int channel = sample_ % 2;
            const int value = 400 + (sample_ * 37) % 500 - channel * 200;
            const std::string data = std::to_string(value);
            const std::string scaled = std::to_string(value / 40.0);
            const int s = sample_ / 10;
            char time[32];
            std::snprintf(time, sizeof time, "2024/05/06 %02d:%02d:%02d", 10 + s / 3600 % 10,
                          s / 60 % 60, s % 60);
            const analog::SampleTexts texts{data, scaled, channel == 0 ? "mA" : "V",
                                            time, "0",    "0"};
            analog::processChannelSample(stores_.channel(channel), stores_.ChAll, texts, false,
                                         context_);
        }
    }
    void redraw() {
        composer_.redrawChart(stores_, viewer_);
        chart_.replotNow();
    }
    void rebuildOnly() { composer_.redrawChart(stores_, viewer_); }
    void replotOnly() { chart_.replotNow(); }
    int rows() const { return chart_.rowCount(); }

  private:
    platform::ChartView chart_;
    analogui::AnalogChartComposer composer_;
    analog::AnalogStores stores_;
    analog::PlotViewer4IPAddrClass viewer_;
    csvout::OutputContext context_;
    int sample_ = 0;
};

// Made on first use, ended before the application object.
std::unique_ptr<Scene> theScene;
Scene& scene() {
    if (!theScene) theScene = std::make_unique<Scene>();
    return *theScene;
}

// Table rebuild, handing it to the chart, and the replot.
void BM_Redraw(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.feed(kSamplesBetweenRedraws);
        state.ResumeTiming();
        s.redraw();
    }
    if (s.rows() != kDataSize) state.SkipWithError("the table does not have the data count rows");
}
BENCHMARK(BM_Redraw)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRedraws)
    ->ReportAggregatesOnly(true);

// QCustomPlot's own replot of the same content (the table is set untimed).
void BM_ReplotOnly(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.feed(kSamplesBetweenRedraws);
        s.rebuildOnly();
        state.ResumeTiming();
        s.replotOnly();
    }
}
BENCHMARK(BM_ReplotOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRedraws)
    ->ReportAggregatesOnly(true);

// The rebuild alone: reading the stores into the table and handing it to the chart.
void BM_RebuildOnly(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        state.PauseTiming();
        s.feed(kSamplesBetweenRedraws);
        state.ResumeTiming();
        s.rebuildOnly();
    }
}
BENCHMARK(BM_RebuildOnly)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRedraws)
    ->ReportAggregatesOnly(true);

class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") {
                medianMs[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> medianMs;  // in the benchmarks' unit, milliseconds
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    theScene.reset();
    const double redraw = reporter.medianMs["BM_Redraw"];
    const double replot = reporter.medianMs["BM_ReplotOnly"];
    if (redraw <= 0 || replot <= 0) return 0;  // a filter left one out
    std::printf("redraw median_ms=%.2f replot_median_ms=%.2f overhead=%.3f\n", redraw, replot,
                (redraw - replot) / replot);
    return 0;
}
