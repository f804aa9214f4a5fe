#pragma once

namespace analog {

// Gives the analog monitor windows their four settings dialogs (alerts, averaging, data
// logging, Y range). Called once at program start.
void registerAnalogSettingDialogs();

}  // namespace analog
