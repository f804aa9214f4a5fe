#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace analog {

class Form_PlotWithIPAddr;

// The windows an analog monitor window opens from its menus that live elsewhere. Each is
// single and shared by all monitor windows; its factory returns the one instance (creating it
// when needed), the window has already stored itself as the opener. A menu whose window has
// no factory yet stays disabled.
enum class AnalogDialog {
    SettingWatch,
    SettingAverage,
    SettingLogging,
    YAxisDataScale,
    SearchUnits
};

using AnalogDialogFactory = std::function<QWidget*(Form_PlotWithIPAddr& opener)>;

void registerAnalogDialog(AnalogDialog dialog, AnalogDialogFactory factory);
const AnalogDialogFactory& analogDialogFactory(AnalogDialog dialog);

// The objectName each of them carries ("Form_SettingWatch", …).
QString analogDialogName(AnalogDialog dialog);

}  // namespace analog
