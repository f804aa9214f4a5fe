/*
 * Registers the four analog settings dialogs, each through a single-instance factory from
 * `monitor::singleInstance` that is bound to `Form_PlotWithIPAddr` windows.
 */
#include "analog/ui/dialogs/AnalogSettingDialogs.h"

#include "analog/ui/AnalogDialogs.h"
#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/Form_SettingAverage.h"
#include "analog/ui/dialogs/Form_SettingLogging.h"
#include "analog/ui/dialogs/Form_SettingWatch.h"
#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"

namespace analog {

namespace {

// Fixes the window type, so each registration below names only its dialog class.
template <typename Dialog>
AnalogDialogFactory singleInstance() {
    return monitor::singleInstance<Dialog, Form_PlotWithIPAddr>();
}

}  // namespace

void registerAnalogSettingDialogs() {
    registerAnalogDialog(AnalogDialog::SettingWatch, singleInstance<Form_SettingWatch>());
    registerAnalogDialog(AnalogDialog::SettingAverage, singleInstance<Form_SettingAverage>());
    registerAnalogDialog(AnalogDialog::SettingLogging, singleInstance<Form_SettingLogging>());
    registerAnalogDialog(AnalogDialog::YAxisDataScale,
                         singleInstance<Form_Setting_YAxis_DataScale_Analog>());
}

}  // namespace analog
