/*
 * Builds one large-value panel per channel: a coloured frame holding an editable title, the scaled
 * value in 28-point bold, and its unit. Value and unit text go through the shared LabelUpdater, so
 * showValue and showUnit may only queue text while valueText reads the newest queued text; the
 * title bypasses it. Panels start hidden and the window's menu shows them.
 */
#include "analog/ui/BigViewPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "analog/ui/PanelTexts.h"
#include "monitor/LabelUpdater.h"

namespace analog {

namespace {

struct Colours {
    QColor frame;
    QColor title;
};

// The title box is a shade darker than its frame.
Colours coloursOf(int channel) {
    // Channel 0 gets the reddish pair; every other channel number gets the bluish one.
    return channel == 0 ? Colours{QColor(228, 152, 163), QColor(198, 142, 153)}
                        : Colours{QColor(152, 160, 228), QColor(142, 150, 198)};
}

void setBackground(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    // Copies the widget's palette and changes one role, so its other colours stay as they were.
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

}  // namespace

BigViewPanel::BigViewPanel(int channel, monitor::LabelUpdater& labels, QWidget* parent)
    : QFrame(parent),
      labels_(labels),
      title_(new QLineEdit(this)),
      value_(new QLabel(QStringLiteral("---"), this)),
      unit_(new QLabel(this)) {
    const QString index = QString::number(channel);
    setObjectName(QStringLiteral("Frame_BigViewCh") + index);
    setFrameShape(QFrame::Panel);
    // Without auto-fill the frame's Window colour would not be painted.
    setAutoFillBackground(true);
    const Colours colours = coloursOf(channel);
    setBackground(this, QPalette::Window, colours.frame);

    title_->setObjectName(QStringLiteral("Text_BigViewCh") + index);
    title_->setAccessibleName(title_->objectName());
    title_->setAlignment(Qt::AlignCenter);
    title_->setText(QStringLiteral("入力") + index);
    setBackground(title_, QPalette::Base, colours.title);

    value_->setObjectName(QStringLiteral("Label_BigViewScaleDataCh") + index);
    value_->setTextFormat(Qt::PlainText);
    value_->setAlignment(Qt::AlignCenter);
    // The accessible name takes only the initial "---"; later values do not change it.
    value_->setAccessibleName(value_->text());
    value_->setAccessibleDescription(value_->objectName());
    QFont big = value_->font();
    big.setPointSize(28);
    big.setBold(true);
    value_->setFont(big);
    // Fixed, so that a new value does not lay out the window again.
    value_->setFixedSize(QFontMetrics(big).horizontalAdvance(QStringLiteral("-0000000000")),
                         QFontMetrics(big).height() + 8);

    unit_->setObjectName(QStringLiteral("Label_BigViewUnitCh") + index);
    unit_->setTextFormat(Qt::PlainText);
    unit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unit_->setAccessibleDescription(unit_->objectName());
    QFont unitFont = unit_->font();
    unitFont.setPointSize(14);
    unit_->setFont(unitFont);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title_);
    layout->addWidget(value_, 1);
    layout->addWidget(unit_);
    // Hidden until the big-view menu item shows it.
    hide();
}

void BigViewPanel::showValue(const QString& scaledText) {
    labels_.setText(value_, formatBigView(scaledText));
}

void BigViewPanel::showUnit(const QString& unit) {
    // A unit "V" is shown as "(V)", and an empty unit as "()".
    labels_.setText(unit_, u'(' + unit + u')');
}

QString BigViewPanel::title() const {
    return title_->text();
}

void BigViewPanel::setTitle(const QString& title) {
    title_->setText(title);
}

QString BigViewPanel::valueText() const {
    return labels_.text(value_);
}

}  // namespace analog
