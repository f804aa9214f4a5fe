#include "monitor/SettingDialogBase.h"

#include "platform/UserPrompt.h"

namespace monitor {

SettingDialogBase::SettingDialogBase(QWidget& opener, platform::UserPrompt& prompt,
                                     const QString& section, const QString& unitName,
                                     const QString& name, const QString& title)
    : QDialog(&opener), prompt_(prompt), section_(section), unitName_(unitName) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(title + QStringLiteral(" - ") + unitName_ + u'(' + section_ + u')');
}

void SettingDialogBase::showSaved() const {
    prompt().message(QStringLiteral("設定の変更を保存しました。"), QStringLiteral("変更の保存"),
                     platform::PromptIcon::None);
}

}  // namespace monitor
