#pragma once

#include <array>
#include <cstdint>

#include "analog/core/ChannelKinds.h"
#include "analog/core/ValueHistory.h"
#include "platform/HistoryRing.h"

namespace analog {

// What the chart and the latest-value panel show of one channel: the samples and both averages,
// each kind with its alert markers (1 where a threshold tripped, else 0) and its alert count.
class ChannelHistory {
  public:
    // Every history empty with highest index `highest`; no alerts counted.
    void reset(int highest);
    // Keeps the newest entries of every history; new markers are 0. The counts stay.
    void resize(int highest);
    int highest() const { return kinds_[0].values.highest(); }

    ValueHistory& values(AlertKind kind) { return kinds_[indexOf(kind)].values; }
    const ValueHistory& values(AlertKind kind) const { return kinds_[indexOf(kind)].values; }

    void shiftAlert(AlertKind kind, std::int32_t marker) {
        kinds_[indexOf(kind)].alerts.shiftIn(marker);
    }
    std::int32_t alert(AlertKind kind, int i) const {
        const platform::HistoryRing<std::int32_t>& alerts = kinds_[indexOf(kind)].alerts;
        return alerts.contains(i) ? alerts[i] : 0;
    }
    std::int32_t alertCount(AlertKind kind) const { return kinds_[indexOf(kind)].alertCount; }
    void countAlert(AlertKind kind) { ++kinds_[indexOf(kind)].alertCount; }

  private:
    struct Kind {
        ValueHistory values;
        platform::HistoryRing<std::int32_t> alerts;
        std::int32_t alertCount = 0;
    };
    std::array<Kind, 3> kinds_;
};

}  // namespace analog
