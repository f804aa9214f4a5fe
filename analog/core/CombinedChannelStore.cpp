/*
 * Keeps the interleaved samples of both inputs and, per input, a data line and a scaled line that
 * hold that input's values with empty entries at the other input's samples. addSample shifts one
 * entry into every history and, when the new value is present, fills the empty entries behind it
 * by linear interpolation from the same input's previous value. Every history is newest first, so
 * index 0 is the new value.
 */
#include "analog/core/CombinedChannelStore.h"

#include <algorithm>
#include <cmath>

namespace analog {
namespace {

constexpr int kInitialHighest = 100;

}  // namespace

CombinedChannelStore::CombinedChannelStore() {
    Class_Initialize();
}

void CombinedChannelStore::Class_Initialize() {
    samples_.reset(kInitialHighest);
    alerts_.reset(kInitialHighest, 0);
    // Channel slots start as -1, the value getChNo returns outside the history; updateDataSize
    // fills new slots with 0 instead.
    channels_.reset(kInitialHighest, -1);
    for (auto& row : dataLines_) row.reset(kInitialHighest, kEmptyDouble);
    for (auto& row : scaledLines_) row.reset(kInitialHighest, kEmptyFloat);
}

void CombinedChannelStore::updateDataSize(int n) {
    n = std::max(n, 0);
    samples_.resize(n);
    alerts_.resize(n, 0);
    channels_.resize(n, 0);
    for (auto& row : dataLines_) row.resize(n, kEmptyDouble);
    for (auto& row : scaledLines_) row.resize(n, kEmptyFloat);
}

namespace {

// The new value v, just shifted in, closes the gap behind it on its line.
void closeDataGap(platform::HistoryRing<double>& line, double v, int oldest) {
    // With no entry older than the new one there is nothing to close.
    if (oldest <= 0) return;
    // The usual gap: one sample of the other input since this input's last value. The same
    // arithmetic as the loop below with i = 2.
    if (oldest >= 2 && line.highest() >= 2 && std::isnan(line[1]) && !std::isnan(line[2])) {
        const double base = line[2];
        // The difference is rounded to float precision before halving, the same as in the loop
        // below.
        const double d = static_cast<float>(v - base);
        line[1] = base + (d / 2) * 1;
        return;
    }
    // The search for the previous value stops at the oldest filled sample or at the line's end.
    const int limit = std::min(oldest, line.highest());
    int i = 1;
    while (i <= limit && std::isnan(line[i])) ++i;
    // Nothing is filled when no earlier value lies within reach, or when the entry just behind the
    // new one already holds a value.
    if (i > limit || i == 1) return;
    const double base = line[i];
    const double d = static_cast<float>(v - base);
    // Example: v = 10 with the previous value 4 at i = 3 gives d = 6, so line[2] = 4 + 2 * 1 = 6
    // and line[1] = 4 + 2 * 2 = 8.
    for (int j = i - 1; j >= 1; --j) line[j] = base + (d / i) * (i - j);
}

// The same steps as closeDataGap, with the arithmetic in double and each result stored as float.
void closeScaledGap(platform::HistoryRing<float>& line, double v, int oldest) {
    if (oldest <= 0) return;
    if (oldest >= 2 && line.highest() >= 2 && std::isnan(line[1]) && !std::isnan(line[2])) {
        const float base = line[2];
        const double d = static_cast<float>(static_cast<float>(v) - base);
        line[1] = base + static_cast<float>((d / 2) * 1);
        return;
    }
    const int limit = std::min(oldest, line.highest());
    int i = 1;
    while (i <= limit && std::isnan(line[i])) ++i;
    if (i > limit || i == 1) return;
    const float base = line[i];
    const double d = static_cast<float>(static_cast<float>(v) - base);
    for (int j = i - 1; j >= 1; --j) {
        const float step = static_cast<float>((d / i) * (i - j));
        line[j] = base + step;
    }
}

}  // namespace

void CombinedChannelStore::addSample(int channel, const Cell& data, const Cell& scaled,
                                     std::string_view time) {
    setChNo(channel);
    setData(data);
    setTimeStamp(time);
    setScaleData(scaled);
    if (channel != 0 && channel != 1) return;  // no line of its own, and none of the other's
    const auto own = static_cast<std::size_t>(channel);
    const int oldest = samples_.oldest();
    scaledLines_[own].shiftIn(storedFloat(scaled));
    if (scaled) closeScaledGap(scaledLines_[own], *scaled, oldest);
    dataLines_[own].shiftIn(data ? *data : kEmptyDouble);
    if (data) closeDataGap(dataLines_[own], *data, oldest);
    // The other input's lines get an empty entry so that both lines stay aligned with the samples
    // history, index for index.
    dataLines_[1 - own].shiftIn(kEmptyDouble);
    scaledLines_[1 - own].shiftIn(kEmptyFloat);
}

void CombinedChannelStore::setDataLine(int row, const Cell& v) {
    if (row != 0 && row != 1) return;
    platform::HistoryRing<double>& line = dataLines_[static_cast<std::size_t>(row)];
    line.shiftIn(v ? *v : kEmptyDouble);
    // Only this row's line shifts; the other row and the samples history are left as they are.
    if (v) closeDataGap(line, *v, samples_.oldest());
}

Cell CombinedChannelStore::getDataLine(int row, int i) const {
    if (row != 0 && row != 1) return {};
    const platform::HistoryRing<double>& line = dataLines_[static_cast<std::size_t>(row)];
    return line.contains(i) ? cellOf(line[i]) : Cell();
}

void CombinedChannelStore::setScaleDataLine(int row, const Cell& v) {
    if (row != 0 && row != 1) return;
    platform::HistoryRing<float>& line = scaledLines_[static_cast<std::size_t>(row)];
    line.shiftIn(storedFloat(v));
    if (v) closeScaledGap(line, *v, samples_.oldest());
}

Cell CombinedChannelStore::getScaleDataLine(int row, int i) const {
    if (row != 0 && row != 1) return {};
    const platform::HistoryRing<float>& line = scaledLines_[static_cast<std::size_t>(row)];
    return line.contains(i) ? cellOf(line[i]) : Cell();
}

}  // namespace analog
