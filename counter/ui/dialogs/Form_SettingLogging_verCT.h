#pragma once

#include <array>

#include "counter/ui/dialogs/CounterSettingDialogBase.h"

class QPushButton;
class QTabWidget;

namespace counter {

class CounterLoggingTab;

// "データロギング設定": per input whether its results are logged, the samples per file and
// the folder, and the start and stop of logging for the window that opened it. Read-only
// while logging runs.
class Form_SettingLogging_verCT : public CounterSettingDialogBase {
    Q_OBJECT
  public:
    explicit Form_SettingLogging_verCT(Form_PlotWithIPAddr_verCT& opener);

  private:
    void connectTab(int input);
    void showLoggingState();
    void Command_OutputDir_CountVal_Click(int input);
    void Command_Save_Click();
    void Command_GoLogging_Click();
    // Validates both inputs, then writes their keys; false when nothing was written.
    bool saveSettings();
    void stopLogging();
    void startLogging();

    bool logging_ = false;
    std::array<CounterLoggingTab*, 2> tabs_{};
    QTabWidget* SSTab1_ = nullptr;
    QPushButton* Command_GoLogging_ = nullptr;
    QPushButton* Command_Save_ = nullptr;
};

}  // namespace counter
