#pragma once

#include <QWidget>
#include <array>

#include "monitor/core/SettingKeys.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class UserPrompt;
}

namespace analog {

// The alert controls of one channel ("Ch0" or "Ch1") in the alert settings dialog: loading,
// enabling and relabelling, validation and writing of its keys.
class WatchChannelTab : public QWidget {
    Q_OBJECT
  public:
    WatchChannelTab(int channel, const QString& section, QWidget* parent);

    void load();
    // The first failure is shown; false then, and nothing may be written.
    bool validate(platform::UserPrompt& prompt) const;
    void save(monitor::KeyWrites& writes) const;

    QPushButton* folderButton() const { return Command_CSVOutputDir_; }
    void showFolder(const QString& folder);

  private:
    static constexpr int kUp = 0;
    static constexpr int kLow = 1;

    struct Threshold {
        QGroupBox* frame = nullptr;
        QCheckBox* check = nullptr;
        std::array<QRadioButton*, 2> option{};
        std::array<QLineEdit*, 2> value{};
    };

    void buildThreshold(int which);
    void chooseOption(int which, int index);
    void applyEnabling();
    void applyCaptions();
    // Index of the chosen option, -1 when none.
    int chosenOption(int which) const;
    bool validateThreshold(int which, platform::UserPrompt& prompt) const;
    QString n() const;

    int channel_;
    QString section_;
    QString nmlAvgText_;
    QString smthAvgText_;
    bool hasAverage_ = false;
    // Set while the tab sets its own boxes, so their toggles run no handler.
    bool quiet_ = false;

    std::array<Threshold, 2> thresholds_{};
    QCheckBox* Check_CSV_ = nullptr;
    QLabel* Label_CSV_ = nullptr;
    QLabel* labelCsvTail_ = nullptr;
    QComboBox* Combo_CSVDataType_ = nullptr;
    QLabel* Label_CSVDataSize_ = nullptr;
    QLabel* labelSizeTail_ = nullptr;
    QLineEdit* Text_CSVDataSize_ = nullptr;
    QPushButton* Command_CSVOutputDir_ = nullptr;
    QLineEdit* Text_CSVOutputDir_ = nullptr;
    QCheckBox* Check_UseAvg_ = nullptr;
};

}  // namespace analog
