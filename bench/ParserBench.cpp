// Analog line parser throughput next to a bare memchr line split over the same bytes.
// The last line printed is "parser lines_per_s=<x> memchr_lines_per_s=<y> ratio=<x/y>".
#include <benchmark/benchmark.h>

#include "bench/MemchrLineSplit.h"
#include "bench/RateReporter.h"

#include <QByteArray>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "link/records/AnalogStreamParser.h"
#include "link/records/RecordReassembler.h"

namespace {

// Each generated line ends in CR LF, so the memchr split finds exactly one LF per line; both
// benchmarks report items as iterations times this count.
constexpr int kLines = 4096;

// About 40 bytes a line, in the shapes a unit sends, ended by CR LF.
const QByteArray& stream() {
    // The lambda runs once, on the first call, and every benchmark then reads the same bytes.
    static const QByteArray text = [] {
        QByteArray t;
        for (int i = 0; i < kLines; ++i) {
            const QByteArray data = QByteArray::number(1000 * (i % 2) + 10 * (i % 100));
            const QByteArray ch = QByteArray::number(i % 2);
            // Four shapes in turn, so the 4096 lines hold 1024 of each.
            switch (i % 4) {
                case 0:
                    t += "ch." + ch + " [3],v(" + data + ") (12.5 mA),<12:34:56>\r\n";
                    break;
                case 1:
                    t += "ch." + ch + " [4 (2)],val(" + data + "),<05/01 12:34:56>\r\n";
                    break;
                case 2:
                    t += "ch." + ch + ",\"v(x)(" + data + ")\" (3.00 V),<5/1 12:34:56>\r\n";
                    break;
                default:
                    t += "ch." + ch + ",value(" + data + "),<2024/05/01 12:34:56>\r\n";
                    break;
            }
        }
        return t;
    }();
    return text;
}

void BM_ParseAnalogStream(benchmark::State& state) {
    const QByteArray& text = stream();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const int records = unitlink::parseAnalogStream(
            text, [&](const unitlink::AnalogRecord& r) { bytes += r.dataText.size(); });
        benchmark::DoNotOptimize(records);
    }
    benchmark::DoNotOptimize(bytes);
    // Items count the lines fed in, not the records returned, so the rate is directly comparable
    // with the memchr floor.
    state.SetItemsProcessed(state.iterations() * kLines);
    state.SetBytesProcessed(state.iterations() * text.size());
    state.counters["bytes_per_line"] = static_cast<double>(text.size()) / kLines;
}
BENCHMARK(BM_ParseAnalogStream);

void BM_MemchrLineSplit(benchmark::State& state) {
    runMemchrLineSplit(state, stream(), kLines);
}
BENCHMARK(BM_MemchrLineSplit);

// The session's path: TCP-sized chunks through the reassembler, then the parser.
void BM_ReassembleAndParse(benchmark::State& state) {
    const QByteArray& text = stream();
    // Chunk sizes come from Arg: 1460 bytes is a typical TCP segment payload, and 65536 is a large
    // read.
    const qsizetype chunk = state.range(0);
    unitlink::RecordReassembler reassembler("\r\n");
    int records = 0;
    for (auto _ : state) {
        for (qsizetype at = 0; at < text.size(); at += chunk) {
            // The last slice is shorter: min(chunk, size - at) keeps it inside the text.
            reassembler.feed(QByteArrayView(text).sliced(at, std::min(chunk, text.size() - at)),
                             [&](QByteArrayView complete) {
                                 records += unitlink::parseAnalogStream(
                                     complete, [](const unitlink::AnalogRecord&) {});
                             });
        }
    }
    benchmark::DoNotOptimize(records);
    // No byte rate is set here, only lines per second.
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReassembleAndParse)->Arg(1460)->Arg(65536);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto parser = reporter.perSecond.find("BM_ParseAnalogStream");
    const auto split = reporter.perSecond.find("BM_MemchrLineSplit");
    if (parser == reporter.perSecond.end() || split == reporter.perSecond.end()) {
        return 0;  // a filter left one of them out
    }
    std::printf("parser lines_per_s=%.0f memchr_lines_per_s=%.0f ratio=%.3f\n", parser->second,
                split->second, parser->second / split->second);
    return 0;
}
