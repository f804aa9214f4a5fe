#pragma once

#include "monitor/LoggingDialog.h"

namespace analog {

class Form_PlotWithIPAddr;
class LoggingChannelTab;

// "データロギング設定": what each channel logs and where, and the start and stop of logging
// for the window that opened it. Read-only while logging runs.
class Form_SettingLogging : public monitor::LoggingDialog {
    Q_OBJECT
  public:
    explicit Form_SettingLogging(Form_PlotWithIPAddr& opener);
    Form_PlotWithIPAddr& openingWindow() const { return window_; }

  private:
    LoggingChannelTab& channelTab(int channel) const;
    bool isConnected() const override;
    // Each ticked channel needs a data type.
    bool refusesStartOrStop() override;
    void pickFolder(int channel, int row) override { Command_OutputDir_Click(channel, row); }
    void Command_OutputDir_Click(int channel, int row);
    void endLogging() override;
    void beginLogging() override;

    Form_PlotWithIPAddr& window_;
};

}  // namespace analog
