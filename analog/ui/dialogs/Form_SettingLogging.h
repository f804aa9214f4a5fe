#pragma once

#include "monitor/LoggingDialog.h"

namespace analog {

class AnalogMonitor;
class LoggingChannelTab;

// "データロギング設定": what each channel logs and where, and the start and stop of logging
// for the unit session it was opened for. Read-only while logging runs.
class Form_SettingLogging : public monitor::LoggingDialog {
    Q_OBJECT
  public:
    Form_SettingLogging(AnalogMonitor& unit, QWidget& opener);
    QWidget& openingWindow() const { return opener_; }

  private:
    LoggingChannelTab& channelTab(int channel) const;
    bool isConnected() const override;
    // Each ticked channel needs a data type.
    bool refusesStartOrStop() override;
    void pickFolder(int channel, int row) override { Command_OutputDir_Click(channel, row); }
    void Command_OutputDir_Click(int channel, int row);
    void endLogging() override;
    void beginLogging() override;

    AnalogMonitor& unit_;
    QWidget& opener_;
};

}  // namespace analog
