#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

#include "collector/CollectorConfig.h"
#include "collector/CollectorPrompt.h"
#include "monitor/core/UnitSession.h"

class QTimer;

namespace collector {

// One unit of a collector: its session without a screen, connected until stop(), connected
// again with a growing pause when the connect fails or the session breaks, logging from the
// start when the unit's entry says so. Every event becomes a log line.
class UnitRunner : public QObject, private monitor::SessionView {
    Q_OBJECT
  public:
    UnitRunner(const CollectorUnit& unit, std::optional<QString> rootPassword,
               QObject* parent = nullptr);
    ~UnitRunner() override;

    void start();
    // The unit's disconnect sequence (its tasks stopped) and its files written; stopped()
    // follows, also when the sequence fails.
    void stop();
    bool isStopped() const { return state_ == State::Stopped; }

    monitor::UnitSession& session() { return *session_; }
    const QString& address() const { return address_; }

    // The pause before the next connect attempt, as the command session's.
    static constexpr std::chrono::milliseconds kFirstRetry{1000};
    static constexpr std::chrono::milliseconds kLongestRetry{30000};

  signals:
    void stopped();

  private:
    enum class State { Idle, Connecting, Running, Waiting, Disconnecting, Stopped };

    void connectNow();
    void retryLater(const QString& why);
    void finishStop();
    void wireLog();

    // SessionView: how the connect and disconnect flows end.
    void setConnectEnabled(bool on) override;
    void setDisconnectEnabled(bool on) override;
    void startPlotting() override;
    void disconnectReset() override;

    CollectorUnit unit_;
    QString address_;
    CollectorPrompt prompt_;
    std::unique_ptr<monitor::UnitSession> session_;
    QTimer* retryTimer_ = nullptr;
    std::chrono::milliseconds retryDelay_ = kFirstRetry;
    State state_ = State::Idle;
    bool stopRequested_ = false;
    bool loggingLogged_ = false;
};

}  // namespace collector
