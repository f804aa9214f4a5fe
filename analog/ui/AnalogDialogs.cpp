#include "analog/ui/AnalogDialogs.h"

namespace analog {

namespace {

AnalogDialogRegistry& registry() {
    static AnalogDialogRegistry all;
    return all;
}

}  // namespace

void registerAnalogDialog(AnalogDialog dialog, AnalogDialogFactory factory) {
    registry().add(dialog, std::move(factory));
}

const AnalogDialogFactory& analogDialogFactory(AnalogDialog dialog) {
    return registry().factory(dialog);
}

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
