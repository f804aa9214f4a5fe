/*
 * Builds the status row from four labels in one zero-margin horizontal layout and gives each a
 * setter. The log and backlog labels share the spare width; the broker and logging labels take
 * only their own size and start hidden.
 */
#include "monitor/StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>

#include "platform/widgets/PlainLabel.h"

namespace monitor {

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    auto* status = new QHBoxLayout(this);
    status->setContentsMargins(0, 0, 0, 0);
    Label_Log_ = new QLabel(this);
    platform::setPlainLabel(Label_Log_, QStringLiteral("Label_Log"));
    // Ignored width lets a long log text be cut instead of widening the window; stretch 1 shares
    // the spare room with the backlog note.
    Label_Log_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(Label_Log_, 1);
    Label_OutputBacklog_ = new QLabel(this);
    platform::setPlainLabel(Label_OutputBacklog_, QStringLiteral("Label_OutputBacklog"));
    Label_OutputBacklog_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    Label_OutputBacklog_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Stays hidden until `setOutputBacklog` gets a non-empty text.
    Label_OutputBacklog_->hide();
    status->addWidget(Label_OutputBacklog_, 1);
    Label_Broker_ = new QLabel(this);
    platform::setPlainLabel(Label_Broker_, QStringLiteral("Label_Broker"));
    Label_Broker_->hide();
    status->addWidget(Label_Broker_);
    Label_LoggingNow_ = new QLabel(QStringLiteral("データロギング中"), this);
    platform::setPlainLabel(Label_LoggingNow_, QStringLiteral("Label_LoggingNow"));
    Label_LoggingNow_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    Label_LoggingNow_->hide();
    status->addWidget(Label_LoggingNow_);
}

void StatusLine::setLog(const QString& text) {
    platform::setLabelText(Label_Log_, text);
}

void StatusLine::setOutputBacklog(const QString& text) {
    platform::setLabelText(Label_OutputBacklog_, text);
    // The tooltip carries the whole text, since the Ignored width may cut what the label itself
    // shows.
    Label_OutputBacklog_->setToolTip(text);
    Label_OutputBacklog_->setVisible(!text.isEmpty());
}

void StatusLine::setBroker(const QString& text) {
    platform::setLabelText(Label_Broker_, text);
    Label_Broker_->setVisible(!text.isEmpty());
}

void StatusLine::setLoggingShown(bool on) {
    Label_LoggingNow_->setVisible(on);
}

}  // namespace monitor
