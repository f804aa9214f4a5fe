#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "analog/core/ChannelKinds.h"
#include "analog/core/ValueHistory.h"

namespace analog {

// The values kept around an alert for its file: the latest `size` values of each kind, and the
// count of values that followed the alert (-1 while no alert waits for its file).
class ChannelAlertWindow {
  public:
    // Empty histories of highest index `highest`, no alert waiting. The size stays.
    void reset(int highest);

    ValueHistory& values(AlertKind kind) { return kinds_[indexOf(kind)]; }
    const ValueHistory& values(AlertKind kind) const { return kinds_[indexOf(kind)]; }
    // Keeps the newest entries of every kind.
    void resize(int highest);

    std::int32_t size() const { return size_; }
    // `n` values per file, the alert in the middle; a count past the new half is dropped.
    void setSize(std::int32_t n);
    // The count at which the file is due.
    std::int32_t halfSize() const { return halfSize_; }

    std::int32_t countUp() const { return countUp_; }
    void setCountUp(std::int32_t n) { countUp_ = n; }
    void incrementCountUp() { ++countUp_; }
    // The threshold text of the alert that opened the window.
    const QString& whichLimit() const { return whichLimit_; }
    void setWhichLimit(const QString& which) { whichLimit_ = which; }

  private:
    std::array<ValueHistory, 3> kinds_;
    std::int32_t size_ = 0;
    std::int32_t halfSize_ = 0;
    std::int32_t countUp_ = -1;
    QString whichLimit_;
};

}  // namespace analog
