#include "monitor/SettingDialogBase.h"

#include <QLayout>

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

// A wrapped explanation grows taller as the dialog gets narrower (or its font larger), which
// the layout's minimum size does not know: without this the rows below it are squeezed and
// their captions cut.
void SettingDialogBase::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (layout() && layout()->hasHeightForWidth()) {
        setMinimumHeight(layout()->totalHeightForWidth(width()));
    }
}

void SettingDialogBase::showSaved(const platform::Status& status) const {
    const QString title = QStringLiteral("変更の保存");
    if (showWriteFailure(status, title)) return;
    prompt().message(QStringLiteral("設定の変更を保存しました。"), title,
                     platform::PromptIcon::None);
}

bool SettingDialogBase::showWriteFailure(const platform::Status& status,
                                         const QString& title) const {
    if (status.ok()) return false;
    prompt().message(QStringLiteral("設定ファイルに書き込めませんでした。\r\n") + status.error(),
                     title, platform::PromptIcon::Critical);
    return true;
}

}  // namespace monitor
