#pragma once

#include <QString>

namespace counter {

// The shared windows a counter monitor window opens from its menus.
enum class CounterDialog { TargetValSetting, SettingLogging, YAxisDataScale, SearchUnits };

// The objectName each of them carries.
QString counterDialogName(CounterDialog dialog);

}  // namespace counter
