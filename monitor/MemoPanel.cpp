/*
 * Shows two plain-text memo boxes side by side, one per input channel, with a save button beside
 * them, and moves their text to and from a unit's settings section. The window calls loadFrom when
 * it shows a section, and on saveRequested it calls saveTo with the same section; memos_ reaches
 * the boxes by channel index 0 or 1.
 */
#include "monitor/MemoPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "monitor/core/UnitAddressSettings.h"

namespace monitor {

MemoPanel::MemoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MemoPanel"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Labels go in row 0 and boxes in row 1, each in column k, which leaves column 2 free for the
    // save button.
    for (int k = 0; k < 2; ++k) {
        const QString index = QString::number(k);
        auto* label = new QLabel(QStringLiteral("入力%1メモ").arg(k), this);
        label->setObjectName(QStringLiteral("Label_Memo_Ch") + index);
        auto* memo = new QPlainTextEdit(this);
        memo->setObjectName(QStringLiteral("Text_Memo_Ch") + index);
        memo->setAccessibleName(memo->objectName());
        memo->setTabChangesFocus(true);
        memo->setMinimumWidth(120);
        // Tab moves focus on instead of typing a tab character, and the height is capped at six
        // text lines plus 12 pixels; for example, a line spacing of 16 gives 108.
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 6 + 12);
        label->setBuddy(memo);
        memos_[k] = memo;
        layout->addWidget(label, 0, k);
        layout->addWidget(memo, 1, k);
    }
    auto* save = new QPushButton(QStringLiteral("メ モ 保存"), this);
    save->setObjectName(QStringLiteral("Command_Save_Memo"));
    layout->addWidget(save, 1, 2, Qt::AlignBottom);
    connect(save, &QPushButton::clicked, this, &MemoPanel::saveRequested);
}

QString MemoPanel::memo(int channel) const {
    // channel must be 0 or 1, the only slots memos_ has.
    return memos_[channel]->toPlainText();
}

void MemoPanel::setMemo(int channel, const QString& text) {
    memos_[channel]->setPlainText(text);
}

void MemoPanel::loadFrom(const QString& section) {
    for (int k = 0; k < 2; ++k) setMemo(k, readMemo(section, k));
}

platform::Status MemoPanel::saveTo(const QString& section) const {
    platform::Status first = writeMemo(section, 0, memo(0));
    platform::Status second = writeMemo(section, 1, memo(1));
    return first.ok() ? second : first;
}

}  // namespace monitor
