#pragma once

#include <QDialog>

namespace platform {
class UserPrompt;
}

namespace analog {

class Form_PlotWithIPAddr;

// What every analog settings dialog shares: the window that opened it (its parent, so the
// dialog never outlives it), the unit section and name read at opening, and the window's
// prompt for every message.
class SettingDialogBase : public QDialog {
    Q_OBJECT
  public:
    Form_PlotWithIPAddr& openingWindow() const { return opener_; }
    const QString& section() const { return section_; }

  protected:
    // Caption: title + " - " + unit name + "(" + section + ")".
    SettingDialogBase(Form_PlotWithIPAddr& opener, const QString& name, const QString& title);

    platform::UserPrompt& prompt() const;
    void showSaved() const;

  private:
    Form_PlotWithIPAddr& opener_;
    QString section_;
    QString unitName_;
};

}  // namespace analog
