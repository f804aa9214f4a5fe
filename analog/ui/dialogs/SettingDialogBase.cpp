/*
 * An analog layer over the shared setting dialog base: the constructor passes the unit's prompt,
 * section and name up, and keeps the unit session and the opening window for subclasses.
 */
#include "analog/ui/dialogs/SettingDialogBase.h"

#include "analog/session/AnalogMonitor.h"

namespace analog {

SettingDialogBase::SettingDialogBase(AnalogMonitor& unit, QWidget& opener, const QString& name,
                                     const QString& title)
    : monitor::SettingDialogBase(opener, unit.prompt(), unit.SectionIP(), unit.UnitName(), name,
                                 title),
      unit_(unit),
      opener_(opener) {}

}  // namespace analog
