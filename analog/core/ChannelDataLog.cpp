/*
 * Sizes, rewinds and reads the six log blocks of a channel; times are kept as raw bytes and
 * decoded only when read as text.
 */
#include "analog/core/ChannelDataLog.h"

#include <algorithm>

#include "analog/core/UnitText.h"

namespace analog {

void ChannelDataLog::resize(int n) {
    // n rows past row 0: n = 10 gives 11 entries, so highest() returns 10; a negative n gives one
    // entry.
    const auto entries = static_cast<std::size_t>(std::max(n, 0)) + 1;
    for (Block& block : blocks_) {
        block.values.assign(entries, kEmptyFloat);
        block.times.assign(entries, std::string());
    }
    rewind();
}

void ChannelDataLog::rewind() {
    for (Block& block : blocks_) block.point = 0;
}

QString ChannelDataLog::timeText(LogKind kind, int i) const {
    return decodeUnitText(time(kind, i));
}

void ChannelDataLog::setPoint(LogKind kind, int p) {
    blocks_[indexOf(kind)].point = std::clamp(p, 0, highest());
}

}  // namespace analog
