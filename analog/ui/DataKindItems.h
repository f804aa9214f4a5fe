#pragma once

#include <QString>

#include "analog/core/DataKind.h"
#include "analog/core/PlotViewer4IPAddrClass.h"

namespace analog {

// The objectName of a channel's item of a data kind in the setting menu:
// "mnuSettingCh0_ChangeData_BeforeScaling", "…_AfterScaling", "…_AvgData", "…_AvgScaleData".
QString dataKindItemName(int channel, DataKind kind);

// Ticks the channel's item of `kind` and unticks its other three, in menu order. Nothing
// without a setter.
void tickDataKindItems(const MenuCheckSetter& setMenuCheck, int channel, DataKind kind);

}  // namespace analog
