#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QVector>
#include <vector>

class QPainter;

// Dense series drawn straight into the chart's pixels. Through QPainter a one-pixel-wide
// rectangle costs a call into the raster engine per pixel row, and every small marker image a
// full blend set-up; at thousands of each per redraw that was most of a live chart's redraw.
// Each function paints exactly what its QPainter counterpart would, and falls back to it
// whenever the painter is not drawing on a plain image at its own scale (printing, a HiDPI
// screen, an export).
namespace platform {

// One pixel column of a dense line: rows `top` to `bottom`, both drawn.
struct PixelColumn {
    int x;
    int top;
    int bottom;
};

// As QPainter::fillRect of each column in an opaque colour.
void fillPixelColumns(QPainter& painter, const std::vector<PixelColumn>& columns,
                      const QColor& colour);

// As QPainter::drawImage of `stamp` (premultiplied ARGB) with its top left corner at each
// position, which must lie on whole device pixels.
void stampImage(QPainter& painter, const QImage& stamp, const QVector<QPointF>& corners);

}  // namespace platform
