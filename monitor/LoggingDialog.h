#pragma once

#include <QString>
#include <array>
#include <functional>

#include "monitor/SettingDialogBase.h"
#include "monitor/core/SettingKeys.h"

class QPushButton;
class QTabWidget;

namespace monitor {

class LoggingTab;

// "データロギング設定" of either monitor window: a page per channel, the logging guard on
// every control while logging runs, save, and the start and stop of logging with their
// refusals and questions. What is logged and where, and what starting and stopping do to the
// window, belong to the derived dialog.
class LoggingDialog : public SettingDialogBase {
    Q_OBJECT
  public:
    static constexpr int kTabs = 2;

  protected:
    LoggingDialog(QWidget& opener, platform::UserPrompt& prompt, const QString& section,
                  const QString& unitName, const QString& name, bool logging);

    // Called once from the derived constructor: makes the pages, loads them and wires them.
    void buildTabs(const std::function<LoggingTab*(int channel, QWidget* parent)>& makeTab);

    LoggingTab& tab(int channel) const { return *tabs_[channel]; }

    virtual bool isConnected() const = 0;
    // A refusal of its own before starting or stopping, shown; true when one was shown.
    virtual bool refusesStartOrStop() { return false; }
    // After the guard: picks the folder of `row` on the page of `channel`.
    virtual void pickFolder(int channel, int row) = 0;
    // Writes what waits while the flag still says logging, then clears the flag.
    virtual void endLogging() = 0;
    // Sets the flag and hands the saved settings to the window.
    virtual void beginLogging() = 0;

  private:
    void connectTab(int channel);
    void showLoggingState();
    void Command_Save_Click();
    void Command_GoLogging_Click();
    // Validates every page, then gathers their keys in `writes`; false when a page was
    // refused.
    bool saveSettings(KeyWrites& writes);

    bool logging_ = false;
    std::array<LoggingTab*, kTabs> tabs_{};
    QTabWidget* SSTab1_ = nullptr;
    QPushButton* Command_GoLogging_ = nullptr;
    QPushButton* Command_Save_ = nullptr;
};

}  // namespace monitor
