/*
 * A dialog that sets, for each of two channels, a simple and a moving average: a check that turns
 * the average on and a count from 1 to 10000. `load` reads the unit section's keys into the
 * widgets, and `Check_Click` keeps at most one average checked per channel. `Command_Save_Click`
 * validates both channels, queues every key write, commits them together and makes each open
 * monitor of the same unit reread its average and alert settings. The logging state is captured
 * once, at construction; while the unit logs, the count boxes are read-only and Save is disabled.
 */
#include "analog/ui/dialogs/Form_SettingAverage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analog/session/AnalogMonitor.h"
#include "monitor/DialogParts.h"
#include "monitor/LoggingLockControls.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"

namespace analog {

using namespace monitor::dialogparts;
using platform::PromptIcon;

namespace {

// Base names that `indexedName` and `indexedKey` turn into per-channel widget names and keys;
// `caption` is the check's text and `tail` the text after the count box.
struct AverageNames {
    const char* check;
    const char* count;
    const char* label;
    const char* frame;
    const char* caption;
    const char* tail;
};

// The row order must match `kNml` and `kSmth`, which index this array.
const std::array<AverageNames, 2> kNames = {{
    {"Check_NmlAvg_Ch", "Text_NmlAvg_Ch", "Label_NmlAvg_Ch", "Frame_NmlAvg_Ch", "単純平均",
     "個のデータを単純平均して　グラフ化する"},
    {"Check_SmthAvg_Ch", "Text_SmthAvg_Ch", "Label_SmthAvg_Ch", "Frame_SmthAvg_Ch", "移動平均",
     "個のデータを移動平均して　グラフ化する"},
}};

}  // namespace

Form_SettingAverage::Form_SettingAverage(AnalogMonitor& unit, QWidget& opener)
    : SettingDialogBase(unit, opener, QStringLiteral("Form_SettingAverage"),
                        QStringLiteral("平均化処理設定")),
      logging_(unit.isLogging()) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeLabel(this, QStringLiteral("Label1"),
                                QStringLiteral("平均化処理値の設定を行えます。")));
    layout->addWidget(makeSectionLabel(this, section()));
    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName(QStringLiteral("SSTab1"));
    SSTab1_->setAccessibleName(SSTab1_->objectName());
    // The tab index equals the channel number.
    for (int ch = 0; ch < 2; ++ch) SSTab1_->addTab(buildTab(ch), channelLabel(ch));
    layout->addWidget(SSTab1_);

    auto* buttons = new QHBoxLayout;
    Command_Save_ = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(Command_Save_, &QPushButton::clicked, this, &Form_SettingAverage::Command_Save_Click);

    load();
    // Connected after loading, so stored ticks run no handler (no guard message while
    // logging). The state, not the click: assistive technology ticks a box without clicking.
    for (int ch = 0; ch < 2; ++ch) {
        for (int kind : {kNml, kSmth}) {
            // The lambda captures the channel and kind, so one handler serves all four boxes.
            connect(averages_[ch][kind].check, &QCheckBox::toggled, this,
                    [this, ch, kind] { Check_Click(ch, kind); });
        }
    }
}

QWidget* Form_SettingAverage::buildTab(int channel) {
    auto* tab = new QWidget(SSTab1_);
    auto* layout = new QVBoxLayout(tab);
    for (int kind : {kNml, kSmth}) {
        const AverageNames& names = kNames[kind];
        Average& a = averages_[channel][kind];
        auto* frame = new QGroupBox(tab);
        frame->setObjectName(indexedName(names.frame, channel));
        auto* grid = new QGridLayout(frame);
        a.check =
            makeCheck(frame, indexedName(names.check, channel), QString::fromUtf8(names.caption));
        a.count = makeText(frame, indexedName(names.count, channel));
        // This is the default shown before `load` runs; `load` sets it again when the key is
        // missing.
        a.count->setText(QStringLiteral("10"));
        a.labels[0] =
            makeLabel(frame, indexedName(names.label, channel), QStringLiteral("(1～10000)"));
        a.labels[1] = makeLabel(frame, {}, QString::fromUtf8(names.tail));
        grid->addWidget(a.check, 0, 0, 1, 3);
        grid->addWidget(a.labels[0], 1, 0);
        grid->addWidget(a.count, 1, 1);
        grid->addWidget(a.labels[1], 1, 2);
        layout->addWidget(frame);
        // A press on the count box is handed to `loggingLockText` with the logging flag captured
        // at construction; its return value is discarded.
        onPress(a.count,
                [this, box = a.count] { (void)loggingLockText(*box, logging_, prompt()); });
    }
    layout->addStretch();
    return tab;
}

void Form_SettingAverage::load() {
    SSTab1_->setCurrentIndex(0);
    for (int ch = 0; ch < 2; ++ch) {
        for (int kind : {kNml, kSmth}) {
            Average& a = averages_[ch][kind];
            const QString check = readKey(section(), indexedKey(kNames[kind].check, ch));
            // Text that `typedInt32Rounded` cannot convert counts as 0, so the check is left off.
            a.check->setChecked(platform::typedInt32Rounded(check).value_or(0) == 1);
            const QString count = readKey(section(), indexedKey(kNames[kind].count, ch));
            // A missing key shows the default 10. A text that converts to a whole number is shown
            // in normalized form, and any other text is kept as stored so that `validate` reports
            // it.
            if (isMissing(count)) {
                a.count->setText(QStringLiteral("10"));
            } else {
                const std::optional<int> whole = platform::typedInt32Rounded(count);
                a.count->setText(whole ? QString::number(*whole) : count);
            }
            showAverageState(ch, kind);
            if (logging_) a.count->setReadOnly(true);
        }
        // Unlike the checks above, this flag is true only for the exact text "1".
        usesAverage_[ch] = readKey(section(), QStringLiteral("Check_Ch") + QString::number(ch) +
                                                  QStringLiteral("UseAvg")) == u"1";
    }
    Command_Save_->setEnabled(!logging_);
}

void Form_SettingAverage::showAverageState(int channel, int kind) {
    Average& a = averages_[channel][kind];
    const bool on = a.check->isChecked();
    a.count->setEnabled(on);
    for (QLabel* label : a.labels) setGrey(label, !on);
}

void Form_SettingAverage::Check_Click(int channel, int kind) {
    Average& a = averages_[channel][kind];
    // When `loggingLockCheck` returns true, the handler stops and leaves the other box as it was.
    if (loggingLockCheck(*a.check, logging_, prompt())) return;
    // At most one average per channel.
    if (a.check->isChecked()) averages_[channel][1 - kind].check->setChecked(false);
    // Both kinds are refreshed because the other check may have just changed.
    showAverageState(channel, kNml);
    showAverageState(channel, kSmth);
}

bool Form_SettingAverage::validate(int channel, monitor::KeyWrites& writes) {
    const QString label = channelLabel(channel);
    for (int kind : {kNml, kSmth}) {
        const Average& a = averages_[channel][kind];
        if (!a.check->isChecked()) continue;
        // An unchecked average is not checked at all. "abc" gets the integer message; "0", "10001"
        // or a number too large for 32 bits gets the channel's range message.
        if (!platform::typedNumber(a.count->text())) {
            prompt().message(QStringLiteral("設定値は整数で入力してください。"),
                             QStringLiteral("設定エラー"), PromptIcon::Critical);
            return false;
        }
        const std::optional<int> count = platform::typedInt32Rounded(a.count->text());
        if (!count || *count < 1 || *count > 10000) {
            prompt().message(
                label +
                    (kind == kNml ? QStringLiteral("の単純平均") : QStringLiteral("の移動平均")) +
                    QStringLiteral("の設定値は1～10000の範囲で入力してください。"),
                label + QStringLiteral("の設定エラー"), PromptIcon::Critical);
            return false;
        }
    }
    const bool anyAverage =
        averages_[channel][kNml].check->isChecked() || averages_[channel][kSmth].check->isChecked();
    // Clearing both averages on a channel whose alert uses the average asks first. Cancel abandons
    // the whole save; OK queues the channel's `UpLimit`, `LowLimit` and `UseAvg` checks as "0" in
    // the same batch of writes.
    if (usesAverage_[channel] && !anyAverage) {
        const platform::PromptAnswer answer = prompt().message(
            label + QStringLiteral("はアラート判定に平均化処理値を使用しています。\r\n") + label +
                QStringLiteral("のアラート設定を無効にしてもよろしいですか？"),
            label + QStringLiteral("の平均化処理の設定がありません"), PromptIcon::Exclamation,
            platform::PromptButtons::OkCancel);
        if (answer != platform::PromptAnswer::Ok) return false;
        const QString n = QStringLiteral("Ch") + QString::number(channel);
        for (const char* key : {"UpLimit", "LowLimit", "UseAvg"}) {
            writes.write(section(), QStringLiteral("Check_") + n + QLatin1String(key),
                         QStringLiteral("0"));
        }
        // Cleared in memory now; `Command_Save_Click` restores it if a later check or the commit
        // fails.
        usesAverage_[channel] = false;
    }
    return true;
}

// An unchecked average writes only its flag, so its stored count keeps its old value.
void Form_SettingAverage::save(monitor::KeyWrites& writes) const {
    for (int ch = 0; ch < 2; ++ch) {
        for (int kind : {kNml, kSmth}) {
            const Average& a = averages_[ch][kind];
            writes.write(section(), indexedKey(kNames[kind].check, ch),
                         flagText(a.check->isChecked()));
            if (a.check->isChecked()) {
                writes.write(section(), indexedKey(kNames[kind].count, ch), a.count->text());
            }
        }
    }
}

void Form_SettingAverage::Command_Save_Click() {
    // Validation may give up a channel's use of the average; that holds only once stored.
    const std::array<bool, 2> usedAverage = usesAverage_;
    KeyWrites writes;
    for (int ch = 0; ch < 2; ++ch) {
        // Channel 0 is validated first; a failure on channel 1 also drops channel 0's queued
        // writes, because nothing is committed until `commit` runs.
        if (!validate(ch, writes)) {
            usesAverage_ = usedAverage;
            return;
        }
    }
    save(writes);
    const platform::Status saved = writes.commit();
    // The rereads below run whether or not the commit succeeded.
    if (!saved.ok()) usesAverage_ = usedAverage;
    // Every `AnalogMonitor` session of this section rereads its averages and then both channels'
    // alerts.
    for (AnalogMonitor* other : monitor::UnitSession::sessionsOfUnit<AnalogMonitor>(section())) {
        other->readINI_FILE4Average();
        other->readINI_FILE4Alert(other->stores().Ch0);
        other->readINI_FILE4Alert(other->stores().Ch1);
    }
    showSaved(saved);
}

}  // namespace analog
