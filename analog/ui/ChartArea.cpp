/*
 * Two-page stack: the hint page Picture1 is current from construction, and the chart view MSChart1
 * is the second page. showChart and hideChart only switch pages, so the chart view keeps whatever
 * it last drew.
 */
#include "analog/ui/ChartArea.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/widgets/ChartView.h"
#include "platform/widgets/PlainLabel.h"

namespace analog {

ChartArea::ChartArea(QWidget* parent) : QStackedWidget(parent) {
    Picture1_ = new QWidget(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAccessibleName(Picture1_->objectName());
    Picture1_->setAutoFillBackground(true);
    // Until the first chart, say what will appear here.
    auto* hint = new QLabel(QStringLiteral("接続するとグラフが表示されます"), Picture1_);
    platform::setPlainLabel(hint, QStringLiteral("Label_ChartHint"));
    hint->setAlignment(Qt::AlignCenter);
    // Disabled so the hint is drawn greyed out.
    hint->setEnabled(false);
    (new QVBoxLayout(Picture1_))->addWidget(hint);
    // Made once and never replaced, so the reference chartView returns stays valid for the area's
    // lifetime.
    MSChart1_ = new platform::ChartView(this);
    MSChart1_->setObjectName(QStringLiteral("MSChart1"));
    MSChart1_->setAccessibleName(MSChart1_->objectName());
    addWidget(Picture1_);
    addWidget(MSChart1_);
    setCurrentWidget(Picture1_);
}

void ChartArea::showChart() {
    setCurrentWidget(MSChart1_);
}

void ChartArea::hideChart() {
    setCurrentWidget(Picture1_);
}

}  // namespace analog
