/*
 * A QCustomPlot graph whose disc markers come from one cached antialiased image, stamped at each
 * point instead of drawn shape by shape. setDiscMarker sets the style and drops the cache;
 * drawScatterPlot builds or reuses the stamp for the device's pixel ratio and hands the snapped
 * corners to stampImage.
 */
#include "platform/widgets/MarkerGraph.h"

#include <QPainter>
#include <cmath>

#include "platform/widgets/DirectPaint.h"

namespace platform {

MarkerGraph::MarkerGraph(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPGraph(keyAxis, valueAxis) {}

void MarkerGraph::setDiscMarker(double diameter, const QColor& fill, const QColor& outline) {
    diameter_ = diameter;
    fill_ = fill;
    outline_ = outline;
    stamp_ = QImage();
    // A diameter of zero or less turns markers off, and drawScatterPlot then defers to QCPGraph.
    if (diameter <= 0.0) {
        setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
        return;
    }
    setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, QPen(outline, 1.0), fill, diameter));
}

const QImage& MarkerGraph::stamp(qreal ratio) const {
    // The stamp is rebuilt only when setDiscMarker cleared it or the pixel ratio differs from the
    // cached one.
    if (!stamp_.isNull() && qFuzzyCompare(stamp_.devicePixelRatio(), ratio)) return stamp_;
    // One pixel of margin on each side holds the outline's width and antialiasing: diameter 5
    // gives a side of 7, which is 14 pixels square at ratio 2.
    const int side = static_cast<int>(std::ceil(diameter_)) + 2;
    stamp_ = QImage(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    stamp_.setDevicePixelRatio(ratio);
    stamp_.fill(Qt::transparent);
    QPainter painter(&stamp_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outline_, 1.0));
    painter.setBrush(fill_);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), diameter_ / 2.0, diameter_ / 2.0);
    return stamp_;
}

void MarkerGraph::drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                                  const QCPScatterStyle& style) const {
    if (style.shape() != QCPScatterStyle::ssDisc || diameter_ <= 0.0) {
        QCPGraph::drawScatterPlot(painter, scatters, style);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QImage& image = stamp(ratio);
    const double half = image.width() / ratio / 2.0;
    QVector<QPointF> corners;
    corners.reserve(scatters.size());
    for (const QPointF& point : scatters) {
        // Whole device pixels, so every marker is stamped without resampling.
        corners.append(QPointF(std::round((point.x() - half) * ratio) / ratio,
                               std::round((point.y() - half) * ratio) / ratio));
    }
    stampImage(*painter, image, corners);
}

}  // namespace platform
