#pragma once

#include <QDialog>

#include "platform/Status.h"

namespace platform {
class UserPrompt;
}

namespace monitor {

// What every settings dialog of a monitor window shares: the window that opened it (its
// parent, so the dialog never outlives it), the unit section and name read at opening, and
// the window's prompt for every message.
class SettingDialogBase : public QDialog {
    Q_OBJECT
  public:
    const QString& section() const { return section_; }
    const QString& unitName() const { return unitName_; }

  protected:
    // Caption: title + " - " + unit name + "(" + section + ")".
    SettingDialogBase(QWidget& opener, platform::UserPrompt& prompt, const QString& section,
                      const QString& unitName, const QString& name, const QString& title);

    platform::UserPrompt& prompt() const { return prompt_; }
    void resizeEvent(QResizeEvent* event) override;
    // "設定の変更を保存しました。" titled "変更の保存"; for a failed save, that the file
    // could not be written, with the file and the reason.
    void showSaved(const platform::Status& status) const;
    // For a key written at once: the failure titled `title`; true when there was one.
    bool showWriteFailure(const platform::Status& status, const QString& title) const;

  private:
    platform::UserPrompt& prompt_;
    QString section_;
    QString unitName_;
};

}  // namespace monitor
