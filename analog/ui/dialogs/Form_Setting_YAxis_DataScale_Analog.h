#pragma once

#include <array>

#include "analog/ui/dialogs/SettingDialogBase.h"

class QLineEdit;

namespace analog {

// "データ範囲の設定": the fixed Y range of the chart, a maximum and a minimum per channel.
class Form_Setting_YAxis_DataScale_Analog : public SettingDialogBase {
    Q_OBJECT
  public:
    Form_Setting_YAxis_DataScale_Analog(AnalogMonitor& unit, QWidget& opener);

  private:
    void load();
    bool validate(int channel) const;
    void Command_Save_Click();

    std::array<QLineEdit*, 2> Text_Maximum_{};
    std::array<QLineEdit*, 2> Text_Minimum_{};
};

}  // namespace analog
