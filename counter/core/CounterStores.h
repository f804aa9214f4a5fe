#pragma once

#include <array>
#include <cstdint>

#include "counter/core/CTChannelClass.h"
#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTTargetSettingCls.h"

namespace counter {

// What a counter monitor window keeps of its unit's stream: a store and a results-with-target
// chart per input (index 2 is never used), the target lists and the seventh value of the last
// frame.
struct CounterStores {
    static constexpr int kInputs = 2;

    CTChannelClass& channel(int input) { return channels[static_cast<std::size_t>(input)]; }
    CTChartWithTarget& chart(int input) { return charts[static_cast<std::size_t>(input)]; }

    std::array<CTChannelClass, 3> channels;
    std::array<CTChartWithTarget, 3> charts;
    CTTargetSettingCls targets;
    std::int32_t SampleSeconds = 0;
};

}  // namespace counter
