/*
 * Provides the controls every logging page shares for its channel: the log check and the size row.
 * Derived pages call addLogCheck and addSizeRow while laying out, then call the load, save and
 * enabling helpers from their own overrides. Control names come from indexedName, for example
 * Check_Log_Ch0, and keys come from indexedKey, for example Check_Log_Ch(0), in the page's
 * section.
 */
#include "monitor/LoggingTab.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "platform/NumberText.h"

namespace monitor {

using namespace dialogparts;

LoggingTab::LoggingTab(int channel, const QString& section, QWidget* parent)
    : QWidget(parent), channel_(channel), section_(section) {}

void LoggingTab::addLogCheck(QWidget* parent, QBoxLayout* layout) {
    Check_Log_Ch_ = makeCheck(parent, indexedName("Check_Log_Ch", channel_),
                              QStringLiteral("データログを取得する"));
    layout->addWidget(Check_Log_Ch_);
}

void LoggingTab::addSizeRow(QWidget* parent, QBoxLayout* layout) {
    auto* sizeRow = new QHBoxLayout;
    Label_CSV_Ch_ = makeLabel(parent, indexedName("Label_CSV_Ch", channel_),
                              QStringLiteral("CSVファイルのデータサイズ  （1～10000）　"));
    Text_LogDataSize_Ch_ = makeText(parent, indexedName("Text_LogDataSize_Ch", channel_));
    // The default shown before load; loadedLogDataSize decides what a stored value becomes.
    Text_LogDataSize_Ch_->setText(QStringLiteral("100"));
    sizeRow->addWidget(Label_CSV_Ch_);
    sizeRow->addWidget(Text_LogDataSize_Ch_);
    sizeRow->addStretch();
    layout->addLayout(sizeRow);
}

void LoggingTab::loadLogCheck() {
    // Ticked only when the stored value reads as exactly 1; a value that gives no number counts as
    // 0, so the box stays unticked.
    Check_Log_Ch_->setChecked(
        platform::typedInt32Rounded(readKey(section_, indexedKey("Check_Log_Ch", channel_)))
            .value_or(0) == 1);
}

void LoggingTab::loadLogDataSize() {
    Text_LogDataSize_Ch_->setText(
        loadedLogDataSize(readKey(section_, indexedKey("Text_LogDataSize_Ch", channel_))));
}

void LoggingTab::saveLogCheck(KeyWrites& writes) const {
    writes.write(section_, indexedKey("Check_Log_Ch", channel_),
                 flagText(Check_Log_Ch_->isChecked()));
}

void LoggingTab::saveLogDataSize(KeyWrites& writes) const {
    // The text is stored as typed; the dialog runs validate on every page before any save.
    writes.write(section_, indexedKey("Text_LogDataSize_Ch", channel_),
                 Text_LogDataSize_Ch_->text());
}

void LoggingTab::enableSizeRow(bool on) {
    Text_LogDataSize_Ch_->setEnabled(on);
    // The label stays enabled; only its palette turns grey.
    setGrey(Label_CSV_Ch_, !on);
}

int LoggingTab::logDataSize() const {
    // Text that gives no number yields 0, which is below the valid range of 1 to 10000.
    return platform::typedInt32Rounded(Text_LogDataSize_Ch_->text()).value_or(0);
}

bool LoggingTab::validate(platform::UserPrompt& prompt) const {
    return loggingparts::validateLogDataSize(Text_LogDataSize_Ch_->text(), channel_, prompt);
}

bool LoggingTab::isLogged() const {
    return Check_Log_Ch_->isChecked();
}

}  // namespace monitor
