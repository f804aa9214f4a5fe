#pragma once

namespace counter {

// The counter window's displays, in the order of the display menu.
enum class CounterDisplay { AllInputs = 0, TargetInput0 = 1, TargetInput1 = 2, Andon = 3 };

}  // namespace counter
