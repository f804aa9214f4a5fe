/*
 * Builds a group box of four caption and value rows for one channel and fills the values from that
 * channel's store. Every value goes through the shared `LabelUpdater`: `setValue` hands it text
 * that shows on the next frame, `resetValues` uses `setTextNow` to show text at once, and
 * `valueText` reads back the newest text. `refresh` picks the raw, simple-average or
 * moving-average getters by the store's data kind and check, and changes the box title only when
 * its suffix changes.
 */
#include "analog/ui/LatestValuePanel.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>

#include "analog/core/KorvexChannelClass.h"
#include "analog/ui/PanelTexts.h"
#include "monitor/LabelUpdater.h"

namespace analog {

namespace {

// Indexed by item number, in the row order that `values_` and `setValue` use.
const char* const kCaptions[4] = {"時刻：", "データ値：", "スケール変換値：", "アラート検出数："};

}  // namespace

LatestValuePanel::LatestValuePanel(int channel, monitor::LabelUpdater& labels, QWidget* parent)
    : QGroupBox(parent), channel_(channel), labels_(labels) {
    setObjectName(QStringLiteral("Frame_Latest_Ch") + QString::number(channel));
    setTitle(QStringLiteral("入力%1の最新情報").arg(channel));
    auto* layout = new QFormLayout(this);
    layout->setLabelAlignment(Qt::AlignRight);
    const QString name = QStringLiteral("Label_Ch%1LatestVal").arg(channel);
    for (int i = 0; i < 4; ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(name + QString::number(i));
        value->setTextFormat(Qt::PlainText);
        value->setAccessibleDescription(value->objectName());
        // A fixed size keeps a new text from laying out the whole window again: the panels
        // change with every chunk received.
        const QFontMetrics metrics(value->font());
        // Every row gets the width of a date-time text in this pattern, the longest value the
        // panel shows, and the height of one line.
        value->setFixedSize(metrics.horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")),
                            metrics.height());
        values_[i] = value;
        layout->addRow(QString::fromUtf8(kCaptions[i]), value);
    }
    // Each new panel starts with placeholders that show at once, without waiting for the next
    // frame.
    resetValues();
}

void LatestValuePanel::setValue(int item, const QString& text) {
    labels_.setText(values_[item], text);
}

QString LatestValuePanel::valueText(int item) const {
    return labels_.text(values_[item]);
}

void LatestValuePanel::resetValues() {
    for (QLabel* value : values_) labels_.setTextNow(value, QStringLiteral("---"));
}

void LatestValuePanel::refresh(const KorvexChannelClass& s) {
    const QString head = QStringLiteral("入力%1の最新情報").arg(channel_);
    QString title;
    const int kind = s.getDataType();
    // Kinds 0 and 1 show the newest raw sample (index 0). Every other kind shows an average: the
    // simple one when `getCheckNmlAvg()` is 1, and the moving one otherwise. For example, kind 2
    // with the check at 0 shows the moving average.
    if (kind == 0 || kind == 1) {
        title = head;
        setValue(0, s.getTimeStamp(0));
        setValue(1, panelNumber(s.getData(0)));
        setValue(2, panelNumber(s.getScaleData(0)));
        setValue(3, QString::number(s.getNumOfAlert()));
    } else if (s.getCheckNmlAvg() == 1) {
        title = head + QStringLiteral("(単純平均値)");
        setValue(0, s.getTimeStamp4NmlAvg(0));
        setValue(1, panelNumber(s.getData4NmlAvg(0)));
        setValue(2, panelAverage(s.getScaleData4NmlAvg(0)));
        setValue(3, QString::number(s.getNumOfAlert4NmlAvg()));
    } else {
        title = head + QStringLiteral("(移動平均値)");
        setValue(0, s.getTimeStamp4SmthAvg(0));
        setValue(1, panelNumber(s.getData4SmthAvg(0)));
        setValue(2, panelAverage(s.getScaleData4SmthAvg(0)));
        setValue(3, QString::number(s.getNumOfAlert4SmthAvg()));
    }
    // The title is compared first, so a chunk that leaves the title as it was does not call
    // `setTitle`.
    if (this->title() != title) setTitle(title);
}

}  // namespace analog
