#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "analog/core/Cell.h"
#include "platform/HistoryRing.h"
#include "platform/ShortText.h"

namespace analog {

// The values, scaled values and times of one kind of value, newest first (highest index n,
// n + 1 entries), with the index of the oldest value shifted in so far. An index outside the
// history reads as empty.
class ValueHistory {
  public:
    // Every entry empty, nothing shifted in.
    void reset(int highest);
    // Keeps the newest entries; the oldest index becomes the last of the leading filled values.
    void resize(int highest);
    int highest() const { return data_.highest(); }

    void shiftData(float stored) {
        data_.shiftIn(stored);
        if (oldest_ < data_.highest()) ++oldest_;
    }
    void shiftScaled(float stored) { scaled_.shiftIn(stored); }
    // Texts keep their capacity, so steady-state shifts do not allocate.
    void shiftTime(std::string_view text) { platform::assignText(times_.shiftInPlace(), text); }

    Cell data(int i) const { return data_.contains(i) ? cellOf(data_[i]) : Cell(); }
    Cell scaled(int i) const { return scaled_.contains(i) ? cellOf(scaled_[i]) : Cell(); }
    std::string_view timeBytes(int i) const {
        return times_.contains(i) ? std::string_view(times_[i]) : std::string_view();
    }
    QString timeText(int i) const;

    int oldest() const { return oldest_; }
    void setOldest(int n) { oldest_ = n; }

  private:
    platform::HistoryRing<float> data_;
    platform::HistoryRing<float> scaled_;
    platform::HistoryRing<std::string> times_;
    int oldest_ = -1;
};

}  // namespace analog
