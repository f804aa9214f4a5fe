#pragma once

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/UserPrompt.h"

namespace analog {
class Form_PlotWithIPAddr;
}

namespace monitor {
class MonitorWindow;
}

namespace windowbench {

// Each window benchmark runs this many times and reports the median: the machine is shared, and
// one run can meet a busy moment.
constexpr int kRuns = 3;
double median(std::vector<double> values);

// Runs the registered benchmarks offscreen with a QApplication alive, then prints the group's
// summary line.
int runOffscreen(int argc, char** argv, const std::function<void()>& printSummary);

// Answers the root login with the simulated unit's default and counts every other prompt.
class BenchPrompt final : public platform::UserPrompt {
  public:
    int messages = 0;
    QString lastMessage;

    platform::PromptAnswer message(const QString& text, const QString&, platform::PromptIcon,
                                   platform::PromptButtons) override {
        ++messages;
        lastMessage = text;
        return platform::PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> pickFolder(const QString&, bool, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<platform::LoginAnswer> login(const QString&, const QString&,
                                               const QString&) override {
        return platform::LoginAnswer{QStringLiteral("root"), QStringLiteral("root")};
    }
};

// Settings and standard folders in a temporary folder; the loopback-only guard on.
class BenchEnvironment {
  public:
    static constexpr int kWebPort = 18380;
    BenchEnvironment();
    // Writes the web port and the last address, so a new window names `address`:
    // `addressSection` "IP_ADDRESS" for analog windows, "(CT)IP_ADDRESS" for counter windows.
    void pointAt(const QString& address,
                 const QString& addressSection = QStringLiteral("IP_ADDRESS")) const;

  private:
    QTemporaryDir dir_;
};

// tools/unitsim as a child process. Empty on success.
class UnitSim {
  public:
    ~UnitSim();
    QString start(const QStringList& arguments);
    bool waitFor(const QString& fragment, int timeoutMs);

  private:
    std::unique_ptr<QProcess> process_;
    QByteArray output_;
};

// Presses "接続" and waits until the window plots; false after `timeoutMs`.
bool connectWindow(monitor::MonitorWindow& window, int timeoutMs);

// Resident memory of this process in bytes; CPU seconds (user + system) used so far.
long long residentBytes();
double cpuSeconds();
// The machine's load over the last minute, printed beside a CPU figure; -1 when unknown.
double load1();

// The windows' mean intake and the process's CPU time per second of wall time over a span.
struct FleetRate {
    double rate = 0;         // records per second per window
    double cpuFraction = 0;  // CPU seconds per wall second
};
// Every round of a benchmark; reported as medians.
struct FleetRuns {
    std::vector<double> rate;
    std::vector<double> cpuFraction;
    std::vector<double> rssPerWindowMiB;  // resident memory each window after the first added
    void add(const FleetRate& round) {
        rate.push_back(round.rate);
        cpuFraction.push_back(round.cpuFraction);
    }
};
// Waits `settleMs`, then measures over `measureMs`; `received(i)` is what window `i` has taken
// in since it opened.
FleetRate measureWindows(int windows, const std::function<quint64(int)>& received, int settleMs,
                         int measureMs);

// `count` loopback addresses 127.0.`subnet`.2 and on, one per simulated unit.
QStringList loopbackAddresses(int subnet, int count);

// Starts one simulated unit per address (`kindOption` "--analog" or "--counter", `perInput`
// records per second on each input, `unitOptions` added to its command line) and opens one
// connected window for each; `setUp` runs on each window before it connects. Empty on success,
// else what went wrong.
template <class Window>
QString openConnectedWindows(
    const BenchEnvironment& environment, UnitSim& unit, BenchPrompt& prompt, const char* kindOption,
    const QStringList& addresses, int perInput, const QString& addressSection,
    const std::function<void(Window&)>& setUp, std::vector<std::unique_ptr<Window>>& windows,
    const QStringList& unitOptions = {}, long long* rssAfterFirst = nullptr) {
    QStringList args = {QStringLiteral("--web-port"), QString::number(environment.kWebPort),
                        QStringLiteral("--rate"), QString::number(perInput)};
    args << unitOptions;
    for (const QString& address : addresses) args << QLatin1String(kindOption) << address;
    if (const QString started = unit.start(args); !started.isEmpty()) return started;
    for (const QString& address : addresses) {
        environment.pointAt(address, addressSection);
        auto window = std::make_unique<Window>(&prompt);
        window->show();
        if (setUp) setUp(*window);
        if (!connectWindow(*window, 20000)) return QStringLiteral("a window did not connect");
        windows.push_back(std::move(window));
        if (rssAfterFirst && windows.size() == 1) *rssAfterFirst = residentBytes();
    }
    return {};
}

// One round of a window benchmark: the units and their connected windows, `settleMs` of
// settling, then `measureMs` measured and added to `runs`; `received(window)` is what a window
// has taken in. The rate is reported as the counter `rateName`. A round that could not start marks
// `state`.
template <class Window>
void runWindowRound(benchmark::State& state, FleetRuns& runs, const char* kindOption,
                    const QStringList& addresses, int perInput, const QString& addressSection,
                    const std::function<void(Window&)>& setUp,
                    const std::function<quint64(const Window&)>& received, int settleMs,
                    int measureMs, const char* rateName) {
    BenchEnvironment environment;
    UnitSim unit;
    BenchPrompt prompt;
    std::vector<std::unique_ptr<Window>> windows;
    long long rssAfterFirst = 0;
    const QString failed =
        openConnectedWindows<Window>(environment, unit, prompt, kindOption, addresses, perInput,
                                     addressSection, setUp, windows, {}, &rssAfterFirst);
    if (!failed.isEmpty()) {
        state.SkipWithError(qPrintable(failed));
        return;
    }
    const FleetRate result = measureWindows(
        static_cast<int>(windows.size()),
        [&](int i) { return received(*windows[static_cast<std::size_t>(i)]); }, settleMs,
        measureMs);
    runs.add(result);
    // Measured after the span, so every window's chart holds its settled amount of data.
    if (windows.size() > 1) {
        const double perWindow = double(residentBytes() - rssAfterFirst) /
                                 double(windows.size() - 1) / (1024.0 * 1024.0);
        runs.rssPerWindowMiB.push_back(perWindow);
        state.counters["rss_per_window_mib"] = perWindow;
    }
    state.counters[rateName] = result.rate;
    state.counters["cpu_core_fraction"] = result.cpuFraction;
    state.counters["prompts"] = prompt.messages;
    windows.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The analog windows of the logging benchmarks keep their files under `folder`/in<input>/:
// "data/" and "scaled/" for the data logs, "alerts/" for the alert files.
QString inputFolder(const QString& folder, int input);
// Both inputs logged (data and scaled values), `rowsPerFile` rows to a file. Set before the
// window connects, so every sample is logged.
void configureLogging(analog::Form_PlotWithIPAddr& window, const QString& folder, int rowsPerFile);
// Both inputs tested against an upper limit the simulated unit passes once per hundred samples;
// input 0 writes alert files. Set once connected: the connect reads the unit's alert settings.
void configureAlerts(analog::Form_PlotWithIPAddr& window, const QString& folder);
// The CSV files under `folder`, subfolders included.
int countCsvFiles(const QString& folder);
// Sample lines the windows have taken in since they opened.
quint64 receivedSamples(const std::vector<std::unique_ptr<analog::Form_PlotWithIPAddr>>& windows);

}  // namespace windowbench
