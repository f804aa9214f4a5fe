// The CSV viewer on a data-log file of 1,000,000 rows as the analog side writes it: the whole
// read (encoding check, lines, rows kept) and then every page of 200 rows cut into the chart's
// table, next to a bare memchr line split of the same bytes. Before the runs, one read and
// paging is measured for its peak memory. The last line printed is
// "csv rows_per_s=<rows/s> memchr_ratio=<rate / memchr lines per s> rss_ratio=<peak RSS growth
// / file size>".
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/MemchrLineSplit.h"
#include "bench/RateReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "csvview/CsvFileReader.h"
#include "csvview/PlotViewer4CsvClass.h"
#include "platform/Cp932.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kPageRows = 200;

QString folderRoot() {
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/korvex-csv-XXXXXX")
                                                     : QDir::tempPath() + "/korvex-csv-XXXXXX";
}

struct BenchFile {
    QTemporaryDir dir{folderRoot()};
    QString path;
    qint64 bytes = 0;
};

// Written row by row, so making it does not raise the peak the memory figure starts from.
BenchFile& benchFile() {
    static BenchFile file = [] {
        BenchFile f;
        f.path = f.dir.path() + QStringLiteral("/datalog.csv");
        std::FILE* out = std::fopen(QFile::encodeName(f.path).constData(), "wb");
        const QByteArray head =
            platform::toCp932(QStringLiteral("Korvexデータグラフ化ツール / データログ情報\r\n"
                                             "Channel:0 ストリーミングデータ・データログ出力\r\n"
                                             "入力0のデータログを出力しました\r\n\r\n"
                                             "出力データ:データ値\r\n"
                                             "時刻,mA\r\n"));
        std::fwrite(head.constData(), 1, static_cast<size_t>(head.size()), out);
        for (int i = 0; i < kRows; ++i) {
            const int s = i % 86400;
            std::fprintf(out, "%02d:%02d:%02d,%d.%03d\r\n", s / 3600, s / 60 % 60, s % 60, i % 20,
                         i % 1000);
        }
        std::fclose(out);
        f.bytes = QFileInfo(f.path).size();
        return f;
    }();
    return file;
}

// One read and every page; the rows paged.
long long readAndPage(platform::ChartTable& table) {
    const csvview::CsvReadResult read = csvview::readCsvData(benchFile().path);
    if (!read.ok()) return -1;
    csvview::PlotViewer4CsvClass viewer;
    viewer.setViewDataSize(kPageRows);
    long long rows = 0;
    for (int start = 0; start < read.record.rowCount; start += kPageRows) {
        viewer.setStartN(start);
        viewer.setEndN(start + kPageRows);
        viewer.setPlotNData(table, read.record, read.alert, csvview::kElseCsvFile);
        rows += table.rowCount();
        benchmark::DoNotOptimize(table.columns[0].data());
    }
    return rows;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ReadAndPage(benchmark::State& state) {
    platform::ChartTable table;
    for (auto _ : state) {
        if (readAndPage(table) != kRows) {
            state.SkipWithError("rows were lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * benchFile().bytes);
}
BENCHMARK(BM_ReadAndPage)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_MemchrLineSplit(benchmark::State& state) {
    QFile file(benchFile().path);
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no file");
        return;
    }
    const QByteArray text = file.readAll();
    runMemchrLineSplit(state, text, kRows + 6);
}
BENCHMARK(BM_MemchrLineSplit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const qint64 bytes = benchFile().bytes;
    const long before = peakRssKb();
    {
        platform::ChartTable table;
        if (readAndPage(table) != kRows) {
            std::fprintf(stderr, "csv: the file did not read\n");
            return 1;
        }
    }
    const double rssRatio = static_cast<double>(peakRssKb() - before) * 1024.0 / bytes;

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double rate = 0;
    double split = 0;
    for (const auto& [name, perSecond] : reporter.perSecond) {
        if (name.rfind("BM_ReadAndPage", 0) == 0 && name.find("_median") != std::string::npos) {
            rate = perSecond;
        }
        if (name.rfind("BM_MemchrLineSplit", 0) == 0) split = perSecond;
    }
    std::printf("csv rows_per_s=%.0f memchr_ratio=%.4f rss_ratio=%.3f\n", rate,
                split > 0 ? rate / split : 0.0, rssRatio);
    return 0;
}
