#pragma once

#include "counter/ui/dialogs/CounterSettingDialogBase.h"

class QLineEdit;

namespace counter {

// "データ範囲の設定": the fixed value range of the all-inputs chart, one maximum and one
// minimum.
class Form_Setting_YAxis_DataScale : public CounterSettingDialogBase {
    Q_OBJECT
  public:
    Form_Setting_YAxis_DataScale(CounterMonitor& unit, QWidget& opener);

  private:
    void load();
    void Command_Save_Click();

    QLineEdit* Text_Maximum_ = nullptr;
    QLineEdit* Text_Minimum_ = nullptr;
};

}  // namespace counter
