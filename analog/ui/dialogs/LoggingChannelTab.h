#pragma once

#include <array>
#include <functional>

#include "analog/core/AnalogLoggingSettings.h"
#include "monitor/LoggingTab.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace analog {

class KorvexChannelClass;

// The data-logging controls of one channel: loading with default folders, the enabling rule,
// validation, the keys, and the settings handed to the channel store when logging starts.
class LoggingChannelTab : public monitor::LoggingTab {
    Q_OBJECT
  public:
    using AverageKind = AnalogLoggingSetting::AverageKind;
    // The four folder rows: data, scaled, average of data, average of scaled.
    static constexpr int kFolderRows = 4;

    LoggingChannelTab(int channel, const QString& section, QWidget* parent);

    void load() override;
    void applyEnabling() override;
    void save(monitor::KeyWrites& writes) const override;

    bool hasType() const;
    // The settings as the tab shows them, for the store when logging starts.
    AnalogLoggingSetting shownSetting() const;

    std::vector<QCheckBox*> guardedChecks() const override {
        return {types_.begin(), types_.end()};
    }
    std::vector<QPushButton*> folderButtons() const override {
        return {buttons_.begin(), buttons_.end()};
    }

    // "Dir_Data", …; empty for an average row of a channel without averaging.
    QString kindKeyOfRow(int row) const;
    // "（データ値）", …, matching kindKeyOfRow.
    QString kindLabelOfRow(int row) const;
    void showFolder(int row, const QString& folder);

  private:
    // "出力先：" + the caption of the row's type box.
    void nameFolderButtons();
    QString typeKey(int row) const;
    QString folderKey(int row) const;

    AverageKind averageKind_ = AverageKind::None;

    QGroupBox* Frame_DataType_Ch_ = nullptr;
    std::array<QCheckBox*, 4> types_{};
    std::array<QPushButton*, 4> buttons_{};
    std::array<QLineEdit*, 4> folders_{};
};

}  // namespace analog
