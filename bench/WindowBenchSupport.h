#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/UserPrompt.h"

namespace monitor {
class MonitorWindow;
}

namespace windowbench {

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

// The windows' mean intake and the process's CPU time per second of wall time over a span.
struct FleetRate {
    double rate = 0;         // records per second per window
    double cpuFraction = 0;  // CPU seconds per wall second
};
// Waits `settleMs`, then measures over `measureMs`; `received(i)` is what window `i` has taken
// in since it opened.
FleetRate measureWindows(int windows, const std::function<quint64(int)>& received, int settleMs,
                         int measureMs);

// Resident memory of this process in bytes; CPU seconds (user + system) used so far.
long long residentBytes();
double cpuSeconds();

}  // namespace windowbench
