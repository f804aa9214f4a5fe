#pragma once

#include <array>

#include "analog/ui/dialogs/SettingDialogBase.h"

class QTabWidget;

namespace analog {

class WatchChannelTab;

// "アラート設定": thresholds, alert files and average use of both channels of one unit.
class Form_SettingWatch : public SettingDialogBase {
    Q_OBJECT
  public:
    Form_SettingWatch(AnalogMonitor& unit, QWidget& opener);

  private:
    void Command_Save_Click();
    void Command_CSVOutputDir_Click(int channel);

    QTabWidget* SSTabWatch_ = nullptr;
    std::array<WatchChannelTab*, 2> tabs_{};
};

}  // namespace analog
