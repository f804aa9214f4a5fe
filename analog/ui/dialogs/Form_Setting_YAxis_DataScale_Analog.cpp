#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "monitor/DialogParts.h"
#include "monitor/WholeNumber.h"
#include "platform/UserPrompt.h"

namespace analog {

using namespace monitor::dialogparts;
using platform::PromptIcon;

namespace {

constexpr int kLimit = 200000000;

QString maximumKey(int channel) {
    return indexedKey("YAxis_DataScale_Text_Maximum_Ch", channel);
}

QString minimumKey(int channel) {
    return indexedKey("YAxis_DataScale_Text_Minimum_Ch", channel);
}

// The stored value as the whole number it converts to; the default when missing.
QString wholeText(const QString& stored, const QString& missing) {
    if (isMissing(stored)) return missing;
    const std::optional<int> whole = monitor::toInt32Rounded(stored);
    return whole ? QString::number(*whole) : stored;
}

}  // namespace

Form_Setting_YAxis_DataScale_Analog::Form_Setting_YAxis_DataScale_Analog(
    Form_PlotWithIPAddr& opener)
    : SettingDialogBase(opener, QStringLiteral("Form_Setting_YAxis_DataScale_Analog"),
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

    load();
}

void Form_Setting_YAxis_DataScale_Analog::load() {
    for (int ch = 0; ch < 2; ++ch) {
        Text_Maximum_[ch]->setText(
            wholeText(readKey(section(), maximumKey(ch)), QStringLiteral("100")));
        Text_Minimum_[ch]->setText(
            wholeText(readKey(section(), minimumKey(ch)), QStringLiteral("0")));
    }
}

bool Form_Setting_YAxis_DataScale_Analog::validate(int channel) const {
    const QString title = channelLabel(channel) + QStringLiteral("の設定エラー");
    const QString range = QStringLiteral("\r\n設定できる範囲は、-200000000～200000000です。");
    // One value as a 32-bit whole number; nullopt after its message (or silently when it does
    // not fit 32 bits).
    auto whole = [&](const QLineEdit* box) -> std::optional<int> {
        if (!monitor::toNumber(box->text())) {
            prompt().message(QStringLiteral("設定値は整数で入力してください。"), title,
                             PromptIcon::Critical);
            return std::nullopt;
        }
        return monitor::toInt32Rounded(box->text());
    };
    const std::optional<int> maximum = whole(Text_Maximum_[channel]);
    if (!maximum) return false;
    if (*maximum < -kLimit || *maximum > kLimit) {
        prompt().message(QStringLiteral("最大値の設定値が扱える範囲を超えています。") + range,
                         title, PromptIcon::Critical);
        return false;
    }
    const std::optional<int> minimum = whole(Text_Minimum_[channel]);
    if (!minimum) return false;
    if (*minimum < -kLimit || *minimum > kLimit) {
        prompt().message(QStringLiteral("最小値の設定値が扱える範囲を超えています。") + range,
                         title, PromptIcon::Critical);
        return false;
    }
    if (*minimum >= *maximum) {
        prompt().message(QStringLiteral("最小値の設定値が、最大値の設定値を超えています。\r\n"
                                        "(最大値) > (最小値)となるように設定してください。"),
                         title, PromptIcon::Critical);
        return false;
    }
    return true;
}

void Form_Setting_YAxis_DataScale_Analog::Command_Save_Click() {
    for (int ch = 0; ch < 2; ++ch) {
        if (!validate(ch)) return;
    }
    for (int ch = 0; ch < 2; ++ch) {
        writeKey(section(), maximumKey(ch), Text_Maximum_[ch]->text());
        writeKey(section(), minimumKey(ch), Text_Minimum_[ch]->text());
    }
    openingWindow().Update_YAxis_DataScale();
    showSaved();
}

}  // namespace analog
