/*
 * Keeps the unit session and the opening window, and derives the unit section once from the unit's
 * address section through `counterSection`. The base dialog receives the unit's prompt, address
 * section and unit name.
 */
#include "counter/ui/dialogs/CounterSettingDialogBase.h"

#include "counter/core/TargetSettingFile.h"
#include "counter/session/CounterMonitor.h"

namespace counter {

CounterSettingDialogBase::CounterSettingDialogBase(CounterMonitor& unit, QWidget& opener,
                                                   const QString& name, const QString& title)
    : monitor::SettingDialogBase(opener, unit.prompt(), unit.SectionIP(), unit.UnitName(), name,
                                 title),
      unit_(unit),
      opener_(opener),
      unitSection_(counterSection(unit.SectionIP())) {}

}  // namespace counter
