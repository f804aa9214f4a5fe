#include "counter/ui/dialogs/CounterLoggingTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingDialogParts.h"
#include "monitor/WholeNumber.h"
#include "settings/DefaultFolders.h"

namespace counter {

using namespace monitor::dialogparts;

namespace {

const QString kCountValKind = QStringLiteral("Dir_CountVal");

}  // namespace

CounterLoggingTab::CounterLoggingTab(int input, const QString& unitSection, QWidget* parent)
    : monitor::LoggingTab(parent), input_(input), section_(unitSection) {
    auto* layout = new QVBoxLayout(this);
    Check_Log_Ch_ =
        makeCheck(this, indexedName("Check_Log_Ch", input), QStringLiteral("データログを取得する"));
    layout->addWidget(Check_Log_Ch_);

    Frame_DataType_Ch_ = new QGroupBox(QStringLiteral("データタイプ"), this);
    Frame_DataType_Ch_->setObjectName(indexedName("Frame_DataType_Ch", input));
    auto* row = new QHBoxLayout(Frame_DataType_Ch_);
    Label_LogDataType_CountVal_Ch_ =
        makeLabel(Frame_DataType_Ch_, indexedName("Label_LogDataType_CountVal_Ch", input),
                  QStringLiteral("実績"));
    Command_OutputDir_CountVal_Ch_ =
        makeButton(Frame_DataType_Ch_, indexedName("Command_OutputDir_CountVal_Ch", input),
                   QStringLiteral("出力先："));
    Command_OutputDir_CountVal_Ch_->setAccessibleName(QStringLiteral("出力先：実績"));
    Command_OutputDir_CountVal_Ch_->setAccessibleDescription(
        Command_OutputDir_CountVal_Ch_->objectName());
    Text_LogOutputDir_CountVal_Ch_ =
        makeText(Frame_DataType_Ch_, indexedName("Text_LogOutputDir_CountVal_Ch", input));
    // Folders come from the picker or the defaults, never from typing.
    Text_LogOutputDir_CountVal_Ch_->setReadOnly(true);
    row->addWidget(Label_LogDataType_CountVal_Ch_);
    row->addWidget(Command_OutputDir_CountVal_Ch_);
    row->addWidget(Text_LogOutputDir_CountVal_Ch_, 1);
    layout->addWidget(Frame_DataType_Ch_);

    auto* sizeRow = new QHBoxLayout;
    Label_CSV_Ch_ = makeLabel(this, indexedName("Label_CSV_Ch", input),
                              QStringLiteral("CSVファイルのデータサイズ  （1～10000）　"));
    Text_LogDataSize_Ch_ = makeText(this, indexedName("Text_LogDataSize_Ch", input));
    Text_LogDataSize_Ch_->setText(QStringLiteral("100"));
    sizeRow->addWidget(Label_CSV_Ch_);
    sizeRow->addWidget(Text_LogDataSize_Ch_);
    sizeRow->addStretch();
    layout->addLayout(sizeRow);
    layout->addStretch();
}

QString CounterLoggingTab::folderKey() const {
    return settings::dataLogFolderKey(kCountValKind, input_);
}

void CounterLoggingTab::load() {
    Check_Log_Ch_->setChecked(
        monitor::toInt32Rounded(readKey(section_, indexedKey("Check_Log_Ch", input_)))
            .value_or(0) == 1);
    Text_LogDataSize_Ch_->setText(monitor::loggingparts::loadedLogDataSize(
        readKey(section_, indexedKey("Text_LogDataSize_Ch", input_))));
    const QString folder = readKey(section_, folderKey());
    if (isMissing(folder) || !settings::folderExists(folder)) {
        (void)settings::makeDefaultDataLogFolder(section_,
                                                 QStringLiteral("Ch") + QString::number(input_),
                                                 kCountValKind, settings::kCounterUnitKind);
    }
    showFolder(readKey(section_, folderKey()));
}

void CounterLoggingTab::showFolder(const QString& folder) {
    Text_LogOutputDir_CountVal_Ch_->setText(isMissing(folder) ? QString() : folder);
}

void CounterLoggingTab::applyEnabling() {
    const bool on = Check_Log_Ch_->isChecked();
    Text_LogDataSize_Ch_->setEnabled(on);
    setGrey(Frame_DataType_Ch_, !on);
    setGrey(Label_LogDataType_CountVal_Ch_, !on);
    setGrey(Label_CSV_Ch_, !on);
}

bool CounterLoggingTab::validate(platform::UserPrompt& prompt) const {
    return monitor::loggingparts::validateLogDataSize(Text_LogDataSize_Ch_->text(), input_, prompt);
}

void CounterLoggingTab::save() const {
    writeKey(section_, indexedKey("Check_Log_Ch", input_), flagText(Check_Log_Ch_->isChecked()));
    writeKey(section_, indexedKey("Text_LogDataSize_Ch", input_), Text_LogDataSize_Ch_->text());
    writeKey(section_, folderKey(), Text_LogOutputDir_CountVal_Ch_->text());
}

bool CounterLoggingTab::isLogged() const {
    return Check_Log_Ch_->isChecked();
}

void CounterLoggingTab::handTo(Form_PlotWithIPAddr_verCT& window) const {
    const int size = monitor::toInt32Rounded(Text_LogDataSize_Ch_->text()).value_or(0);
    window.setLoggingSetting_CheckLog(input_, Check_Log_Ch_->isChecked() ? 1 : 0);
    window.setLoggingSetting_CSVDataSize(input_, size);
    window.setLogData_OutputDir_CountVal(input_, Text_LogOutputDir_CountVal_Ch_->text());
    window.updateLogDataSize(input_, size);
}

}  // namespace counter
