#pragma once

#include "monitor/SettingDialogBase.h"

namespace counter {

class Form_PlotWithIPAddr_verCT;

// The counter settings dialogs: opened by a counter monitor window, which they may call back.
// The caption names the unit's address; the keys live in its "(CT)" unit section.
class CounterSettingDialogBase : public monitor::SettingDialogBase {
    Q_OBJECT
  public:
    Form_PlotWithIPAddr_verCT& openingWindow() const { return opener_; }
    const QString& unitSection() const { return unitSection_; }

  protected:
    CounterSettingDialogBase(Form_PlotWithIPAddr_verCT& opener, const QString& name,
                             const QString& title);

  private:
    Form_PlotWithIPAddr_verCT& opener_;
    QString unitSection_;
};

}  // namespace counter
