#pragma once

#include <QString>

namespace analog {

// The shared windows an analog monitor window opens from its menus.
enum class AnalogDialog {
    SettingWatch,
    SettingAverage,
    SettingLogging,
    YAxisDataScale,
    SearchUnits
};

// The objectName each of them carries ("Form_SettingWatch", …).
QString analogDialogName(AnalogDialog dialog);

}  // namespace analog
