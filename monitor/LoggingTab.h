#pragma once

#include <QWidget>
#include <vector>

#include "monitor/core/SettingKeys.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class UserPrompt;
}

namespace monitor {

// One channel's (or input's) page of a data-logging dialog: the log check and the samples per
// file, which every page has, and what the dialog's shell asks of the page's own controls.
// No Q_OBJECT: nothing casts to it or connects to it by name.
class LoggingTab : public QWidget {
  public:
    virtual void load() = 0;
    virtual void applyEnabling() = 0;
    virtual void save(KeyWrites& writes) const = 0;
    // Boxes besides the log check that the logging guard holds while logging runs.
    virtual std::vector<QCheckBox*> guardedChecks() const { return {}; }
    // The "出力先：" buttons, by row.
    virtual std::vector<QPushButton*> folderButtons() const = 0;

    // The size box: a number from 1 to 10000, else a message.
    bool validate(platform::UserPrompt& prompt) const;
    bool isLogged() const;
    QCheckBox* logCheck() const { return Check_Log_Ch_; }
    QLineEdit* sizeBox() const { return Text_LogDataSize_Ch_; }

  protected:
    LoggingTab(int channel, const QString& section, QWidget* parent);

    int channel() const { return channel_; }
    const QString& section() const { return section_; }

    // "データログを取得する" and the size row, added to `layout` with `parent` as parent.
    void addLogCheck(QWidget* parent, QBoxLayout* layout);
    void addSizeRow(QWidget* parent, QBoxLayout* layout);

    void loadLogCheck();
    void loadLogDataSize();
    void saveLogCheck(KeyWrites& writes) const;
    void saveLogDataSize(KeyWrites& writes) const;
    // The size row follows the log check.
    void enableSizeRow(bool on);
    // The size as a whole number (0 when the box holds none).
    int logDataSize() const;

  private:
    int channel_;
    QString section_;
    QCheckBox* Check_Log_Ch_ = nullptr;
    QLabel* Label_CSV_Ch_ = nullptr;
    QLineEdit* Text_LogDataSize_Ch_ = nullptr;
};

}  // namespace monitor
