#include "analog/ui/dialogs/AnalogSettingDialogs.h"

#include <QPointer>

#include "analog/ui/AnalogDialogs.h"
#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/dialogs/Form_SettingAverage.h"
#include "analog/ui/dialogs/Form_SettingLogging.h"
#include "analog/ui/dialogs/Form_SettingWatch.h"
#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"

namespace analog {

namespace {

// One shared instance per dialog. Opened from another window, the old one (which shows
// another unit) is closed and a new one made for the new opener.
template <typename Dialog>
AnalogDialogFactory singleInstance() {
    return [current = QPointer<Dialog>()](Form_PlotWithIPAddr& opener) mutable -> QWidget* {
        if (current && &current->openingWindow() == &opener) return current.data();
        if (current) {
            current->setObjectName(QString());  // no longer found while it is being deleted
            current->close();
        }
        current = new Dialog(opener);  // owned by the opening window, deleted on close
        return current.data();
    };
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
