#include "analog/ui/AnalogDialogs.h"

#include <array>

namespace analog {

namespace {

std::array<AnalogDialogFactory, 5>& factories() {
    static std::array<AnalogDialogFactory, 5> all;
    return all;
}

}  // namespace

void registerAnalogDialog(AnalogDialog dialog, AnalogDialogFactory factory) {
    factories()[static_cast<size_t>(dialog)] = std::move(factory);
}

const AnalogDialogFactory& analogDialogFactory(AnalogDialog dialog) {
    return factories()[static_cast<size_t>(dialog)];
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
