/*
 * Resets or resizes the three parallel rings together so that their indices stay aligned, and
 * decodes the stored time bytes only when they are read.
 */
#include "analog/core/ValueHistory.h"

#include <cmath>

#include "analog/core/UnitText.h"

namespace analog {

void ValueHistory::reset(int highest) {
    data_.reset(highest, kEmptyFloat);
    scaled_.reset(highest, kEmptyFloat);
    times_.reset(highest, {});
    oldest_ = -1;
}

void ValueHistory::resize(int highest) {
    data_.resize(highest, kEmptyFloat);
    scaled_.resize(highest, kEmptyFloat);
    times_.resize(highest, {});
    // The oldest index is taken from the leading data entries that are not NaN. For example, 5.0,
    // 3.0, NaN at indices 0 to 2 gives an oldest index of 1; an empty history gives -1.
    int n = 0;
    while (n <= data_.highest() && !std::isnan(data_[n])) ++n;
    oldest_ = n - 1;
}

QString ValueHistory::timeText(int i) const {
    return decodeUnitText(timeBytes(i));
}

}  // namespace analog
