#pragma once

#include <array>

#include "analog/ui/dialogs/SettingDialogBase.h"
#include "monitor/core/SettingKeys.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace analog {

// "平均化処理設定": no averaging, a simple or a moving average per channel, and its length.
class Form_SettingAverage : public SettingDialogBase {
    Q_OBJECT
  public:
    Form_SettingAverage(AnalogMonitor& unit, QWidget& opener);

  private:
    static constexpr int kNml = 0;
    static constexpr int kSmth = 1;

    // One average (simple or moving) of one channel.
    struct Average {
        QCheckBox* check = nullptr;
        QLineEdit* count = nullptr;
        std::array<QLabel*, 2> labels{};
    };

    QWidget* buildTab(int channel);
    void load();
    void showAverageState(int channel, int kind);
    void Check_Click(int channel, int kind);
    void Command_Save_Click();
    // May turn off the channel's use of averages for alerts when the user agrees.
    bool validate(int channel, monitor::KeyWrites& writes);
    void save(monitor::KeyWrites& writes) const;

    bool logging_ = false;
    std::array<bool, 2> usesAverage_{};
    std::array<std::array<Average, 2>, 2> averages_{};  // [channel][kind]
    QTabWidget* SSTab1_ = nullptr;
    QPushButton* Command_Save_ = nullptr;
};

}  // namespace analog
