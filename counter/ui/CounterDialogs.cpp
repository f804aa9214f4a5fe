/*
 * Maps each CounterDialog value to the objectName its window carries; a value outside the enum
 * falls past the switch and gets an empty string.
 */
#include "counter/ui/CounterDialogs.h"

namespace counter {

QString counterDialogName(CounterDialog dialog) {
    switch (dialog) {
        case CounterDialog::TargetValSetting:
            return QStringLiteral("Form_Setting_TargetValue");
        case CounterDialog::SettingLogging:
            return QStringLiteral("Form_SettingLogging_verCT");
        case CounterDialog::YAxisDataScale:
            return QStringLiteral("Form_Setting_YAxis_DataScale");
        case CounterDialog::SearchUnits:
            return QStringLiteral("Form_SearchedUnits");
    }
    return {};
}

}  // namespace counter
