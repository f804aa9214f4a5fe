/*
 * Keeps a channel's unit text, holding its raw bytes to skip decoding an unchanged unit, and
 * rounds scaled extremes into the int32 range.
 */
#include "analog/core/ChannelLatest.h"

#include <algorithm>
#include <limits>

#include "analog/core/UnitText.h"

namespace analog {

void ChannelLatest::reset() {
    unit_.clear();
    unitBytes_.clear();
    dataMax_ = dataMin_ = kEmptyFloat;
}

void ChannelLatest::setUnit(std::string_view cp932) {
    // The same on almost every sample of a channel.
    if (std::string_view(unitBytes_.constData(), static_cast<std::size_t>(unitBytes_.size())) ==
        cp932) {
        return;
    }
    unitBytes_ = QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size()));
    unit_ = decodeUnitText(cp932);
}

std::int32_t ChannelLatest::rounded(float v) {
    // Under the default rounding mode halves go to even, so 2.5 gives 2; clamping before the cast
    // keeps large values within int32.
    const double r = std::nearbyint(static_cast<double>(v));
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(r, lo, hi));
}

}  // namespace analog
