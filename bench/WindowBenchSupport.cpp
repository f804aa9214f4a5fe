/*
 * Provides the helpers shared by the window benchmarks: a throwaway folder set behind a
 * loopback-only network guard, a simulated-unit child process, window connection, logging and
 * alert setup, and process-wide measures (resident memory, CPU time, load, median).
 * BenchEnvironment must exist before any window, because it redirects the application folders and
 * so the settings file that pointAt() writes. measureWindows() samples each window's counter and
 * the process CPU time before and after a span during which the Qt event loop keeps running, so
 * the windows keep receiving. runOffscreen() picks the offscreen platform before QApplication
 * exists and prints the summary after all benchmarks.
 */
#include "bench/WindowBenchSupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "monitor/MonitorWindow.h"
#include "platform/AppFolders.h"
#include "platform/net/NetworkGuard.h"
#include "settings/IniFileMdl.h"

namespace windowbench {

BenchEnvironment::BenchEnvironment() {
    // Any destination other than loopback ends the process at once.
    platform::setLoopbackOnly(true, [](const QString& message) {
        std::fprintf(stderr, "refused destination: %s\n", qPrintable(message));
        std::abort();
    });
    platform::AppFolders folders;
    folders.program = dir_.path() + QStringLiteral("/program");
    folders.desktop = dir_.path() + QStringLiteral("/Desktop");
    folders.documents = dir_.path() + QStringLiteral("/Documents");
    // The output service's fallback folder lies under data: never the real home.
    folders.config = dir_.path() + QStringLiteral("/config");
    folders.data = dir_.path() + QStringLiteral("/data");
    // All folders exist before the application uses them.
    for (const QString& path :
         {folders.program, folders.desktop, folders.documents, folders.config, folders.data}) {
        QDir().mkpath(path);
    }
    platform::setAppFolders(folders);
}

void BenchEnvironment::pointAt(const QString& address, const QString& addressSection) const {
    const QString ini = settings::iniFilePath();
    settings::writePrivateProfileString(QStringLiteral("NETWORK"), QStringLiteral("UnitWebPort"),
                                        QString::number(kWebPort), ini);
    const QStringList parts = address.split(u'.');
    for (int i = 0; i < 4; ++i) {
        settings::writePrivateProfileString(
            addressSection, QStringLiteral("Addr") + QString::number(i + 1), parts[i], ini);
    }
}

UnitSim::~UnitSim() {
    if (process_) {
        // Kill rather than terminate, with a wait of at most 3 s.
        process_->kill();
        process_->waitForFinished(3000);
    }
}

QString UnitSim::start(const QStringList& arguments) {
    process_ = std::make_unique<QProcess>();
    // The child's stderr passes straight through, while stdout is collected in output_ for
    // waitFor().
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput,
                     [this] { output_ += process_->readAllStandardOutput(); });
    process_->start(QStringLiteral(UNITSIM_PROGRAM),
                    arguments + QStringList{QStringLiteral("--no-search")});
    // Waits up to 10 s for the ready line, and on failure returns all the output seen so far.
    if (!waitFor(QStringLiteral("unitsim ready"), 10000)) {
        return QStringLiteral("unitsim not ready: ") + QString::fromUtf8(output_);
    }
    return {};
}

bool UnitSim::waitFor(const QString& fragment, int timeoutMs) {
    // output_ only grows, so text printed earlier still matches; qWaitFor runs the event loop that
    // delivers the output.
    return QTest::qWaitFor([&] { return output_.contains(fragment.toUtf8()); }, timeoutMs);
}

bool connectWindow(monitor::MonitorWindow& window, int timeoutMs) {
    window.findChild<QPushButton*>(QStringLiteral("Command_AutoConnect"))->click();
    auto* log = window.findChild<QLabel*>(QStringLiteral("Label_Log"));
    // Counts as connected when ConnectState() is 2 and the log label is empty.
    return QTest::qWaitFor([&] { return window.ConnectState() == 2 && log->text().isEmpty(); },
                           timeoutMs);
}

QStringList loopbackAddresses(int subnet, int count) {
    QStringList addresses;
    for (int i = 0; i < count; ++i) {
        addresses << QStringLiteral("127.0.%1.%2").arg(subnet).arg(i + 2);
    }
    return addresses;
}

FleetRate measureWindows(int windows, const std::function<quint64(int)>& received, int settleMs,
                         int measureMs) {
    // Baselines are taken only after settling, so connection start-up stays out of the span.
    QTest::qWait(settleMs);
    std::fprintf(stderr, "measuring %d windows\n", windows);  // where a profiler may attach
    std::vector<quint64> before;
    for (int i = 0; i < windows; ++i) before.push_back(received(i));
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(measureMs);
    const double cpu = cpuSeconds() - cpuBefore;
    const double seconds = wall.elapsed() / 1000.0;

    quint64 taken = 0;
    for (int i = 0; i < windows; ++i) taken += received(i) - before[static_cast<std::size_t>(i)];
    // E.g. 2 windows taking 3000 records in 1.5 s give 1000 per second per window; the CPU
    // fraction can exceed 1 with several threads.
    return {taken / seconds / windows, cpu / seconds};
}

QString inputFolder(const QString& folder, int input) {
    return folder + QStringLiteral("/in%1").arg(input);
}

void configureLogging(analog::Form_PlotWithIPAddr& window, const QString& folder, int rowsPerFile) {
    for (int c = 0; c < 2; ++c) {
        analog::KorvexChannelClass& ch = window.stores().channel(c);
        const QString base = inputFolder(folder, c);
        // Creates the folders first, so the log and alert output directories exist.
        QDir().mkpath(base + QStringLiteral("/data"));
        QDir().mkpath(base + QStringLiteral("/scaled"));
        QDir().mkpath(base + QStringLiteral("/alerts"));
        ch.setCheck_Log(1);
        ch.setCheck_LogDataType_Data(1);
        ch.setCheck_LogDataType_ScaleData(1);
        ch.setText_LogOutputDir_Data(base + QStringLiteral("/data/"));
        ch.setText_LogOutputDir_ScaleData(base + QStringLiteral("/scaled/"));
        ch.setText_LogDataSize(QString::number(rowsPerFile));
        // Sets both the text setting and the effective rows per file.
        ch.updateLogDataSize(rowsPerFile);
    }
    window.setFlg_isLogging(true);
}

void configureAlerts(analog::Form_PlotWithIPAddr& window, const QString& folder) {
    for (int c = 0; c < 2; ++c) {
        analog::KorvexChannelClass& ch = window.stores().channel(c);
        ch.setUpLimitValDataType(QStringLiteral("Data"));
        // The unit's data values climb 1000*c + 0, 10, … 990 and start again.
        ch.setUpLimitVal(static_cast<float>(1000 * c + 985));
        ch.setCheckUpLimit(true);
        ch.setCSVDataSize(5);
        ch.setCSVOutputDir(inputFolder(folder, c) + QStringLiteral("/alerts/"));
        // Only input 0 writes alert CSV files; input 1 is still checked against its limit.
        ch.setCheckCsv(c == 0);
    }
}

int countCsvFiles(const QString& folder) {
    int n = 0;
    QDirIterator it(folder, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

quint64 receivedSamples(const std::vector<std::unique_ptr<analog::Form_PlotWithIPAddr>>& windows) {
    quint64 n = 0;
    for (const auto& w : windows) n += w->receivedSampleCount();
    return n;
}

long long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field of statm is resident pages, multiplied by the page size; 0 when the file
    // cannot be read.
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double load1() {
    double load[1];
    // -1 when the load average is not available.
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int runOffscreen(int argc, char** argv, const std::function<void()>& printSummary) {
    // Set before QApplication is constructed, so the offscreen platform plugin is the one chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printSummary();
    return 0;
}

}  // namespace windowbench
