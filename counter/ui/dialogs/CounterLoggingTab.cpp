/*
 * Builds the results-log tab of one input on top of `monitor::LoggingTab`: the log check, a group
 * with a folder button and a read-only folder box, and the size row. `load` fills these from the
 * unit section, first creating a default folder when the stored one is missing or no longer
 * exists. `applyEnabling` greys the group and the size row while logging is off. `save` queues the
 * check, size and folder keys into a `KeyWrites`. `shownSetting` hands over the same three values
 * as they stand on screen.
 */
#include "counter/ui/dialogs/CounterLoggingTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "monitor/DialogParts.h"
#include "settings/DefaultFolders.h"

namespace counter {

using namespace monitor::dialogparts;

namespace {

// The folder kind, shared by `folderKey` and the default-folder call in `load`.
const QString kCountValKind = QStringLiteral("Dir_CountVal");

}  // namespace

CounterLoggingTab::CounterLoggingTab(int input, const QString& unitSection, QWidget* parent)
    : monitor::LoggingTab(input, unitSection, parent) {
    auto* layout = new QVBoxLayout(this);
    addLogCheck(this, layout);

    Frame_DataType_Ch_ = new QGroupBox(QStringLiteral("データタイプ"), this);
    Frame_DataType_Ch_->setObjectName(indexedName("Frame_DataType_Ch", input));
    auto* row = new QHBoxLayout(Frame_DataType_Ch_);
    Label_LogDataType_CountVal_Ch_ =
        makeLabel(Frame_DataType_Ch_, indexedName("Label_LogDataType_CountVal_Ch", input),
                  QStringLiteral("実績"));
    Command_OutputDir_CountVal_Ch_ =
        makeButton(Frame_DataType_Ch_, indexedName("Command_OutputDir_CountVal_Ch", input),
                   QStringLiteral("出力先："));
    // The visible text ends at the colon; the accessible name adds the data type, and the
    // description carries the control name.
    Command_OutputDir_CountVal_Ch_->setAccessibleName(QStringLiteral("出力先：実績"));
    Command_OutputDir_CountVal_Ch_->setAccessibleDescription(
        Command_OutputDir_CountVal_Ch_->objectName());
    Text_LogOutputDir_CountVal_Ch_ =
        makeText(Frame_DataType_Ch_, indexedName("Text_LogOutputDir_CountVal_Ch", input));
    // Folders come from the picker or the defaults, never from typing.
    Text_LogOutputDir_CountVal_Ch_->setReadOnly(true);
    row->addWidget(Label_LogDataType_CountVal_Ch_);
    row->addWidget(Command_OutputDir_CountVal_Ch_);
    // Stretch factor 1 gives the folder box the row's spare width.
    row->addWidget(Text_LogOutputDir_CountVal_Ch_, 1);
    layout->addWidget(Frame_DataType_Ch_);

    addSizeRow(this, layout);
    layout->addStretch();
}

// The folder key of this input, built from the kind and `channel()`. `load`, `save` and the
// dialog's immediate write after a folder pick all use it.
QString CounterLoggingTab::folderKey() const {
    return settings::dataLogFolderKey(kCountValKind, channel());
}

void CounterLoggingTab::load() {
    loadLogCheck();
    loadLogDataSize();
    const QString folder = readKey(section(), folderKey());
    // A missing key or a folder that is gone leads to the default folder. The returned status is
    // discarded, and the key is read again below so the box shows whatever is stored after that
    // call.
    if (isMissing(folder) || !settings::folderExists(folder)) {
        (void)settings::makeDefaultDataLogFolder(section(),
                                                 QStringLiteral("Ch") + QString::number(channel()),
                                                 kCountValKind, settings::kCounterUnitKind);
    }
    showFolder(readKey(section(), folderKey()));
}

void CounterLoggingTab::showFolder(const QString& folder) {
    // A missing value shows as an empty box.
    Text_LogOutputDir_CountVal_Ch_->setText(isMissing(folder) ? QString() : folder);
}

void CounterLoggingTab::applyEnabling() {
    // One flag drives both greying calls, so the size row and the data-type group always change
    // together.
    const bool on = isLogged();
    enableSizeRow(on);
    setGrey(Frame_DataType_Ch_, !on);
    setGrey(Label_LogDataType_CountVal_Ch_, !on);
}

void CounterLoggingTab::save(monitor::KeyWrites& writes) const {
    saveLogCheck(writes);
    saveLogDataSize(writes);
    // The box text is written as shown, even when it is empty.
    writes.write(section(), folderKey(), Text_LogOutputDir_CountVal_Ch_->text());
}

CounterLoggingSetting CounterLoggingTab::shownSetting() const {
    // Fields in order: the log flag, the size box text as typed (not converted here), and the
    // folder text.
    return {isLogged(), sizeBox()->text(), Text_LogOutputDir_CountVal_Ch_->text()};
}

}  // namespace counter
