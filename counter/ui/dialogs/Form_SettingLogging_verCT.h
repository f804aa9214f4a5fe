#pragma once

#include "monitor/LoggingDialog.h"

namespace counter {

class CounterLoggingTab;
class Form_PlotWithIPAddr_verCT;

// "データロギング設定": per input whether its results are logged, the samples per file and
// the folder, and the start and stop of logging for the window that opened it. Read-only
// while logging runs.
class Form_SettingLogging_verCT : public monitor::LoggingDialog {
    Q_OBJECT
  public:
    explicit Form_SettingLogging_verCT(Form_PlotWithIPAddr_verCT& opener);
    Form_PlotWithIPAddr_verCT& openingWindow() const { return window_; }

  private:
    CounterLoggingTab& inputTab(int input) const;
    bool isConnected() const override;
    void pickFolder(int input, int) override { Command_OutputDir_CountVal_Click(input); }
    void Command_OutputDir_CountVal_Click(int input);
    void endLogging() override;
    void beginLogging() override;

    Form_PlotWithIPAddr_verCT& window_;
    QString unitSection_;
};

}  // namespace counter
