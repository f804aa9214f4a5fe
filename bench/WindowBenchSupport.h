#pragma once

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
namespace counter {
class Form_PlotWithIPAddr_verCT;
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
bool connectWindow(analog::Form_PlotWithIPAddr& window, int timeoutMs);
bool connectWindow(counter::Form_PlotWithIPAddr_verCT& window, int timeoutMs);

// Resident memory of this process in bytes; CPU seconds (user + system) used so far.
long long residentBytes();
double cpuSeconds();

}  // namespace windowbench
