#pragma once

#include "monitor/LoggingDialog.h"

namespace counter {

class CounterLoggingTab;
class CounterMonitor;

// "データロギング設定": per input whether its results are logged, the samples per file and
// the folder, and the start and stop of logging for the unit session it was opened for. Read-only
// while logging runs.
class Form_SettingLogging_verCT : public monitor::LoggingDialog {
    Q_OBJECT
  public:
    Form_SettingLogging_verCT(CounterMonitor& unit, QWidget& opener);
    QWidget& openingWindow() const { return opener_; }

  private:
    CounterLoggingTab& inputTab(int input) const;
    bool isConnected() const override;
    void pickFolder(int input, int) override { Command_OutputDir_CountVal_Click(input); }
    void Command_OutputDir_CountVal_Click(int input);
    void endLogging() override;
    void beginLogging() override;

    CounterMonitor& unit_;
    QWidget& opener_;
    QString unitSection_;
};

}  // namespace counter
