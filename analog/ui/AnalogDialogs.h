#pragma once

#include <QString>
#include <functional>

#include "monitor/SharedDialogs.h"

namespace analog {

class Form_PlotWithIPAddr;

// The shared windows an analog monitor window opens from its menus (see
// monitor::SharedDialogRegistry).
enum class AnalogDialog {
    SettingWatch,
    SettingAverage,
    SettingLogging,
    YAxisDataScale,
    SearchUnits
};

using AnalogDialogRegistry = monitor::SharedDialogRegistry<AnalogDialog, Form_PlotWithIPAddr, 5>;
using AnalogDialogFactory = AnalogDialogRegistry::Factory;

void registerAnalogDialog(AnalogDialog dialog, AnalogDialogFactory factory);
const AnalogDialogFactory& analogDialogFactory(AnalogDialog dialog);

// The objectName each of them carries ("Form_SettingWatch", …).
QString analogDialogName(AnalogDialog dialog);

}  // namespace analog
