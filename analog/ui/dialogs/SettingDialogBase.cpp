#include "analog/ui/dialogs/SettingDialogBase.h"

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "platform/UserPrompt.h"

namespace analog {

SettingDialogBase::SettingDialogBase(Form_PlotWithIPAddr& opener, const QString& name,
                                     const QString& title)
    : QDialog(&opener),
      opener_(opener),
      section_(opener.getSectionIP()),
      unitName_(opener.getUnitName()) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(title + QStringLiteral(" - ") + unitName_ + u'(' + section_ + u')');
}

platform::UserPrompt& SettingDialogBase::prompt() const {
    return opener_.prompt();
}

void SettingDialogBase::showSaved() const {
    prompt().message(QStringLiteral("設定の変更を保存しました。"), QStringLiteral("変更の保存"),
                     platform::PromptIcon::None);
}

}  // namespace analog
