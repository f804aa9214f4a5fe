#pragma once

#include "monitor/SettingDialogBase.h"

namespace analog {

class AnalogMonitor;

// The analog settings dialogs: made for one analog unit session, owned by the window that
// opened them.
class SettingDialogBase : public monitor::SettingDialogBase {
    Q_OBJECT
  public:
    QWidget& openingWindow() const { return opener_; }
    AnalogMonitor& unit() const { return unit_; }

  protected:
    SettingDialogBase(AnalogMonitor& unit, QWidget& opener, const QString& name,
                      const QString& title);

  private:
    AnalogMonitor& unit_;
    QWidget& opener_;
};

}  // namespace analog
