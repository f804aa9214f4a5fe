#pragma once

#include <QString>

#include "monitor/SharedDialogs.h"

namespace counter {

class Form_PlotWithIPAddr_verCT;

// The shared windows a counter monitor window opens from its menus (see
// monitor::SharedDialogRegistry).
enum class CounterDialog { TargetValSetting, SettingLogging, YAxisDataScale, SearchUnits };

using CounterDialogRegistry =
    monitor::SharedDialogRegistry<CounterDialog, Form_PlotWithIPAddr_verCT, 4>;
using CounterDialogFactory = CounterDialogRegistry::Factory;

void registerCounterDialog(CounterDialog dialog, CounterDialogFactory factory);
const CounterDialogFactory& counterDialogFactory(CounterDialog dialog);

// The objectName each of them carries.
QString counterDialogName(CounterDialog dialog);

}  // namespace counter
