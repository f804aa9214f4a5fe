/*
 * Lets the user set a maximum and a minimum for the unit in two text fields, filled from the
 * unit's settings section when the dialog is built. Saving checks the pair first. If the check
 * passes, both texts and the range are written in one call, and only a successful write hands the
 * numbers to the unit.
 */
#include "counter/ui/dialogs/Form_Setting_YAxis_DataScale.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "counter/session/CounterMonitor.h"
#include "counter/ui/CounterViewSettings.h"
#include "monitor/DialogParts.h"
#include "monitor/YAxisRangeInput.h"

namespace counter {

using namespace monitor::dialogparts;

namespace {

const QString kMaximumKey = QStringLiteral("YAxis_DataScale_Text_Maximum");
const QString kMinimumKey = QStringLiteral("YAxis_DataScale_Text_Minimum");

}  // namespace

Form_Setting_YAxis_DataScale::Form_Setting_YAxis_DataScale(CounterMonitor& unit, QWidget& opener)
    : CounterSettingDialogBase(unit, opener, QStringLiteral("Form_Setting_YAxis_DataScale"),
                               QStringLiteral("データ範囲の設定")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSectionLabel(this, section()));
    auto* grid = new QGridLayout;
    Text_Maximum_ = makeText(this, QStringLiteral("Text_Maximum"));
    Text_Minimum_ = makeText(this, QStringLiteral("Text_Minimum"));
    // These are placeholder texts: the load() at the end of the constructor overwrites them with
    // the stored texts or the same defaults.
    Text_Maximum_->setText(QStringLiteral("100"));
    Text_Minimum_->setText(QStringLiteral("0"));
    grid->addWidget(makeLabel(this, QStringLiteral("Label_Maximum"), QStringLiteral("最大値")), 0,
                    0);
    grid->addWidget(Text_Maximum_, 0, 1);
    grid->addWidget(makeLabel(this, QStringLiteral("Label_Minimum"), QStringLiteral("最小値")), 1,
                    0);
    grid->addWidget(Text_Minimum_, 1, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Form_Setting_YAxis_DataScale::Command_Save_Click);

    load();
}

void Form_Setting_YAxis_DataScale::load() {
    // storedWholeText reads the key's stored text and is given 100 and 0 as the texts to fall back
    // on.
    Text_Maximum_->setText(
        monitor::storedWholeText(readKey(unitSection(), kMaximumKey), QStringLiteral("100")));
    Text_Minimum_->setText(
        monitor::storedWholeText(readKey(unitSection(), kMinimumKey), QStringLiteral("0")));
}

void Form_Setting_YAxis_DataScale::Command_Save_Click() {
    // Both texts are parsed and checked together; an empty result means the pair was refused, and
    // nothing is written.
    const std::optional<monitor::TypedYRange> range = monitor::validateYRange(
        Text_Maximum_->text(), Text_Minimum_->text(), QStringLiteral("設定エラー"), prompt());
    if (!range) return;
    KeyWrites writes;
    // The keys keep the texts exactly as typed, while saveYAxisRange receives the parsed numbers
    // from range.
    writes.write(unitSection(), kMaximumKey, Text_Maximum_->text());
    writes.write(unitSection(), kMinimumKey, Text_Minimum_->text());
    // The range key goes with them: the three are stored together or not at all.
    const platform::Status saved =
        saveYAxisRange(unitSection(), range->maximum, range->minimum, std::move(writes));
    // The unit takes the new range only after a successful save, so what it draws matches what is
    // stored; showSaved then reports the outcome either way.
    if (saved.ok()) unit().Update_YAxis_DataScale(range->maximum, range->minimum);
    showSaved(saved);
}

}  // namespace counter
