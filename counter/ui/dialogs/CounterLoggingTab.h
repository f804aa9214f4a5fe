#pragma once

#include "monitor/LoggingTab.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UserPrompt;
}

namespace counter {

class Form_PlotWithIPAddr_verCT;

// The results-log controls of one input: loading with its default folder, the enabling rule,
// validation, the keys, and the settings handed to the window when logging starts.
class CounterLoggingTab : public monitor::LoggingTab {
    Q_OBJECT
  public:
    CounterLoggingTab(int input, const QString& unitSection, QWidget* parent);

    void load() override;
    void applyEnabling() override;
    bool validate(platform::UserPrompt& prompt) const override;
    void save() const override;
    void handTo(Form_PlotWithIPAddr_verCT& window) const;

    bool isLogged() const override;
    void showFolder(const QString& folder);
    QString folderKey() const;

    QCheckBox* logCheck() const override { return Check_Log_Ch_; }
    std::vector<QPushButton*> folderButtons() const override {
        return {Command_OutputDir_CountVal_Ch_};
    }
    QLineEdit* sizeBox() const override { return Text_LogDataSize_Ch_; }

  private:
    int input_;
    QString section_;

    QCheckBox* Check_Log_Ch_ = nullptr;
    QGroupBox* Frame_DataType_Ch_ = nullptr;
    QLabel* Label_LogDataType_CountVal_Ch_ = nullptr;
    QLabel* Label_CSV_Ch_ = nullptr;
    QLineEdit* Text_LogDataSize_Ch_ = nullptr;
    QPushButton* Command_OutputDir_CountVal_Ch_ = nullptr;
    QLineEdit* Text_LogOutputDir_CountVal_Ch_ = nullptr;
};

}  // namespace counter
