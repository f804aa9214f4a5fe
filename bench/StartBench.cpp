// The program's start as a user meets it, under Xvfb: from process start until the start window
// has painted and the event loop is idle, and, opened from it with its buttons, a first analog
// and a first counter window until each has painted and is idle. Each of ten launches runs a
// copy of the program with a settings folder of its own (option --measure-start prints the
// times). The last line printed is
// "start start_window_ms=<median> analog_window_ms=<median> counter_window_ms=<median>
// load1=<load>".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLaunches = 10;

std::map<std::string, std::vector<double>> runs;

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double load1() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// An X server of the benchmark's own, on a local socket only.
class Xvfb {
  public:
    QString start() {
        for (int display = 150; display < 250; ++display) {
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
            if (QFile::exists(socket)) continue;
            process_.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (QFile::exists(socket)) return QStringLiteral(":%1").arg(display);
            process_.kill();
            process_.waitForFinished();
        }
        return {};
    }
    ~Xvfb() {
        process_.terminate();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
};

std::optional<QString> display;

// One launch: the three times, or nothing when the program did not report them.
std::optional<std::map<std::string, double>> launch() {
    QTemporaryDir dir;
    const QString program = dir.path() + QStringLiteral("/PlotKorvexData");
    if (!QFile::copy(QStringLiteral(KORVEX_PROGRAM), program)) return std::nullopt;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), *display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
    process.setProcessEnvironment(env);
    const qint64 started = monotonicNs();
    process.start(program, {QStringLiteral("--measure-start")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::fprintf(stderr, "launch failed: %s\n%s\n", process.readAllStandardOutput().constData(),
                     process.readAllStandardError().constData());
        return std::nullopt;
    }
    std::map<std::string, double> times;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        const std::string key = line.left(eq).toStdString();
        if (key == "start_window_idle_ns") {
            times["start_window_ms"] = (line.mid(eq + 1).toLongLong() - started) / 1e6;
        } else {
            times[key] = line.mid(eq + 1).toDouble();
        }
    }
    if (times.size() != 3) return std::nullopt;
    return times;
}

void BM_Start(benchmark::State& state) {
    for (auto _ : state) {
        const auto times = launch();
        if (!times) {
            state.SkipWithError("the program did not report its start");
            return;
        }
        for (const auto& [key, ms] : *times) {
            runs[key].push_back(ms);
            state.counters[key] = ms;
        }
    }
}
BENCHMARK(BM_Start)
    ->Iterations(1)
    ->Repetitions(kLaunches)
    ->ReportAggregatesOnly(false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Xvfb xvfb;
    display = xvfb.start();
    if (display->isEmpty()) {
        std::fprintf(stderr, "start: no X server (Xvfb) could be started\n");
        return 1;
    }
    // A first launch warms the file cache; it is not counted.
    (void)launch();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf(
        "start start_window_ms=%.1f analog_window_ms=%.1f counter_window_ms=%.1f load1=%.2f\n",
        median(runs["start_window_ms"]), median(runs["analog_window_ms"]),
        median(runs["counter_window_ms"]), load1());
    return 0;
}
