#pragma once

#include <QWidget>

#include "counter/core/TargetRows.h"
#include "counter/core/TargetSettingFile.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace platform {
class UserPrompt;
}

namespace counter {

// One input's tab of the target dialog: the start time, the target rows with their edits,
// and the choice and folder of the results-with-target log. The rows live in a TargetRows;
// the list shows them.
class TargetInputTab : public QWidget {
    Q_OBJECT
  public:
    TargetInputTab(int input, platform::UserPrompt& prompt, QWidget* parent);

    void load(const TargetListSetting& setting);
    TargetListSetting setting() const;
    void showFolder(const QString& folder);

    QPushButton* folderButton() const { return Command_TargetDatalogOutput_; }

  private:
    void showRows();
    void Command_StartTime_Click();
    void Command_AddTargetSetting_Click();
    void Command_Delete_Click();
    void stepTargetValue(int step);
    void refuse(const QString& text, const QString& title) const;

    int input_;
    platform::UserPrompt& prompt_;
    TargetRows rows_;

    QComboBox* Combo_StartTime_ = nullptr;
    QComboBox* Combo_Time_ = nullptr;
    QLineEdit* Text_TargetValue_ = nullptr;
    QTreeWidget* ListView_TargetSetting_ = nullptr;
    QCheckBox* Check_TargetDatalog_ = nullptr;
    QPushButton* Command_TargetDatalogOutput_ = nullptr;
    QLineEdit* Text_TargetDatalogOutput_ = nullptr;
};

}  // namespace counter
