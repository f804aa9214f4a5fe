#include "counter/ui/dialogs/CounterSettingDialogBase.h"

#include "counter/core/TargetSettingFile.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"

namespace counter {

CounterSettingDialogBase::CounterSettingDialogBase(Form_PlotWithIPAddr_verCT& opener,
                                                   const QString& name, const QString& title)
    : monitor::SettingDialogBase(opener, opener.prompt(), opener.getSectionIP(),
                                 opener.getUnitName(), name, title),
      opener_(opener),
      unitSection_(counterSection(opener.getSectionIP())) {}

}  // namespace counter
