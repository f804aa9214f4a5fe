/*
 * Registers the three counter settings dialogs under their `CounterDialog` keys. Each one is
 * created through `monitor::singleInstance`, with `Form_PlotWithIPAddr_verCT` as the opening
 * window type that its constructor takes.
 */
#include "counter/ui/dialogs/CounterSettingDialogs.h"

#include "counter/ui/CounterDialogs.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"
#include "counter/ui/dialogs/Form_Setting_TargetValue.h"
#include "counter/ui/dialogs/Form_Setting_YAxis_DataScale.h"

namespace counter {

void registerCounterSettingDialogs() {
    registerCounterDialog(
        CounterDialog::TargetValSetting,
        monitor::singleInstance<Form_Setting_TargetValue, Form_PlotWithIPAddr_verCT>());
    registerCounterDialog(
        CounterDialog::SettingLogging,
        monitor::singleInstance<Form_SettingLogging_verCT, Form_PlotWithIPAddr_verCT>());
    registerCounterDialog(
        CounterDialog::YAxisDataScale,
        monitor::singleInstance<Form_Setting_YAxis_DataScale, Form_PlotWithIPAddr_verCT>());
}

}  // namespace counter
