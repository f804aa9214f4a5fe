/*
 * Maps each AnalogDialog value to the objectName its window carries, so these windows can be
 * found, refused or closed by name. A value outside the enum skips every case and yields an empty
 * string.
 */
#include "analog/ui/AnalogDialogs.h"

namespace analog {

QString analogDialogName(AnalogDialog dialog) {
    switch (dialog) {
        case AnalogDialog::SettingWatch:
            return QStringLiteral("Form_SettingWatch");
        case AnalogDialog::SettingAverage:
            return QStringLiteral("Form_SettingAverage");
        case AnalogDialog::SettingLogging:
            return QStringLiteral("Form_SettingLogging");
        case AnalogDialog::YAxisDataScale:
            return QStringLiteral("Form_Setting_YAxis_DataScale_Analog");
        case AnalogDialog::SearchUnits:
            return QStringLiteral("Form_SearchedUnits");
    }
    return {};
}

}  // namespace analog
