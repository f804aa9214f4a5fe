/*
 * Builds and drives one channel's data-logging page: four rows, each a type check box, a folder
 * button and a read-only folder field, plus the log check and size row from the LoggingTab base.
 * The channel's average kind, read in load, sets the captions of the last two rows, whether they
 * are enabled, and which keys exist. Rows with an empty kind key have no type or folder key, so
 * load and save skip them. shownSetting packs the current widget state for the unit session.
 */
#include "analog/ui/dialogs/LoggingChannelTab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analog/core/KorvexChannelClass.h"
#include "monitor/DialogParts.h"
#include "platform/NumberText.h"
#include "settings/DefaultFolders.h"

namespace analog {

using namespace monitor::dialogparts;

namespace {

// The four name tables are indexed by row 0 to 3 in the order of kFolderRows, and indexedName
// appends the channel number.
const std::array<const char*, 4> kTypeNames = {
    "Check_LogDataType_Data_Ch", "Check_LogDataType_ScaleData_Ch", "Check_LogDataType_AvgData_Ch",
    "Check_LogDataType_AvgScaleData_Ch"};
const std::array<const char*, 4> kButtonNames = {
    "Command_OutputDir_Data_Ch", "Command_OutputDir_ScaleData_Ch", "Command_OutputDir_AvgData_Ch",
    "Command_OutputDir_AvgScaleData_Ch"};
const std::array<const char*, 4> kFolderNames = {
    "Text_LogOutputDir_Data_Ch", "Text_LogOutputDir_ScaleData_Ch", "Text_LogOutputDir_AvgData_Ch",
    "Text_LogOutputDir_AvgScaleData_Ch"};
// The two average captions are replaced in load once the channel's average kind is known.
const std::array<const char*, 4> kDesignCaptions = {
    "データ値", "スケール変換値", "平均化処理データ値", "平均化処理スケール変換値"};

}  // namespace

LoggingChannelTab::LoggingChannelTab(int channel, const QString& section, QWidget* parent)
    : monitor::LoggingTab(channel, section, parent) {
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(indexedName("Frame_Ch", channel));
    outer->addWidget(frame);
    outer->addStretch();
    auto* layout = new QVBoxLayout(frame);
    // The base's log check goes above the data type frame, and addSizeRow later puts the size row
    // below it.
    addLogCheck(frame, layout);

    Frame_DataType_Ch_ = new QGroupBox(QStringLiteral("データタイプ"), frame);
    Frame_DataType_Ch_->setObjectName(indexedName("Frame_DataType_Ch", channel));
    auto* grid = new QGridLayout(Frame_DataType_Ch_);
    for (int row = 0; row < kFolderRows; ++row) {
        types_[row] = makeCheck(Frame_DataType_Ch_, indexedName(kTypeNames[row], channel),
                                QString::fromUtf8(kDesignCaptions[row]));
        buttons_[row] = makeButton(Frame_DataType_Ch_, indexedName(kButtonNames[row], channel),
                                   QStringLiteral("出力先："));
        folders_[row] = makeText(Frame_DataType_Ch_, indexedName(kFolderNames[row], channel));
        // Folders come from the picker or the defaults, never from typing.
        folders_[row]->setReadOnly(true);
        // Four buttons share the caption: the description names the control, the name its
        // folder.
        buttons_[row]->setAccessibleDescription(buttons_[row]->objectName());
        grid->addWidget(types_[row], row, 0);
        grid->addWidget(buttons_[row], row, 1);
        grid->addWidget(folders_[row], row, 2);
    }
    // Naming runs after the captions are set, so each button's accessible name carries its row's
    // caption; load calls it again after renaming.
    nameFolderButtons();
    // The average rows are off until the channel has an average.
    for (int row : {2, 3}) {
        types_[row]->setEnabled(false);
        buttons_[row]->setEnabled(false);
    }
    layout->addWidget(Frame_DataType_Ch_);

    // The size row belongs to the base, which enables it through enableSizeRow in applyEnabling.
    addSizeRow(frame, layout);
}

void LoggingChannelTab::nameFolderButtons() {
    for (int row = 0; row < kFolderRows; ++row) {
        // With row 0 and its default caption, the name becomes "出力先：データ値".
        buttons_[row]->setAccessibleName(QStringLiteral("出力先：") + types_[row]->text());
    }
}

QString LoggingChannelTab::kindKeyOfRow(int row) const {
    // A temporary setting carries only the tab's average kind, so the key rules live in
    // AnalogLoggingSetting alone.
    AnalogLoggingSetting keys;
    keys.averageKind = averageKind_;
    return keys.kindKey(row);
}

QString LoggingChannelTab::kindLabelOfRow(int row) const {
    const QString key = kindKeyOfRow(row);
    if (key.isEmpty()) return {};
    // For a key such as "Dir_NmlAvgData", name becomes "NmlAvgData", the prefix becomes 単純平均, and
    // name is left as "Data", giving "（単純平均データ値）".
    QString name = key.mid(4);  // after "Dir_"
    QString prefix;
    if (name.startsWith(u"NmlAvg")) {
        prefix = QStringLiteral("単純平均");
        name = name.mid(6);
    } else if (name.startsWith(u"SmthAvg")) {
        prefix = QStringLiteral("移動平均");
        name = name.mid(7);
    }
    // Any remainder other than "Data" is labelled スケール変換値.
    return QStringLiteral("（") + prefix +
           (name == u"Data" ? QStringLiteral("データ値") : QStringLiteral("スケール変換値")) +
           QStringLiteral("）");
}

QString LoggingChannelTab::typeKey(int row) const {
    AnalogLoggingSetting keys;
    keys.averageKind = averageKind_;
    return keys.typeKey(row, channel());
}

// An empty kind gives an empty key, which load and save take to mean the row has nothing stored.
QString LoggingChannelTab::folderKey(int row) const {
    const QString kind = kindKeyOfRow(row);
    return kind.isEmpty() ? QString() : settings::dataLogFolderKey(kind, channel());
}

void LoggingChannelTab::load() {
    // The average kind must be read first: typeKey, folderKey and kindKeyOfRow all depend on it.
    averageKind_ = readAverageKind(section(), channel());
    if (averageKind_ != AverageKind::None) {
        const QString prefix = averageKind_ == AverageKind::Simple ? QStringLiteral("単純平均")
                                                                   : QStringLiteral("移動平均");
        types_[2]->setText(prefix + QStringLiteral("データ値"));
        types_[3]->setText(prefix + QStringLiteral("スケール変換値"));
        // Without an average the default captions stay, and the button names built in the
        // constructor still match them.
        nameFolderButtons();
    }
    loadLogCheck();
    for (int row = 0; row < kFolderRows; ++row) {
        const QString key = typeKey(row);
        // A type counts as ticked only when its key exists and its stored value rounds to 1; a
        // missing or unreadable value reads as 0.
        types_[row]->setChecked(!key.isEmpty() &&
                                platform::typedInt32Rounded(readKey(section(), key)).value_or(0) ==
                                    1);
    }
    loadLogDataSize();
    for (int row = 0; row < kFolderRows; ++row) {
        const QString key = folderKey(row);
        if (key.isEmpty()) {
            // An average row of a channel without averaging shows an empty folder.
            showFolder(row, {});
            continue;
        }
        const QString folder = readKey(section(), key);
        // A missing folder, or one that is not on disk, triggers an attempt to make the default
        // folder; the result is ignored and the key is read again, so the field shows whatever is
        // stored afterwards.
        if (isMissing(folder) || !settings::folderExists(folder)) {
            (void)settings::makeDefaultDataLogFolder(
                section(), QStringLiteral("Ch") + QString::number(channel()), kindKeyOfRow(row),
                settings::kAnalogUnitKind);
        }
        showFolder(row, readKey(section(), key));
    }
}

void LoggingChannelTab::showFolder(int row, const QString& folder) {
    folders_[row]->setText(isMissing(folder) ? QString() : folder);
}

void LoggingChannelTab::applyEnabling() {
    // The average rows' type boxes need logging on and an average; their folder buttons need only
    // the average. Buttons of rows 0 and 1 are not touched here.
    const bool on = isLogged();
    const bool averaged = averageKind_ != AverageKind::None;
    enableSizeRow(on);
    types_[0]->setEnabled(on);
    types_[1]->setEnabled(on);
    types_[2]->setEnabled(on && averaged);
    types_[3]->setEnabled(on && averaged);
    buttons_[2]->setEnabled(averaged);
    buttons_[3]->setEnabled(averaged);
    // The whole data type frame is greyed while logging is off.
    setGrey(Frame_DataType_Ch_, !on);
}

void LoggingChannelTab::save(monitor::KeyWrites& writes) const {
    saveLogCheck(writes);
    for (int row = 0; row < kFolderRows; ++row) {
        const QString key = typeKey(row);
        // Rows without a key write nothing, so any value already stored for them stays.
        if (!key.isEmpty()) writes.write(section(), key, flagText(types_[row]->isChecked()));
    }
    saveLogDataSize(writes);
    for (int row = 0; row < kFolderRows; ++row) {
        const QString key = folderKey(row);
        // Folders are normally already in the file from the picker; this writes the shown text
        // back.
        if (!key.isEmpty()) writes.write(section(), key, folders_[row]->text());
    }
}

bool LoggingChannelTab::hasType() const {
    // All four boxes count whatever their enabled state; load leaves keyless rows unticked.
    for (const QCheckBox* box : types_) {
        if (box->isChecked()) return true;
    }
    return false;
}

AnalogLoggingSetting LoggingChannelTab::shownSetting() const {
    AnalogLoggingSetting shown;
    shown.averageKind = averageKind_;
    shown.logged = isLogged();
    for (int row = 0; row < kFolderRows; ++row) {
        // Unlike save, every row is copied, even those without keys.
        shown.types[static_cast<std::size_t>(row)] = types_[row]->isChecked();
        shown.folders[static_cast<std::size_t>(row)] = folders_[row]->text();
    }
    shown.sizeText = sizeBox()->text();
    return shown;
}

}  // namespace analog
