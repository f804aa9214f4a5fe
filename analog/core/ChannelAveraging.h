#pragma once

#include <cstdint>
#include <optional>

#include "analog/core/Cell.h"
#include "platform/HistoryRing.h"

namespace analog {

// The simple (block) and moving averages of one channel. All sums and averages are single
// precision; the moving average runs on its sums, so their rounding carries over until a restart.
class ChannelAveraging {
  public:
    // A new average: of the data values, and of the scaled values (empty when the sample that
    // completed it had no scaled value).
    struct Average {
        float data;
        float scaled;
    };

    // Both averages start afresh; the switches, sizes and value windows stay.
    void reset();
    // The average that is switched on starts afresh (the simple one when both are).
    void restart();

    bool simpleOn() const { return simpleOn_; }
    void setSimpleOn(bool on) { simpleOn_ = on; }
    bool movingOn() const { return movingOn_; }
    void setMovingOn(bool on) { movingOn_ = on; }
    std::int32_t simpleSize() const { return simpleSize_; }
    void setSimpleSize(std::int32_t n);
    std::int32_t movingSize() const { return movingSize_; }
    void setMovingSize(std::int32_t n);

    std::int32_t simpleCount() const { return simpleCount_; }
    std::int32_t movingCount() const { return movingCount_; }
    bool newSimple() const { return newSimple_; }
    bool newMoving() const { return newMoving_; }
    // A sample that took no part in averaging produced no new average.
    void clearNew() { newSimple_ = newMoving_ = false; }
    // The simple average's alert markers shift only as a block completes, the moving one's once
    // its window is full.
    bool simpleMarkerDue() const { return simpleCount_ == 0; }
    bool movingMarkerDue() const { return movingCount_ >= movingSize_; }

    // One value into an average; the new average when it produced one.
    std::optional<Average> addSimple(float value, const Cell& scaled);
    std::optional<Average> addMoving(float value, const Cell& scaled);

  private:
    bool simpleOn_ = false;
    bool movingOn_ = false;
    std::int32_t simpleSize_ = 0;
    std::int32_t movingSize_ = 0;
    platform::HistoryRing<float> simpleData_;
    platform::HistoryRing<float> simpleScaled_;
    platform::HistoryRing<float> movingData_;
    platform::HistoryRing<float> movingScaled_;

    std::int32_t simpleCount_ = 0;
    std::int32_t movingCount_ = 0;
    float movingSumData_ = 0.0f;
    float movingSumScaled_ = 0.0f;
    bool newSimple_ = false;
    bool newMoving_ = false;
};

}  // namespace analog
