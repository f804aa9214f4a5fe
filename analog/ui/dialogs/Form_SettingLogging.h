#pragma once

#include <array>

#include "analog/ui/dialogs/SettingDialogBase.h"

class QPushButton;
class QTabWidget;

namespace analog {

class LoggingChannelTab;

// "データロギング設定": what each channel logs and where, and the start and stop of logging
// for the window that opened it. Read-only while logging runs.
class Form_SettingLogging : public SettingDialogBase {
    Q_OBJECT
  public:
    explicit Form_SettingLogging(Form_PlotWithIPAddr& opener);

  private:
    void connectTab(int channel);
    void showLoggingState();
    void Command_OutputDir_Click(int channel, int row);
    void Command_Save_Click();
    void Command_GoLogging_Click();
    // Validates both channels, then writes their keys; false when nothing was written.
    bool saveSettings();
    // The refusal shown, if any; true when logging may start or stop.
    bool checkCanStartOrStop();
    void stopLogging();
    void startLogging();

    bool logging_ = false;
    std::array<LoggingChannelTab*, 2> tabs_{};
    QTabWidget* SSTab1_ = nullptr;
    QPushButton* Command_GoLogging_ = nullptr;
    QPushButton* Command_Save_ = nullptr;
};

}  // namespace analog
