#pragma once

#include <QObject>
#include <memory>
#include <vector>

#include "collector/CollectorConfig.h"
#include "collector/Credentials.h"
#include "collector/UnitRunner.h"

namespace collector {

// The units of the "COLLECTOR" section, each in its own session, until stop(): then every
// unit's disconnect sequence runs, the files still waiting are written, and finished() tells
// whether everything ended cleanly.
class Collector : public QObject {
    Q_OBJECT
  public:
    Collector(const CollectorConfig& config, const std::optional<Credentials>& credentials,
              QObject* parent = nullptr);
    ~Collector() override;

    void start();
    void stop();
    const std::vector<std::unique_ptr<UnitRunner>>& units() const { return units_; }

    // How long a stop waits at most for the units' disconnect sequences.
    static constexpr std::chrono::milliseconds kStopWait{30000};

  signals:
    void finished(bool clean);

  private:
    void unitStopped();
    void finish(bool clean);

    std::vector<std::unique_ptr<UnitRunner>> units_;
    bool stopping_ = false;
    bool finished_ = false;
};

}  // namespace collector
