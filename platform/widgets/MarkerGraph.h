#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QImage>

namespace platform {

// A chart series whose filled-circle markers are stamped from one image, drawn at the pixel
// ratio of the device being painted: thousands of antialiased circles per replot would cost
// several times the rest of the chart, and an image drawn at ratio 1 turns blurry on a HiDPI
// screen (QCustomPlot also centres a pixmap marker by its device size, which puts a ratio-2
// pixmap off its point). The legend keeps a vector disc of the same look.
class MarkerGraph : public QCPGraph {
    Q_OBJECT

  public:
    MarkerGraph(QCPAxis* keyAxis, QCPAxis* valueAxis);

    // Diameter in logical pixels; 0 (or less) draws no markers.
    void setDiscMarker(double diameter, const QColor& fill, const QColor& outline);

  protected:
    void drawScatterPlot(QCPPainter* painter, const QVector<QPointF>& scatters,
                         const QCPScatterStyle& style) const override;

  private:
    const QImage& stamp(qreal ratio) const;

    double diameter_ = 0.0;
    QColor fill_;
    QColor outline_;
    mutable QImage stamp_;
};

}  // namespace platform
