#include "analog/ui/dialogs/SettingDialogBase.h"

#include "analog/ui/Form_PlotWithIPAddr.h"

namespace analog {

SettingDialogBase::SettingDialogBase(Form_PlotWithIPAddr& opener, const QString& name,
                                     const QString& title)
    : monitor::SettingDialogBase(opener, opener.prompt(), opener.getSectionIP(),
                                 opener.getUnitName(), name, title),
      opener_(opener) {}

}  // namespace analog
