#pragma once

#include "monitor/SettingDialogBase.h"

namespace analog {

class Form_PlotWithIPAddr;

// The analog settings dialogs: opened by an analog monitor window, which they may call back.
class SettingDialogBase : public monitor::SettingDialogBase {
    Q_OBJECT
  public:
    Form_PlotWithIPAddr& openingWindow() const { return opener_; }

  protected:
    SettingDialogBase(Form_PlotWithIPAddr& opener, const QString& name, const QString& title);

  private:
    Form_PlotWithIPAddr& opener_;
};

}  // namespace analog
