/*
 * Builds one channel's alert page: an upper and a lower threshold frame, each a check box and two
 * hand-paired options with a value field each, then a CSV output frame and a check for using the
 * channel's average in alerts. load fills the page from the section's keys with quiet_ set, so the
 * toggle handlers stay silent, and then applies the enabling and caption rules once; after that,
 * widget signals apply them. validate must pass before save, which only adds every key to the
 * caller's KeyWrites. The folder field is shown here but chosen and written by the dialog.
 */
#include "analog/ui/dialogs/WatchChannelTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "monitor/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"
#include "settings/DefaultFolders.h"

namespace analog {

using namespace monitor::dialogparts;
using platform::PromptIcon;

namespace {

// Indexed by kUp and kLow, this is the key part of each threshold: channel 0's upper data value
// key becomes "Ch0UpLimitDataVal".
const std::array<const char*, 2> kWhich = {"UpLimit", "LowLimit"};

}  // namespace

WatchChannelTab::WatchChannelTab(int channel, const QString& section, QWidget* parent)
    : QWidget(parent), channel_(channel), section_(section) {
    auto* layout = new QVBoxLayout(this);
    // Both frames are built before they join the layout, upper above lower.
    buildThreshold(kUp);
    buildThreshold(kLow);
    layout->addWidget(thresholds_[kUp].frame);
    layout->addWidget(thresholds_[kLow].frame);

    auto* csvFrame = new QGroupBox(this);
    csvFrame->setObjectName(QStringLiteral("Frame_") + n() + QStringLiteral("CSV"));
    auto* csv = new QGridLayout(csvFrame);
    Check_CSV_ = makeCheck(csvFrame, QStringLiteral("Check_") + n() + QStringLiteral("CSV"),
                           QStringLiteral("CSVファイルを出力する"));
    Label_CSV_ = makeLabel(csvFrame, QStringLiteral("Label_") + n() + QStringLiteral("CSV"),
                           QStringLiteral("しきい値を超えたとき"));
    Combo_CSVDataType_ = new QComboBox(csvFrame);
    Combo_CSVDataType_->setObjectName(QStringLiteral("Combo_") + n() +
                                      QStringLiteral("CSVDataType"));
    Combo_CSVDataType_->setAccessibleName(Combo_CSVDataType_->objectName());
    // The trailing labels have no object names; applyEnabling enables and greys them with the CSV
    // state.
    labelCsvTail_ = makeLabel(csvFrame, {}, QStringLiteral("を出力する"));
    Label_CSVDataSize_ =
        makeLabel(csvFrame, QStringLiteral("Label_") + n() + QStringLiteral("CSVDataSize"),
                  QStringLiteral("CSVファイルのデータサイズ"));
    Text_CSVDataSize_ =
        makeText(csvFrame, QStringLiteral("Text_") + n() + QStringLiteral("CSVDataSize"));
    // The caption gives the same range that validate enforces.
    labelSizeTail_ = makeLabel(csvFrame, {}, QStringLiteral("(1～10000)"));
    Command_CSVOutputDir_ =
        makeButton(csvFrame, QStringLiteral("Command_") + n() + QStringLiteral("CSVOutputDir"),
                   QStringLiteral("出力先："));
    Text_CSVOutputDir_ =
        makeText(csvFrame, QStringLiteral("Text_") + n() + QStringLiteral("CSVOutputDir"));
    // The accessible name tells what the button is for, and the object name goes into the
    // description so the stored key can be traced.
    Command_CSVOutputDir_->setAccessibleName(QStringLiteral("出力先：アラートCSVファイル"));
    Command_CSVOutputDir_->setAccessibleDescription(Command_CSVOutputDir_->objectName());
    csv->addWidget(Check_CSV_, 0, 0, 1, 4);
    csv->addWidget(Label_CSV_, 1, 0);
    csv->addWidget(Combo_CSVDataType_, 1, 1);
    csv->addWidget(labelCsvTail_, 1, 2);
    csv->addWidget(Label_CSVDataSize_, 2, 0);
    csv->addWidget(Text_CSVDataSize_, 2, 1);
    csv->addWidget(labelSizeTail_, 2, 2);
    csv->addWidget(Command_CSVOutputDir_, 3, 0);
    csv->addWidget(Text_CSVOutputDir_, 3, 1, 1, 3);
    layout->addWidget(csvFrame);

    Check_UseAvg_ = makeCheck(this, QStringLiteral("Check_") + n() + QStringLiteral("UseAvg"),
                              QStringLiteral("アラート判定に平均化処理値を使用する"));
    layout->addWidget(Check_UseAvg_);
    layout->addStretch();

    // Combo index 0 is the data value and index 1 the scaled value; save stores the index, and
    // load reads "1" as scaled and anything else as data.
    for (const QString& caption : {QStringLiteral("データ値"), QStringLiteral("スケール変換値")}) {
        Combo_CSVDataType_->addItem(caption);
    }
    Combo_CSVDataType_->setCurrentIndex(0);

    // The state, not the click: assistive technology ticks a box without clicking it.
    connect(Check_CSV_, &QCheckBox::toggled, this, [this] {
        // While load runs, quiet_ keeps stored values from triggering the enabling rule one change
        // at a time.
        if (!quiet_) applyEnabling();
    });
    connect(Check_UseAvg_, &QCheckBox::toggled, this, [this] {
        // Ticking or clearing the use-average check switches the option and combo captions between
        // plain and averaged.
        if (!quiet_) applyCaptions();
    });
}

QString WatchChannelTab::n() const {
    // For channel 1 this gives "Ch1", the prefix of every key and object name on the tab.
    return QStringLiteral("Ch") + QString::number(channel_);
}

void WatchChannelTab::buildThreshold(int which) {
    Threshold& t = thresholds_[which];
    const QString w = QLatin1String(kWhich[which]);
    t.frame = new QGroupBox(this);
    // For channel 0's upper threshold this gives "Frame_Ch0UpLimit".
    t.frame->setObjectName(QStringLiteral("Frame_") + n() + w);
    auto* grid = new QGridLayout(t.frame);
    t.check =
        makeCheck(t.frame, QStringLiteral("Check_") + n() + w,
                  which == kUp ? QStringLiteral("上限しきい値") : QStringLiteral("下限しきい値"));
    grid->addWidget(t.check, 0, 0, 1, 2);
    for (int k = 0; k < 2; ++k) {
        t.option[k] = new QRadioButton(
            k == 0 ? QStringLiteral("データ値") : QStringLiteral("スケール変換値"), t.frame);
        // The object name is e.g. "Option_Ch0UpLimit1", while the stored key puts the index in
        // parentheses: "Option_Ch0UpLimit(1)".
        t.option[k]->setObjectName(QStringLiteral("Option_") + n() + w + QString::number(k));
        // Exclusive by hand: a stored "False" may leave both cleared.
        t.option[k]->setAutoExclusive(false);
        // The data value option starts chosen; a stored choice replaces it in load.
        t.option[k]->setChecked(k == 0);
        t.value[k] = makeText(t.frame, QStringLiteral("Text_") + n() + w + QStringLiteral("Val") +
                                           QString::number(k));
        grid->addWidget(t.option[k], k + 1, 0);
        grid->addWidget(t.value[k], k + 1, 1);
        // Either way the option is chosen: clearing a chosen option, by a click or a
        // toggle, selects it again as an exclusive pair would.
        connect(t.option[k], &QRadioButton::toggled, this, [this, which, k] {
            // toggled fires on both ticking and clearing, so clearing the chosen option calls
            // chooseOption with that same option and ticks it again.
            if (!quiet_) chooseOption(which, k);
        });
    }
    // Ticking a threshold enables its options and the value field of its chosen option.
    connect(t.check, &QCheckBox::toggled, this, [this] {
        if (!quiet_) applyEnabling();
    });
}

void WatchChannelTab::chooseOption(int which, int index) {
    Threshold& t = thresholds_[which];
    {
        // quiet_ stops the toggled signals sent by these setChecked calls from re-entering
        // chooseOption; the rollback restores it when the block ends, before applyEnabling.
        const QScopedValueRollback<bool> quiet(quiet_, true);
        t.option[index]->setChecked(true);
        // Clicking option 1 leaves 1 ticked and 0 cleared; clicking the already ticked option 0
        // ends with 0 ticked and 1 cleared.
        t.option[1 - index]->setChecked(false);
    }
    applyEnabling();
}

int WatchChannelTab::chosenOption(int which) const {
    const Threshold& t = thresholds_[which];
    // -1 means both options are cleared, which load can produce from two stored "False" values.
    if (t.option[0]->isChecked()) return 0;
    if (t.option[1]->isChecked()) return 1;
    return -1;
}

void WatchChannelTab::load() {
    // Stored values are not choices: the rules are applied once at the end.
    const QScopedValueRollback<bool> quiet(quiet_, true);
    for (int which : {kUp, kLow}) {
        Threshold& t = thresholds_[which];
        const QString w = QLatin1String(kWhich[which]);
        const QString data = readKey(section_, n() + w + QStringLiteral("DataVal"));
        const QString scaled = readKey(section_, n() + w + QStringLiteral("ScaleDataVal"));
        // A missing value shows as an empty field.
        t.value[0]->setText(isMissing(data) ? QString() : data);
        t.value[1]->setText(isMissing(scaled) ? QString() : scaled);
        // Only the exact text "1" ticks the threshold.
        t.check->setChecked(readKey(section_, QStringLiteral("Check_") + n() + w) == u"1");
        for (int k = 0; k < 2; ++k) {
            const QString option = readKey(
                section_, QStringLiteral("Option_") + n() + w + u'(' + QString::number(k) + u')');
            // A value other than "True" or "False" leaves the option as it was.
            if (option == u"True") t.option[k]->setChecked(true);
            if (option == u"False") t.option[k]->setChecked(false);
        }
        // A hand-edited file may say "True" twice; the data value wins as at reading.
        if (t.option[0]->isChecked()) t.option[1]->setChecked(false);
    }
    Check_CSV_->setChecked(
        readKey(section_, QStringLiteral("Check_") + n() + QStringLiteral("CSV")) == u"1");
    const QString size =
        readKey(section_, QStringLiteral("Text_") + n() + QStringLiteral("CSVDataSize"));
    // The CSV size shows 100 when no size is stored.
    Text_CSVDataSize_->setText(isMissing(size) ? QStringLiteral("100") : size);
    Combo_CSVDataType_->setCurrentIndex(
        readKey(section_, QStringLiteral("Combo_") + n() + QStringLiteral("CSVDataType")) == u"1"
            ? 1
            : 0);

    const QString folderKey = n() + QStringLiteral("CSVOutputDir");
    const QString folder = readKey(section_, folderKey);
    // A missing folder, or one not on disk, triggers an attempt to make the default alert folder;
    // the result is ignored and the key is read again for display.
    if (isMissing(folder) || !settings::folderExists(folder)) {
        (void)settings::makeDefaultAlertFolder(section_, n(), true);
    }
    showFolder(readKey(section_, folderKey));
    Check_UseAvg_->setChecked(
        readKey(section_, QStringLiteral("Check_") + n() + QStringLiteral("UseAvg")) == u"1");

    nmlAvgText_ = readKey(section_, indexedKey("Check_NmlAvg_Ch", channel_));
    smthAvgText_ = readKey(section_, indexedKey("Check_SmthAvg_Ch", channel_));
    // "0" for both gives false, and so does missing for both; "1" and "0" give true.
    hasAverage_ = (nmlAvgText_ != u"0" || smthAvgText_ != u"0") &&
                  (!isMissing(nmlAvgText_) || !isMissing(smthAvgText_));
    // Both rules run here while quiet_ is still set, so they only change widget state and
    // captions, never a stored choice.
    applyEnabling();
    applyCaptions();
    if (!hasAverage_) {
        // This is cleared while quiet_ is set, so the caption handler does not run; the captions
        // stayed plain because neither stored flag is "1".
        Check_UseAvg_->setChecked(false);
        Check_UseAvg_->setEnabled(false);
    }
}

void WatchChannelTab::showFolder(const QString& folder) {
    Text_CSVOutputDir_->setText(isMissing(folder) ? QString() : folder);
}

void WatchChannelTab::applyEnabling() {
    for (const Threshold& t : thresholds_) {
        const bool on = t.check->isChecked();
        for (int k = 0; k < 2; ++k) {
            // A value field is enabled only when its threshold is ticked and its option chosen;
            // the options themselves follow only the threshold check.
            const bool chosen = on && t.option[k]->isChecked();
            t.option[k]->setEnabled(on);
            t.value[k]->setEnabled(chosen);
            setGrey(t.option[k], !chosen);
        }
    }
    const bool anyThreshold =
        thresholds_[kUp].check->isChecked() || thresholds_[kLow].check->isChecked();
    // The CSV check needs at least one threshold, and the CSV details need both a threshold and
    // the CSV check.
    Check_CSV_->setEnabled(anyThreshold);
    const bool csvOn = anyThreshold && Check_CSV_->isChecked();
    Combo_CSVDataType_->setEnabled(csvOn);
    Text_CSVDataSize_->setEnabled(csvOn);
    for (QLabel* label : {Label_CSV_, labelCsvTail_, Label_CSVDataSize_, labelSizeTail_}) {
        label->setEnabled(csvOn);
        setGrey(label, !csvOn);
    }
}

void WatchChannelTab::applyCaptions() {
    QString prefix;
    // With use-average off the prefix stays empty and the plain captions come back; with it on, a
    // simple average takes precedence when both flags are "1".
    if (Check_UseAvg_->isChecked()) {
        if (nmlAvgText_ == u"1") {
            prefix = QStringLiteral("単純平均");
        } else if (smthAvgText_ == u"1") {
            prefix = QStringLiteral("移動平均");
        } else {
            return;  // the captions stay as they are
        }
    }
    const std::array<QString, 2> captions = {prefix + QStringLiteral("データ値"),
                                             prefix + QStringLiteral("スケール変換値")};
    for (int k = 0; k < 2; ++k) {
        // Option k of both thresholds and combo item k get the same caption.
        for (const Threshold& t : thresholds_) t.option[k]->setText(captions[k]);
        Combo_CSVDataType_->setItemText(k, captions[k]);
    }
}

bool WatchChannelTab::validateThreshold(int which, platform::UserPrompt& prompt) const {
    const Threshold& t = thresholds_[which];
    const int option = chosenOption(which);
    // An unticked threshold, or one with neither option chosen, passes without any value check;
    // otherwise only the chosen option's field is checked.
    if (!t.check->isChecked() || option < 0) return true;
    const QString text = t.value[option]->text();
    if (text.isEmpty()) {
        prompt.message(which == kUp ? QStringLiteral("上限しきい値を入力してください。")
                                    : QStringLiteral("下限しきい値を入力してください。"),
                       channelLabel(channel_) + QStringLiteral("エラー"), PromptIcon::Critical);
        return false;
    }
    if (!platform::typedNumber(text)) {
        prompt.message(QStringLiteral("半角数字で実数値を入力してください。"),
                       QStringLiteral("入力エラー"), PromptIcon::Critical);
        return false;
    }
    // Too large for the store's single precision: refused without a message.
    return platform::typedSingle(text).has_value();
}

bool WatchChannelTab::validate(platform::UserPrompt& prompt) const {
    // The upper threshold is checked first, so only the first failure's message is shown.
    if (!validateThreshold(kUp, prompt) || !validateThreshold(kLow, prompt)) return false;
    const QString title = channelLabel(channel_) + QStringLiteral("エラー");
    const QString size = Text_CSVDataSize_->text();
    if (!platform::typedNumber(size)) {
        prompt.message(QStringLiteral("CSVファイルのデータサイズを半角数字で入力してください。"),
                       title, PromptIcon::Critical);
        return false;
    }
    // The size is checked after conversion to a rounded int and must lie between 1 and 10000
    // inclusive; an empty conversion result also fails.
    const std::optional<int> rows = platform::typedInt32Rounded(size);
    if (!rows || *rows < 1 || *rows > 10000) {
        prompt.message(
            QStringLiteral("CSVファイルのデータサイズは1～10000の範囲で入力してください。"), title,
            PromptIcon::Critical);
        return false;
    }
    return true;
}

void WatchChannelTab::save(monitor::KeyWrites& writes) const {
    for (int which : {kUp, kLow}) {
        const Threshold& t = thresholds_[which];
        const QString w = QLatin1String(kWhich[which]);
        // Both value fields are saved whichever option is chosen, so the unchosen value is kept
        // for later.
        writes.write(section_, n() + w + QStringLiteral("DataVal"), t.value[0]->text());
        writes.write(section_, n() + w + QStringLiteral("ScaleDataVal"), t.value[1]->text());
        writes.write(section_, QStringLiteral("Check_") + n() + w, flagText(t.check->isChecked()));
        for (int k = 0; k < 2; ++k) {
            writes.write(
                section_, QStringLiteral("Option_") + n() + w + u'(' + QString::number(k) + u')',
                t.option[k]->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
        }
    }
    // The CSV flag is saved as off when its check is disabled, i.e. when no threshold is ticked,
    // even if the box still shows ticked.
    writes.write(section_, QStringLiteral("Check_") + n() + QStringLiteral("CSV"),
                 flagText(Check_CSV_->isEnabled() && Check_CSV_->isChecked()));
    writes.write(section_, QStringLiteral("Text_") + n() + QStringLiteral("CSVDataSize"),
                 Text_CSVDataSize_->text());
    writes.write(section_, QStringLiteral("Combo_") + n() + QStringLiteral("CSVDataType"),
                 QString::number(Combo_CSVDataType_->currentIndex()));
    // The dialog has already written this key when the folder was picked; this writes the same
    // shown text again.
    writes.write(section_, n() + QStringLiteral("CSVOutputDir"), Text_CSVOutputDir_->text());
    // After load, a channel without an average has this check cleared, so it saves as off.
    writes.write(section_, QStringLiteral("Check_") + n() + QStringLiteral("UseAvg"),
                 flagText(Check_UseAvg_->isChecked()));
}

}  // namespace analog
