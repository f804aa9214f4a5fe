#pragma once

#include "monitor/SettingDialogBase.h"

namespace counter {

class CounterMonitor;

// The counter settings dialogs: made for one counter unit session, owned by the window that
// opened them.
// The caption names the unit's address; the keys live in its "(CT)" unit section.
class CounterSettingDialogBase : public monitor::SettingDialogBase {
    Q_OBJECT
  public:
    QWidget& openingWindow() const { return opener_; }
    CounterMonitor& unit() const { return unit_; }
    const QString& unitSection() const { return unitSection_; }

  protected:
    CounterSettingDialogBase(CounterMonitor& unit, QWidget& opener, const QString& name,
                             const QString& title);

  private:
    CounterMonitor& unit_;
    QWidget& opener_;
    QString unitSection_;
};

}  // namespace counter
