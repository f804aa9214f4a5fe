// The CSV viewer on a data-log file of 1,000,000 rows as the analog side writes it: the whole
// read (encoding check, lines, rows kept) and then every page of 200 rows cut into the chart's
// table, next to a bare memchr line split of the same bytes. The same for two files of long
// non-ASCII lines (CP932 and UTF-8), whose text grows when decoded. Before the runs, one read
// and paging of each file is measured for its peak memory. The last two lines printed are
// "csv_nonascii rows_per_s=<slower shape's rows/s> rss_ratio=<larger shape's peak RSS growth /
// file size>" and
// "csv rows_per_s=<rows/s> memchr_ratio=<rate / memchr lines per s> rss_ratio=<peak RSS growth
// / file size>".
#include <benchmark/benchmark.h>

#include "bench/MemchrLineSplit.h"
#include "bench/PeakRss.h"
#include "bench/RateReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "csvview/CsvFileBytes.h"
#include "csvview/CsvFileReader.h"
#include "csvview/PlotViewer4CsvClass.h"
#include "platform/Cp932.h"

namespace {

constexpr int kRows = 1'000'000;
constexpr int kPageRows = 200;
// Lines long but within the reader's limit, in a file of about 32 MiB.
constexpr int kNonAsciiLineBytes = 60'000;
constexpr qint64 kNonAsciiFileBytes = qint64{32} << 20;
static_assert(kNonAsciiLineBytes < csvview::kMaxLineBytes);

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

enum class NonAscii { Cp932, Utf8 };

// A data-log file whose rows are a long non-ASCII label and a value: CP932 text mixes two-byte
// kanji with one-byte katakana (three bytes each once decoded to UTF-8).
struct NonAsciiFile : BenchFile {
    int rows = 0;
};

NonAsciiFile makeNonAsciiFile(NonAscii shape) {
    const auto encode = [shape](const QString& text) {
        return shape == NonAscii::Cp932 ? platform::toCp932(text) : text.toUtf8();
    };
    NonAsciiFile f;
    f.path = f.dir.path() + QStringLiteral("/nonascii.csv");
    std::FILE* out = std::fopen(QFile::encodeName(f.path).constData(), "wb");
    const QByteArray head =
        encode(QStringLiteral("Korvexデータグラフ化ツール / データログ情報\r\n"
                              "Channel:0 ストリーミングデータ・データログ出力\r\n"
                              "入力0のデータログを出力しました\r\n\r\n"
                              "出力データ:データ値\r\n"
                              "時刻,mA\r\n"));
    std::fwrite(head.constData(), 1, static_cast<size_t>(head.size()), out);
    const QByteArray unit = encode(QStringLiteral("計測値ｹｲｿｸﾁ注記ﾁｭｳｷ"));
    QByteArray label;
    while (label.size() + unit.size() <= kNonAsciiLineBytes - 16) label += unit;
    // Whole pages only: a last, shorter page would be shown as the last full one.
    for (qint64 written = head.size(); written < kNonAsciiFileBytes || f.rows % kPageRows != 0;
         ++f.rows) {
        const QByteArray line = label + QByteArray(",") + QByteArray::number(f.rows % 20) + "\r\n";
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out);
        written += line.size();
    }
    std::fclose(out);
    f.bytes = QFileInfo(f.path).size();
    return f;
}

NonAsciiFile& nonAsciiFile(NonAscii shape) {
    static NonAsciiFile cp932 = makeNonAsciiFile(NonAscii::Cp932);
    static NonAsciiFile utf8 = makeNonAsciiFile(NonAscii::Utf8);
    return shape == NonAscii::Cp932 ? cp932 : utf8;
}

// One read and every page; the rows paged.
long long readAndPage(const QString& path, platform::ChartTable& table) {
    const csvview::CsvReadResult read = csvview::readCsvData(path);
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

long long readAndPage(platform::ChartTable& table) {
    return readAndPage(benchFile().path, table);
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

void BM_ReadNonAscii(benchmark::State& state, NonAscii shape) {
    const NonAsciiFile& file = nonAsciiFile(shape);
    platform::ChartTable table;
    for (auto _ : state) {
        if (readAndPage(file.path, table) != file.rows) {
            state.SkipWithError("rows were lost");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * file.rows);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK_CAPTURE(BM_ReadNonAscii, cp932, NonAscii::Cp932)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_ReadNonAscii, utf8, NonAscii::Utf8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Peak RSS growth of one read and paging of a file, against its size; the peak is first
// lowered to the memory in use, so an earlier, larger step does not hide this one's.
double nonAsciiRssRatio(NonAscii shape) {
    const NonAsciiFile& file = nonAsciiFile(shape);
    if (!resetPeakRss()) std::fprintf(stderr, "csv: the peak memory could not be reset\n");
    const long before = peakRssKb();
    platform::ChartTable table;
    if (readAndPage(file.path, table) != file.rows) return -1;
    return static_cast<double>(peakRssKb() - before) * 1024.0 / file.bytes;
}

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
    // Both files exist before either is measured.
    nonAsciiFile(NonAscii::Cp932);
    nonAsciiFile(NonAscii::Utf8);
    const double cp932Ratio = nonAsciiRssRatio(NonAscii::Cp932);
    const double utf8Ratio = nonAsciiRssRatio(NonAscii::Utf8);
    if (cp932Ratio < 0 || utf8Ratio < 0) {
        std::fprintf(stderr, "csv: a non-ASCII file did not read\n");
        return 1;
    }

    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double rate = 0;
    double split = 0;
    double cp932Rate = 0;
    double utf8Rate = 0;
    for (const auto& [name, perSecond] : reporter.perSecond) {
        const bool median = name.find("_median") != std::string::npos;
        if (name.rfind("BM_ReadAndPage", 0) == 0 && median) rate = perSecond;
        if (name.rfind("BM_MemchrLineSplit", 0) == 0) split = perSecond;
        if (name.rfind("BM_ReadNonAscii/cp932", 0) == 0 && median) cp932Rate = perSecond;
        if (name.rfind("BM_ReadNonAscii/utf8", 0) == 0 && median) utf8Rate = perSecond;
    }
    std::printf(
        "csv_nonascii_shapes cp932_rows_per_s=%.0f cp932_rss_ratio=%.3f "
        "utf8_rows_per_s=%.0f utf8_rss_ratio=%.3f\n",
        cp932Rate, cp932Ratio, utf8Rate, utf8Ratio);
    std::printf("csv_nonascii rows_per_s=%.0f rss_ratio=%.3f\n", std::min(cp932Rate, utf8Rate),
                std::max(cp932Ratio, utf8Ratio));
    std::printf("csv rows_per_s=%.0f memchr_ratio=%.4f rss_ratio=%.3f\n", rate,
                split > 0 ? rate / split : 0.0, rssRatio);
    return 0;
}
