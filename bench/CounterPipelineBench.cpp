// The counter frame path as the window runs it: parseCounterStream cutting a reception into
// frames and each frame through processCounterFrame, on a stream of both inputs, with results
// logging on for both and the day's results-with-target log chosen; at data size 100 and 10000,
// next to a bare memchr split at "]]". The last line printed is, with the medians of the
// pipeline runs,
// "counter size100=<x> size10000=<y> ratio=<y/x> memchr_ratio=<y / memchr frames per s>".
//
// Settings: targets 08:30 (start) to 17:30 for both inputs; each input sends one frame a
// second from 08:30:00; 1000 results per log file, written to a folder under /dev/shm when
// there is one, so the figures show the program's work rather than the disk's.
#include <benchmark/benchmark.h>

#include "bench/RateReporter.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterFramePipeline.h"
#include "counter/core/CounterStores.h"
#include "counter/session/CounterReception.h"
#include "csvout/OutputContext.h"

namespace {

constexpr int kFrames = 4096;
constexpr int kLogRows = 1000;
constexpr int kCleanEvery = 64;  // passes between emptying the output folder

// Both inputs alternately, one frame a second each, in the unit's shape.
const QByteArray& stream() {
    static const QByteArray text = [] {
        QByteArray t;
        for (int i = 0; i < kFrames; ++i) {
            const int second = 8 * 3600 + 30 * 60 + i / 2;
            char frame[160];
            std::snprintf(frame, sizeof frame,
                          "[[Seq=%d,Ch=%d,CountSum=%d,CountPer=%d,Coeff=2,"
                          "Time=<15/01/31(Sat)%02d:%02d:%02d>,Sec=1]]",
                          i / 2, i % 2, 1000 + i, i % 7, second / 3600, second / 60 % 60,
                          second % 60);
            t += frame;
        }
        return t;
    }();
    return text;
}

QString outputRoot() {
    return QDir(QStringLiteral("/dev/shm")).exists()
               ? QStringLiteral("/dev/shm/korvex-bench-XXXXXX")
               : QDir::tempPath() + "/korvex-bench-XXXXXX";
}

void configure(counter::CounterStores& stores, int input, const QString& folder, int dataSize) {
    counter::CTChannelClass& c = stores.channel(input);
    c.updateDataSize(dataSize);
    c.setLoggingSetting_CheckLog(1);
    c.setLoggingSetting_CSVDataSize(kLogRows);
    c.setLogData_OutputDir_CountVal(folder);
    c.updateLogDataSize(kLogRows);
    stores.targets.setTargetSetting(input, 8, 30, 0);
    stores.targets.setTargetSetting(input, 12, 0, 2000);
    stores.targets.setTargetSetting(input, 17, 30, 5000);
    stores.targets.setDatalog_use_datalog(input, 1);
    stores.targets.setDatalog_output_dir(input, folder);
    counter::Initialize_MSChartWithTargetSetting(stores.chart(input), stores.targets, input);
}

void emptyFolder(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
}

void BM_Pipeline(benchmark::State& state) {
    const int dataSize = static_cast<int>(state.range(0));
    const QByteArray& text = stream();
    QTemporaryDir dir(outputRoot());
    const QString folder = dir.path();
    auto stores = std::make_unique<counter::CounterStores>();
    configure(*stores, 0, folder, dataSize);
    configure(*stores, 1, folder, dataSize);
    int files = 0;
    csvout::OutputContext context;
    context.status = [&files](const QString&) { ++files; };

    long long frames = 0;
    int passes = 0;
    for (auto _ : state) {
        frames += counter::parseCounterStream(*stores, text, true, context).processed;
        if (++passes % kCleanEvery == 0) {
            state.PauseTiming();
            emptyFolder(folder);
            state.ResumeTiming();
        }
    }
    if (frames != static_cast<long long>(state.iterations()) * kFrames) {
        state.SkipWithError("frames were dropped");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["files"] = files;
}
// The machine is shared: medians of several runs keep the two sizes comparable.
BENCHMARK(BM_Pipeline)
    ->ArgName("size")
    ->Arg(100)
    ->Arg(10000)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The floor: a plain memchr split of the same stream at "]]".
void BM_MemchrFrameSplit(benchmark::State& state) {
    const QByteArray& text = stream();
    for (auto _ : state) {
        const char* p = text.constData();
        const char* const end = p + text.size();
        int found = 0;
        qsizetype length = 0;
        while (const void* hit = std::memchr(p, ']', static_cast<size_t>(end - p))) {
            const char* close = static_cast<const char*>(hit);
            if (close + 1 < end && close[1] == ']') {
                ++found;
                length += close - p;
                p = close + 2;
            } else {
                p = close + 1;
            }
        }
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_MemchrFrameSplit);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printPipelineSummary(reporter, "counter", "BM_MemchrFrameSplit");
    return 0;
}
