/*
 * A per-channel fixed Y range: each tab has a maximum and a minimum field. The constructor builds
 * both tabs with the defaults 100 and 0, then load replaces them with the stored texts. Saving
 * validates both channels first, then writes both ranges and switches the Y-axis mode to custom in
 * one commit. The unit is asked to apply the range only when that commit succeeds.
 */
#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analog/core/AnalogUnitSettings.h"
#include "analog/session/AnalogMonitor.h"
#include "monitor/DialogParts.h"
#include "monitor/YAxisRangeInput.h"

namespace analog {

using namespace monitor::dialogparts;

namespace {

// With channel 1, indexedKey joins the prefix and the number into that channel's key; minimumKey
// follows the same rule.
QString maximumKey(int channel) {
    return indexedKey("YAxis_DataScale_Text_Maximum_Ch", channel);
}

QString minimumKey(int channel) {
    return indexedKey("YAxis_DataScale_Text_Minimum_Ch", channel);
}

}  // namespace

Form_Setting_YAxis_DataScale_Analog::Form_Setting_YAxis_DataScale_Analog(AnalogMonitor& unit,
                                                                         QWidget& opener)
    : SettingDialogBase(unit, opener, QStringLiteral("Form_Setting_YAxis_DataScale_Analog"),
                        QStringLiteral("データ範囲の設定")) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeSectionLabel(this, section()));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->setAccessibleName(tabs->objectName());
    for (int ch = 0; ch < 2; ++ch) {
        auto* tab = new QWidget(tabs);
        auto* grid = new QGridLayout(tab);
        Text_Maximum_[ch] = makeText(tab, indexedName("Text_Maximum", ch));
        Text_Minimum_[ch] = makeText(tab, indexedName("Text_Minimum", ch));
        // These defaults only stand until load runs at the end of the constructor.
        Text_Maximum_[ch]->setText(QStringLiteral("100"));
        Text_Minimum_[ch]->setText(QStringLiteral("0"));
        grid->addWidget(makeLabel(tab, indexedName("Label_Maximum", ch), QStringLiteral("最大値")),
                        0, 0);
        grid->addWidget(Text_Maximum_[ch], 0, 1);
        grid->addWidget(makeLabel(tab, indexedName("Label_Minimum", ch), QStringLiteral("最小値")),
                        1, 0);
        grid->addWidget(Text_Minimum_[ch], 1, 1);
        tabs->addTab(tab, channelLabel(ch));
    }
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = addSaveAndCancel(this, buttons);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this,
            &Form_Setting_YAxis_DataScale_Analog::Command_Save_Click);

    // load must come after the tab loop, because it writes through Text_Maximum_ and
    // Text_Minimum_.
    load();
}

void Form_Setting_YAxis_DataScale_Analog::load() {
    for (int ch = 0; ch < 2; ++ch) {
        // The second argument is the fallback text handed to storedWholeText, the same as the
        // constructor's defaults.
        Text_Maximum_[ch]->setText(
            monitor::storedWholeText(readKey(section(), maximumKey(ch)), QStringLiteral("100")));
        Text_Minimum_[ch]->setText(
            monitor::storedWholeText(readKey(section(), minimumKey(ch)), QStringLiteral("0")));
    }
}

bool Form_Setting_YAxis_DataScale_Analog::validate(int channel) const {
    // validateYRange shows its own message titled with the channel label; only whether it yields a
    // value matters, because the raw field texts are what get saved.
    return monitor::validateYRange(Text_Maximum_[channel]->text(), Text_Minimum_[channel]->text(),
                                   channelLabel(channel) + QStringLiteral("の設定エラー"), prompt())
        .has_value();
}

void Form_Setting_YAxis_DataScale_Analog::Command_Save_Click() {
    for (int ch = 0; ch < 2; ++ch) {
        // Channel 0 is checked before channel 1, and either failure stops the save before any
        // write.
        if (!validate(ch)) return;
    }
    KeyWrites writes;
    for (int ch = 0; ch < 2; ++ch) {
        // The texts are stored as typed, not as parsed numbers.
        writes.write(section(), maximumKey(ch), Text_Maximum_[ch]->text());
        writes.write(section(), minimumKey(ch), Text_Minimum_[ch]->text());
    }
    // The window's mode goes with the range, so a refused save leaves both as they were.
    writes.write(section(), yAxisModeKey(), yAxisModeText(YAxisMode::Custom));
    const platform::Status saved = writes.commit();
    // The window reads the range back from the file: only a stored range is applied.
    if (saved.ok()) unit().Update_YAxis_DataScale();
    // showSaved reports either outcome; after a refused save the range and the mode in the file
    // are both unchanged.
    showSaved(saved);
}

}  // namespace analog
