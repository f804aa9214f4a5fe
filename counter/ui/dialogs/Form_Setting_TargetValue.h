#pragma once

#include <array>

#include "counter/ui/dialogs/CounterSettingDialogBase.h"

class QGroupBox;
class QLabel;
class QTabWidget;

namespace counter {

class CTTargetSettingCls;
class TargetInputTab;

// "目標値の設定": per input the start time, the target values by time of day and the
// results-with-target log; read-only, the work schedule the unit reported. A save makes the
// opening window reload its targets and rebuild its results-with-target charts.
class Form_Setting_TargetValue : public CounterSettingDialogBase {
    Q_OBJECT
  public:
    Form_Setting_TargetValue(CounterMonitor& unit, QWidget& opener);

  private:
    void buildScheduleTab();
    void showWorkSchedule(const CTTargetSettingCls& targets);
    void Command_TargetDatalogOutput_Click(int input);
    void Command_Save_Click();

    std::array<TargetInputTab*, 2> tabs_{};
    QTabWidget* SSTab_Target_Setting_ = nullptr;
    std::array<QGroupBox*, 2> Frame_Work_Schedule_{};
    QLabel* Label_Start_Time_Sub_ = nullptr;
    QLabel* Label_End_Time_Sub_ = nullptr;
    std::array<QLabel*, 7> Label_Wday_Sub_{};
};

}  // namespace counter
