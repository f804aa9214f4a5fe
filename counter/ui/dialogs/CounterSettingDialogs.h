#pragma once

namespace counter {

// Gives the counter monitor windows their three settings dialogs (targets, data logging,
// Y range). Called once at program start.
void registerCounterSettingDialogs();

}  // namespace counter
