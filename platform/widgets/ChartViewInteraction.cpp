// The live-chart additions of the chart view: zoom and pan along the rows, the follow switch
// and the value under the mouse pointer.
#include <qcustomplot.h>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "platform/widgets/ChartRowTicker.h"
#include "platform/widgets/ChartView.h"

namespace platform {

namespace {

// How near (in pixels) a point must be to the pointer to be named.
constexpr double kPointReach = 12.0;
// The narrowest view, in rows.
constexpr double kMinimumRows = 4.0;

}  // namespace

void ChartView::setFollowNewest(bool on) {
    if (following_ == on) return;
    following_ = on;
    changed_ = true;
    {
        const QSignalBlocker block(followCheck_);
        followCheck_->setChecked(on);
    }
    if (on) {
        showWholeTable();
        applyRanges();
        refresh();
    }
    emit followNewestChanged(on);
}

void ChartView::zoomRows(double factor, double centerRow) {
    plot_->xAxis->scaleRange(factor, centerRow);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::panRows(double rows) {
    plot_->xAxis->moveRange(rows);
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

// Any change the program did not make itself is the user's: stop following, keep the view
// within the table, and let the value axes fit the rows now in view.
void ChartView::onCategoryRangeChanged() {
    if (settingRange_) return;
    const double first = -0.5;
    const double last = std::max(rows_, 1) - 0.5;
    const double span = last - first;
    QCPRange r = plot_->xAxis->range();
    double size = std::clamp(r.size(), std::min(kMinimumRows, span), span);
    double lower = std::clamp(r.center() - size / 2, first, last - size);
    settingRange_ = true;
    plot_->xAxis->setRange(lower, lower + size);
    settingRange_ = false;
    if (size >= span && following_) return;
    if (following_) setFollowNewest(false);
    applyRanges();
}

QString ChartView::pointValueText(const QPoint& position) const {
    const QPointF at = plot_->mapFrom(this, position);
    if (!plot_->axisRect()->rect().contains(at.toPoint())) return {};
    const double key = plot_->xAxis->pixelToCoord(at.x());
    const double rowsPerPixel = std::abs(plot_->xAxis->pixelToCoord(at.x() + 1.0) - key);
    const int reach = static_cast<int>(std::ceil(kPointReach * rowsPerPixel));
    const int centre = static_cast<int>(std::lround(key));
    double best = kPointReach * kPointReach;
    int bestRow = -1;
    int bestColumn = -1;
    for (int c = 0; c < plot_->graphCount(); ++c) {
        if (styles_[static_cast<std::size_t>(c)].legendText.isEmpty()) continue;
        const QCPGraph* g = plot_->graph(c);
        const QCPAxis* valueAxis = g->valueAxis();
        for (int r = std::max(centre - reach, 0); r <= std::min(centre + reach, rows_ - 1); ++r) {
            const double v = cell(r, c);
            if (std::isnan(v)) continue;
            const double dx = plot_->xAxis->coordToPixel(r) - at.x();
            const double dy = valueAxis->coordToPixel(v) - at.y();
            const double d = dx * dx + dy * dy;
            if (d <= best) {
                best = d;
                bestRow = r;
                bestColumn = c;
            }
        }
    }
    if (bestRow < 0) return {};
    const QString name = styles_[static_cast<std::size_t>(bestColumn)].legendText.trimmed();
    const QString value = QString::number(cell(bestRow, bestColumn), 'g', 7);
    const QString label = rowLabel(bestRow);
    if (label.isEmpty()) return QStringLiteral("%1　値：%2").arg(name, value);
    return QStringLiteral("%1　時刻：%2　値：%3").arg(name, label, value);
}

void ChartView::onMouseMove(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        pointLabel_->hide();
        return;
    }
    const QPoint position = plot_->mapTo(this, event->pos());
    const QString text = pointValueText(position);
    if (text.isEmpty()) {
        pointLabel_->hide();
        return;
    }
    pointLabel_->setText(text);
    pointLabel_->setAccessibleName(text);
    pointLabel_->adjustSize();
    // Beside the pointer, kept inside the chart.
    QPoint place = position + QPoint(14, -pointLabel_->height() - 6);
    place.setX(std::min(place.x(), width() - pointLabel_->width() - 2));
    place.setY(std::max(place.y(), 2));
    pointLabel_->move(place);
    pointLabel_->show();
    pointLabel_->raise();
}

bool ChartView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::Leave) pointLabel_->hide();
    return QWidget::eventFilter(watched, event);
}

void ChartView::placeOverlays() {
    followCheck_->adjustSize();
    followCheck_->move(width() - followCheck_->width() - 8, 4);
    followCheck_->raise();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
    applyRanges();  // dense lines are kept to the new width
}

}  // namespace platform
