#pragma once

#include "counter/session/CounterLoggingSettings.h"
#include "monitor/LoggingTab.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace counter {

// The results-log controls of one input: loading with its default folder, the enabling rule,
// validation, the keys, and the settings handed to the window when logging starts.
class CounterLoggingTab : public monitor::LoggingTab {
    Q_OBJECT
  public:
    CounterLoggingTab(int input, const QString& unitSection, QWidget* parent);

    void load() override;
    void applyEnabling() override;
    void save(monitor::KeyWrites& writes) const override;
    CounterLoggingSetting shownSetting() const;

    void showFolder(const QString& folder);
    QString folderKey() const;

    std::vector<QPushButton*> folderButtons() const override {
        return {Command_OutputDir_CountVal_Ch_};
    }

  private:
    QGroupBox* Frame_DataType_Ch_ = nullptr;
    QLabel* Label_LogDataType_CountVal_Ch_ = nullptr;
    QPushButton* Command_OutputDir_CountVal_Ch_ = nullptr;
    QLineEdit* Text_LogOutputDir_CountVal_Ch_ = nullptr;
};

}  // namespace counter
