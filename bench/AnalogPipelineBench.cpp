// The analog sample path as the window runs it: parseAnalogStream handing each record to
// processChannelSample, on a stream of both channels, with the simple average, both thresholds
// and data logging on; at data size 100 and 10000, next to a bare memchr line split.
// The last line printed is, with the medians of the pipeline runs,
// "pipeline size100=<x> size10000=<y> ratio=<y/x> memchr_ratio=<y / memchr lines per s>".
//
// Settings: simple average N = 10, upper and lower thresholds on with alert files on (the stream
// stays between them, so no alert file is written), logging of data and scaled values with
// 1000 rows per file (plus the simple-average logs), files written to a folder under /dev/shm
// when there is one, so the figures show the program's work rather than the disk's.
#include <benchmark/benchmark.h>

#include "bench/MemchrLineSplit.h"
#include "bench/RateReporter.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "analog/core/AnalogStores.h"
#include "analog/core/SamplePipeline.h"
#include "csvout/OutputContext.h"
#include "link/records/AnalogStreamParser.h"

namespace {

constexpr int kLines = 4096;
constexpr int kLogRows = 1000;
constexpr int kCleanEvery = 64;  // passes between emptying the output folder

// Both channels alternately, in the unit's shape with a level pair and a scaled value.
const QByteArray& stream() {
    static const QByteArray text = [] {
        QByteArray t;
        for (int i = 0; i < kLines; ++i) {
            const int value = 100 + (i * 37) % 800;
            const QByteArray data = QByteArray::number(value);
            const QByteArray scaled = QByteArray::number(value / 40.0, 'f', 2);
            const QByteArray second = QByteArray::number(10 + (i / 64) % 50);
            if (i % 2 == 0) {
                t += "ch.0 [3],v(" + data + ") (" + scaled + " mA),<12:34:" + second + ">\r\n";
            } else {
                t += "ch.1 [4 (2)],v(" + data + ") (" + scaled + " V),<12:34:" + second + ">\r\n";
            }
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

void configure(analog::KorvexChannelClass& c, const QString& folder, int dataSize) {
    c.updateDataSize(dataSize);
    c.setCheckNmlAvg(1);
    c.setNumNmlAvg(10);
    c.IniAvgSetting();
    c.setUpLimitVal(1000.0f);
    c.setUpLimitValDataType(QStringLiteral("Data"));
    c.setCheckUpLimit(true);
    c.setLowLimitVal(0.0f);
    c.setLowLimitValDataType(QStringLiteral("ScaleData"));
    c.setCheckLowLimit(true);
    c.setCSVDataSize(100);
    c.setCheckCsv(true);
    c.setCSVOutputDir(folder);
    c.setCheck_Log(1);
    c.setCheck_LogDataType_Data(1);
    c.setCheck_LogDataType_ScaleData(1);
    c.setText_LogDataSize(QString::number(kLogRows));
    c.setText_LogOutputDir_Data(folder);
    c.setText_LogOutputDir_ScaleData(folder);
    c.setText_LogOutputDir_AvgData(folder);
    c.setText_LogOutputDir_AvgScaleData(folder);
    c.updateLogDataSize(kLogRows);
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
    auto stores = std::make_unique<analog::AnalogStores>();
    stores->ChAll.updateDataSize(dataSize);
    configure(stores->Ch0, folder, dataSize);
    configure(stores->Ch1, folder, dataSize);
    int files = 0;
    csvout::OutputContext context;
    context.status = [&files](const QString&) { ++files; };
    const unitlink::AnalogRecordConsumer consumer = [&](const unitlink::AnalogRecord& record) {
        analog::processChannelSample(*stores, record, true, context);
    };

    int records = 0;
    int passes = 0;
    for (auto _ : state) {
        records += unitlink::parseAnalogStream(text, consumer);
        if (++passes % kCleanEvery == 0) {
            state.PauseTiming();
            emptyFolder(folder);
            state.ResumeTiming();
        }
    }
    if (records != static_cast<int>(state.iterations()) * kLines) {
        state.SkipWithError("the parser dropped sample lines");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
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

// The parser alone on the same stream, to see the pipeline's own share.
void BM_ParseOnly(benchmark::State& state) {
    const QByteArray& text = stream();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const int records = unitlink::parseAnalogStream(
            text, [&bytes](const unitlink::AnalogRecord& r) { bytes += r.dataText.size(); });
        benchmark::DoNotOptimize(records);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ParseOnly);

void BM_MemchrLineSplit(benchmark::State& state) {
    runMemchrLineSplit(state, stream(), kLines);
}
BENCHMARK(BM_MemchrLineSplit);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printPipelineSummary(reporter, "pipeline", "BM_MemchrLineSplit");
    return 0;
}
