// The korvex-collector program with 64 simulated analog units at 200 samples per second each
// (100 per input), every unit logging both inputs and writing alert files, publishing everything
// to a local mosquitto broker that a subscriber in this process reads in full. Once every unit
// streams and a settling time has passed, three spans are measured: the collector process's CPU
// time (all its threads) against the wall time, and the delay of every message from its
// "received" time (when the collector took the sample in) to its arrival at the subscriber.
// Then the collector gets SIGTERM and must end with 0. The last line printed is
// "collector units=64 rate=<samples/s per unit> cpu_core_fraction=<f> p99_ms=<ms> lost=<n>
// load1=<l>": the samples per second per unit the collector took in (counted at the subscriber
// over the spans), the median CPU fraction of the spans, the 99th percentile of the delays, the
// sequence numbers missing at the subscriber plus the drops the collector reported, and the
// machine's 1-minute load average at the end.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "bench/StreamSubscriber.h"
#include "settings/IniFileMdl.h"
#include "tests/support/MosquittoBroker.h"
#include "tests/support/UnitSimProcess.h"

namespace {

constexpr int kUnits = 64;
constexpr int kSimulators = 2;  // unitsim processes, the units shared among them
constexpr int kPerInput = 100;  // samples per second on each of the two inputs
constexpr int kWebPort = 18391;
constexpr int kStreamWaitMs = 180000;  // until every unit streams
constexpr int kSettleMs = 5000;
constexpr int kSpans = 3;
constexpr int kSpanMs = 10000;
constexpr int kExitWaitMs = 90000;
constexpr float kUpperLimit = 985;  // input 0 climbs 0, 10, … 990: once a second
const QString kRootPassword = QStringLiteral("bench-root");

QStringList unitAddresses() {
    QStringList addresses;
    for (int i = 0; i < kUnits; ++i) addresses << QStringLiteral("127.0.90.%1").arg(i + 2);
    return addresses;
}

// The collector's CPU seconds so far (user + system, all threads), or a negative number.
double processCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    // Fields after the command name, which is in brackets and may hold spaces.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    const double ticks = fields[11].toDouble() + fields[12].toDouble();  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The settings file and credentials of a collector in a temporary folder: its program folder,
// its home and configuration folder, and the units' log and alert folders.
class CollectorFolder {
  public:
    QString prepare(quint16 brokerPort) {
        if (!dir_.isValid()) return QStringLiteral("no temporary folder");
        const QString program = dir_.filePath(QStringLiteral("program"));
        QDir().mkpath(program);
        programPath_ = program + QStringLiteral("/korvex-collector");
        if (!QFile::copy(QStringLiteral(COLLECTOR_PROGRAM), programPath_)) {
            return QStringLiteral("cannot copy %1").arg(QStringLiteral(COLLECTOR_PROGRAM));
        }
        std::vector<platform::ProfileChange> keys;
        const auto put = [&keys](const QString& section, const QString& key, const QString& value) {
            keys.push_back({section, key, value});
        };
        put(QStringLiteral("NETWORK"), QStringLiteral("UnitWebPort"), QString::number(kWebPort));
        put(QStringLiteral("MQTT"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        put(QStringLiteral("MQTT"), QStringLiteral("Port"), QString::number(brokerPort));
        put(QStringLiteral("MQTT"), QStringLiteral("ClientId"), QStringLiteral("bench"));
        const QStringList addresses = unitAddresses();
        for (int i = 0; i < addresses.size(); ++i) {
            const QString& unit = addresses[i];
            put(QStringLiteral("COLLECTOR"), QStringLiteral("Unit(%1)").arg(i + 1),
                unit + QStringLiteral(",analog,log"));
            const QString base = dir_.filePath(QStringLiteral("files/") + unit);
            for (int c = 0; c < 2; ++c) {
                const QString logs = base + QStringLiteral("/log%1/").arg(c);
                QDir().mkpath(logs);
                const QString ch = QStringLiteral("_Ch(%1)").arg(c);
                put(unit, QStringLiteral("Check_Log") + ch, QStringLiteral("1"));
                put(unit, QStringLiteral("Check_LogDataType_Data") + ch, QStringLiteral("1"));
                put(unit, QStringLiteral("Text_LogDataSize") + ch, QStringLiteral("1000"));
                put(unit, QStringLiteral("Text_LogOutputDir_Data") + ch, logs);
            }
            const QString alerts = base + QStringLiteral("/alerts/");
            QDir().mkpath(alerts);
            put(unit, QStringLiteral("Check_Ch0UpLimit"), QStringLiteral("1"));
            put(unit, QStringLiteral("Option_Ch0UpLimit(0)"), QStringLiteral("True"));
            put(unit, QStringLiteral("Ch0UpLimitDataVal"), QString::number(kUpperLimit));
            put(unit, QStringLiteral("Check_Ch0CSV"), QStringLiteral("1"));
            put(unit, QStringLiteral("Text_Ch0CSVDataSize"), QStringLiteral("5"));
            put(unit, QStringLiteral("Ch0CSVOutputDir"), alerts);
        }
        if (!settings::writePrivateProfileStrings(keys,
                                                  program + QStringLiteral("/INI_FILE.ini"))) {
            return QStringLiteral("cannot write the settings file");
        }
        const QString config = dir_.filePath(QStringLiteral("config/PlotKorvexData"));
        QDir().mkpath(config);
        QFile credentials(config + QStringLiteral("/credentials"));
        const QByteArray text = "root = " + kRootPassword.toUtf8() + "\n";
        if (!credentials.open(QIODevice::WriteOnly) || credentials.write(text) != text.size() ||
            !credentials.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            return QStringLiteral("cannot write the credentials file");
        }
        return {};
    }

    const QString& program() const { return programPath_; }
    QString home() const { return dir_.path(); }
    QString config() const { return dir_.filePath(QStringLiteral("config")); }

  private:
    QTemporaryDir dir_;
    QString programPath_;
};

// The collector as a child process; its log lines are kept.
class CollectorProcess {
  public:
    ~CollectorProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool start(const CollectorFolder& folder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.config());
        env.insert(QStringLiteral("HOME"), folder.home());
        process_.setProcessEnvironment(env);
        QObject::connect(&process_, &QProcess::readyReadStandardError,
                         [this] { log_ += process_.readAllStandardError(); });
        process_.start(folder.program(), {});
        return process_.waitForStarted(10000);
    }
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    void terminate() { ::kill(static_cast<pid_t>(process_.processId()), SIGTERM); }
    // The exit code, or -1 when it did not end in time or crashed.
    int waitForExit(int timeoutMs) {
        if (!QTest::qWaitFor([&] { return !running(); }, timeoutMs)) return -1;
        log_ += process_.readAllStandardError();
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    QString log() const { return QString::fromUtf8(log_); }

    // The drops the collector reported, the highest count each unit's lines named.
    quint64 reportedDrops() const {
        static const QRegularExpression dropped(
            QStringLiteral("^\\S+ (\\S+) .*送信できずに破棄 (\\d+)件"),
            QRegularExpression::MultilineOption);
        std::map<QString, quint64> byUnit;
        for (auto it = dropped.globalMatch(log()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            quint64& most = byUnit[m.captured(1)];
            most = std::max(most, m.captured(2).toULongLong());
        }
        quint64 total = 0;
        for (const auto& [unit, n] : byUnit) total += n;
        return total;
    }

  private:
    QProcess process_;
    QByteArray log_;
};

struct Span {
    double rate = 0;         // samples per second per unit
    double cpuFraction = 0;  // collector CPU seconds per wall second
    std::vector<double> delays;
};

struct Result {
    double rate = 0;
    double cpuFraction = 0;
    double p99 = 0;
    quint64 lost = 0;
};
std::optional<Result> result;
QString failure;

std::uint64_t analogTotal(const std::map<QByteArray, collectorbench::UnitTally>& units) {
    std::uint64_t n = 0;
    for (const auto& [unit, tally] : units) n += tally.analog;
    return n;
}

bool allStreaming(const collectorbench::StreamSubscriber& subscriber) {
    const auto units = subscriber.units();
    return std::count_if(units.begin(), units.end(),
                         [](const auto& u) { return u.second.analog > 0; }) >= kUnits;
}

Span measureSpan(collectorbench::StreamSubscriber& subscriber, qint64 pid) {
    const std::uint64_t before = analogTotal(subscriber.units());
    const double cpuBefore = processCpuSeconds(pid);
    subscriber.openSpan();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(kSpanMs);
    const double cpu = processCpuSeconds(pid) - cpuBefore;
    Span span;
    span.delays = subscriber.closeSpan();
    const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
    const std::uint64_t taken = analogTotal(subscriber.units()) - before;
    span.rate = static_cast<double>(taken) / seconds / kUnits;
    span.cpuFraction = cpu / seconds;
    return span;
}

// Waits until nothing new has arrived for a while: what the broker still held is in.
void waitQuiet(const collectorbench::StreamSubscriber& subscriber) {
    QElapsedTimer total;
    total.start();
    std::uint64_t last = subscriber.messages();
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 2000 && total.elapsed() < 30000) {
        QTest::qWait(200);
        if (const std::uint64_t now = subscriber.messages(); now != last) {
            last = now;
            still.restart();
        }
    }
}

QString run(benchmark::State& state) {
    testsupport::MosquittoBroker broker;
    if (QString error = broker.start(); !error.isEmpty()) return error;
    collectorbench::StreamSubscriber subscriber("korvex/#");
    if (QString error = subscriber.connect(broker.port()); !error.isEmpty()) return error;

    const QStringList addresses = unitAddresses();
    std::vector<std::unique_ptr<testsupport::UnitSimProcess>> sims;
    for (int s = 0; s < kSimulators; ++s) {
        QStringList args = {QStringLiteral("--web-port"),      QString::number(kWebPort),
                            QStringLiteral("--rate"),          QString::number(kPerInput),
                            QStringLiteral("--root-password"), kRootPassword};
        for (int i = s; i < addresses.size(); i += kSimulators) {
            args << QStringLiteral("--analog") << addresses[i];
        }
        sims.push_back(std::make_unique<testsupport::UnitSimProcess>());
        if (QString error = sims.back()->start(args); !error.isEmpty()) return error;
    }

    CollectorFolder folder;
    if (QString error = folder.prepare(broker.port()); !error.isEmpty()) return error;
    CollectorProcess collector;
    if (!collector.start(folder)) return QStringLiteral("the collector did not start");
    if (!QTest::qWaitFor([&] { return allStreaming(subscriber) || !collector.running(); },
                         kStreamWaitMs) ||
        !collector.running()) {
        return QStringLiteral("not every unit streamed (%1 of %2); collector log:\n%3")
            .arg(subscriber.units().size())
            .arg(kUnits)
            .arg(collector.log().right(4000));
    }
    QTest::qWait(kSettleMs);

    std::vector<double> rates, fractions, delays;
    for (int s = 0; s < kSpans; ++s) {
        Span span = measureSpan(subscriber, collector.pid());
        std::printf("span %d: rate=%.1f cpu_core_fraction=%.3f messages=%zu p99_ms=%.1f\n", s + 1,
                    span.rate, span.cpuFraction, span.delays.size(), percentile(span.delays, 0.99));
        std::fflush(stdout);
        rates.push_back(span.rate);
        fractions.push_back(span.cpuFraction);
        delays.insert(delays.end(), span.delays.begin(), span.delays.end());
    }

    collector.terminate();
    const int exitCode = collector.waitForExit(kExitWaitMs);
    waitQuiet(subscriber);
    quint64 missing = 0;
    quint64 alerts = 0;
    for (const auto& [unit, tally] : subscriber.units()) {
        missing += tally.missing();
        alerts += tally.alerts;
    }
    const quint64 drops = collector.reportedDrops();
    const QString log = collector.log();
    std::printf(
        "collector exit=%d files_written=%lld alert_messages=%llu missing=%llu drops=%llu "
        "unreadable=%llu%s\n",
        exitCode, static_cast<long long>(log.count(QStringLiteral("を出力しました"))),
        static_cast<unsigned long long>(alerts), static_cast<unsigned long long>(missing),
        static_cast<unsigned long long>(drops),
        static_cast<unsigned long long>(subscriber.unreadable()),
        log.contains(QStringLiteral("送りきれなかった")) ? " (messages left unsent)" : "");
    if (exitCode != 0) {
        return QStringLiteral("the collector ended with %1; its log:\n%2")
            .arg(exitCode)
            .arg(log.right(4000));
    }

    double sum = 0;
    for (double r : rates) sum += r;
    result = Result{sum / static_cast<double>(rates.size()), median(fractions),
                    percentile(delays, 0.99), missing + drops};
    state.counters["samples_per_s_per_unit"] = result->rate;
    state.counters["cpu_core_fraction"] = result->cpuFraction;
    state.counters["p99_ms"] = result->p99;
    state.counters["lost"] = static_cast<double>(result->lost);
    return {};
}

void BM_Collector(benchmark::State& state) {
    for (auto _ : state) {
        failure = run(state);
        if (!failure.isEmpty()) state.SkipWithError(qPrintable(failure));
    }
}
BENCHMARK(BM_Collector)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!result) {
        std::printf("collector failed: %s\n", qPrintable(failure));
        return 1;
    }
    double load[1] = {0};
    if (getloadavg(load, 1) != 1) load[0] = -1;
    std::printf(
        "collector units=%d rate=%.0f cpu_core_fraction=%.3f p99_ms=%.1f lost=%llu "
        "load1=%.2f\n",
        kUnits, result->rate, result->cpuFraction, result->p99,
        static_cast<unsigned long long>(result->lost), load[0]);
    return 0;
}
