/*
 * Feeds one channel's values into a block average and a moving average. Each average keeps a ring
 * for data values and one for scaled values, and a scaled entry is stored as NaN when empty and
 * counts as 0 in the sums. addSimple sums a full block of n values, then starts the next block
 * from zero. addMoving sums its first full window, then keeps running sums by dropping the value
 * that left and adding the new one.
 */
#include "analog/core/ChannelAveraging.h"

namespace analog {

void ChannelAveraging::reset() {
    simpleCount_ = movingCount_ = 0;
    movingSumData_ = movingSumScaled_ = 0.0f;
    newSimple_ = newMoving_ = false;
}

// Only one average restarts: with both switched on, the moving count and sums are left as they
// are.
void ChannelAveraging::restart() {
    if (simpleOn_) {
        simpleCount_ = 0;
    } else if (movingOn_) {
        movingCount_ = 0;
        movingSumData_ = 0.0f;
        movingSumScaled_ = 0.0f;
    }
}

void ChannelAveraging::setSimpleSize(std::int32_t n) {
    simpleSize_ = n;
    simpleData_.reset(n, 0.0f);
    simpleScaled_.reset(n, kEmptyFloat);
}

void ChannelAveraging::setMovingSize(std::int32_t n) {
    movingSize_ = n;
    movingData_.reset(n, 0.0f);
    movingScaled_.reset(n, kEmptyFloat);
}

std::optional<ChannelAveraging::Average> ChannelAveraging::addSimple(float value,
                                                                     const Cell& scaled) {
    const int n = simpleSize_;
    // A window that was never sized has no average.
    if (n < 1 || simpleData_.highest() < n) {
        newSimple_ = false;
        return std::nullopt;
    }
    simpleData_.shiftIn(value);
    simpleScaled_.shiftIn(storedFloat(scaled));
    ++simpleCount_;
    // With n = 3, the third value makes the count 3, so the block is summed and the count returns
    // to 0; an average comes every third value.
    if (simpleCount_ < n) {
        newSimple_ = false;
        return std::nullopt;
    }
    newSimple_ = true;
    float sumData = 0.0f;
    float sumScale = 0.0f;
    for (int k = 0; k < n; ++k) {
        sumData += simpleData_[k];
        sumScale += numberOf(simpleScaled_[k]);
    }
    simpleCount_ = 0;
    const float s = sumScale / static_cast<float>(n);
    // The scaled average is empty when this sample had no scaled value, although earlier empty
    // entries were summed as 0.
    return Average{sumData / static_cast<float>(n), scaled ? s : kEmptyFloat};
}

std::optional<ChannelAveraging::Average> ChannelAveraging::addMoving(float value,
                                                                     const Cell& scaled) {
    const int n = movingSize_;
    if (n < 1 || movingData_.highest() < n) {
        newMoving_ = false;
        return std::nullopt;
    }
    movingData_.shiftIn(value);
    movingScaled_.shiftIn(storedFloat(scaled));
    const int counted = movingCount_ + 1;
    movingCount_ = counted;
    if (counted < n) {
        newMoving_ = false;
        return std::nullopt;
    }
    newMoving_ = true;
    float sumData = 0.0f;
    float sumScale = 0.0f;
    // The first full window is summed entry by entry; each later value updates the stored sums
    // instead, and the count is held at n.
    if (counted == n) {
        for (int k = 0; k < n; ++k) {
            sumData += movingData_[k];
            sumScale += numberOf(movingScaled_[k]);
        }
    } else {
        // The value at index n has just left the window.
        sumData = (movingSumData_ - movingData_[n]) + movingData_[0];
        sumScale = (movingSumScaled_ - numberOf(movingScaled_[n])) + numberOf(movingScaled_[0]);
        movingCount_ = n;
    }
    movingSumData_ = sumData;
    movingSumScaled_ = sumScale;
    const float s = sumScale / static_cast<float>(n);
    return Average{sumData / static_cast<float>(n), scaled ? s : kEmptyFloat};
}

}  // namespace analog
