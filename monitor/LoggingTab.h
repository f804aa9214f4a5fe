#pragma once

#include <QWidget>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace platform {
class UserPrompt;
}

namespace monitor {

// One channel's (or input's) page of a data-logging dialog, as the dialog's shell drives it.
// No Q_OBJECT: nothing casts to it or connects to it by name.
class LoggingTab : public QWidget {
  public:
    using QWidget::QWidget;

    virtual void load() = 0;
    virtual void applyEnabling() = 0;
    virtual bool validate(platform::UserPrompt& prompt) const = 0;
    virtual void save() const = 0;
    virtual bool isLogged() const = 0;

    virtual QCheckBox* logCheck() const = 0;
    virtual QLineEdit* sizeBox() const = 0;
    // Boxes besides the log check that the logging guard holds while logging runs.
    virtual std::vector<QCheckBox*> guardedChecks() const { return {}; }
    // The "出力先：" buttons, by row.
    virtual std::vector<QPushButton*> folderButtons() const = 0;
};

}  // namespace monitor
