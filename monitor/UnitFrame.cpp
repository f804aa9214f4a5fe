/*
 * Builds the `Frame1` group box as a grid: the label and four address boxes on row 0, the connect
 * and disconnect buttons on row 1, the section and unit-name labels on row 2. The frame keeps no
 * state beyond its widgets; the window sets texts and enabled states through the setters and hears
 * the two buttons through `connectClicked` and `disconnectClicked`.
 */
#include "monitor/UnitFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "monitor/PlainLabel.h"

namespace monitor {

QString windowCaption(const QString& unitName, const QString& address) {
    return QStringLiteral("IPアドレスでプロットする - ") + unitName + u'(' + address + u')';
}

UnitFrame::UnitFrame(QWidget* parent) : QGroupBox(QStringLiteral("ユニット名：---"), parent) {
    setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QGridLayout(this);
    auto* label3 = new QLabel(QStringLiteral("IPアドレス"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    frame->addWidget(label3, 0, 0);
    auto* address = new QHBoxLayout();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("．"), this);
            // Dots sit only between boxes, so i = 1, 2, 3 name them Label7, Label8 and Label9.
            dot->setObjectName(QStringLiteral("Label%1").arg(6 + i));
            address->addWidget(dot);
        }
        Text_[i] = new QLineEdit(this);
        Text_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        Text_[i]->setAccessibleName(Text_[i]->objectName());
        Text_[i]->setMaximumWidth(48);
        Text_[i]->setAlignment(Qt::AlignCenter);
        address->addWidget(Text_[i]);
    }
    frame->addLayout(address, 0, 1);
    Command_AutoConnect_ = new QPushButton(QStringLiteral("接続"), this);
    Command_AutoConnect_->setObjectName(QStringLiteral("Command_AutoConnect"));
    Command_AutoDisConnect_ = new QPushButton(QStringLiteral("切断"), this);
    Command_AutoDisConnect_->setObjectName(QStringLiteral("Command_AutoDisConnect"));
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Command_AutoConnect_);
    buttons->addWidget(Command_AutoDisConnect_);
    frame->addLayout(buttons, 1, 1);
    Label_SectionIP_ = new QLabel(QStringLiteral("SectionIP"), this);
    setPlainLabel(Label_SectionIP_, QStringLiteral("Label_SectionIP"));
    Label_UnitName_ = new QLabel(QStringLiteral("UnitName"), this);
    setPlainLabel(Label_UnitName_, QStringLiteral("Label_UnitName"));
    frame->addWidget(Label_SectionIP_, 2, 0);
    frame->addWidget(Label_UnitName_, 2, 1);
    // Maximum horizontal policy keeps the frame no wider than its contents' size hint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    // The button signals are forwarded unchanged; the frame itself never acts on a click.
    connect(Command_AutoConnect_, &QPushButton::clicked, this, &UnitFrame::connectClicked);
    connect(Command_AutoDisConnect_, &QPushButton::clicked, this, &UnitFrame::disconnectClicked);
}

AddressFields UnitFrame::addressFields() const {
    // The four texts in box order, unchecked; joining and validating them is left to the caller.
    return {Text_[0]->text(), Text_[1]->text(), Text_[2]->text(), Text_[3]->text()};
}

void UnitFrame::setAddressFields(const AddressFields& fields) {
    for (int i = 0; i < 4; ++i) Text_[i]->setText(fields[i]);
}

void UnitFrame::setAddressEditable(bool on) {
    // Read-only, not disabled: the boxes still show the text set by `setAddressFields`.
    for (QLineEdit* box : Text_) box->setReadOnly(!on);
}

void UnitFrame::setConnectEnabled(bool on) {
    Command_AutoConnect_->setEnabled(on);
}

void UnitFrame::setDisconnectEnabled(bool on) {
    Command_AutoDisConnect_->setEnabled(on);
}

// Reads the button's own enabled state, so the buttons are the only record of it.
bool UnitFrame::connectEnabled() const {
    return Command_AutoConnect_->isEnabled();
}

bool UnitFrame::disconnectEnabled() const {
    return Command_AutoDisConnect_->isEnabled();
}

void UnitFrame::showSectionIP(const QString& sectionIP) {
    setLabelText(Label_SectionIP_, sectionIP);
}

void UnitFrame::showUnit(const QString& unitName, const QString& address) {
    setLabelText(Label_UnitName_, unitName);
    // A caption takes "&" as a shortcut marker; a unit name shows it as it is.
    setTitle(QStringLiteral("ユニット名：") +
             QString(unitName).replace(u'&', QStringLiteral("&&")) + u'(' + address + u')');
}

}  // namespace monitor
