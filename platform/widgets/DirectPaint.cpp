/*
 * Writes dense chart pixels straight into the target image, with the QPainter call as the
 * fallback. Each entry point asks directTarget whether the painter's device can be written, clips
 * to paintArea, then walks image rows by stride. Only stampImage blends, through blendOver and
 * byteMul, because fillPixelColumns takes opaque colours only.
 */
#include "platform/widgets/DirectPaint.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// The image the painter draws on when its pixels may be written directly, else null.
QImage* directTarget(QPainter& painter) {
    // Without a 1:1 QImage in one of these 32-bit layouts, drawn with no transform and plain
    // source-over, painter coordinates would not equal pixel indices, or the written words would
    // not match QPainter's result.
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || image->devicePixelRatio() != 1.0) return nullptr;
    if (image->format() != QImage::Format_RGB32 &&
        image->format() != QImage::Format_ARGB32_Premultiplied) {
        return nullptr;
    }
    if (painter.transform().type() != QTransform::TxNone ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    return image;
}

// What may be painted: the image, within the painter's clip (the chart clips to rectangles
// only, its axis rect).
QRect paintArea(QPainter& painter, const QImage& image) {
    QRect area = image.rect();
    if (painter.hasClipping()) area &= painter.clipBoundingRect().toAlignedRect();
    return area;
}

// The raster engine's premultiplied source-over, to the bit.
inline QRgb byteMul(QRgb x, uint a) {
    // Red and blue, then alpha and green, are scaled in pairs inside one word; adding the shifted
    // product and 0x80 before the last shift rounds the product divided by 255.
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

inline void blendOver(QRgb& dst, QRgb src) {
    // Alpha 255 replaces the pixel and a fully transparent source leaves it. Otherwise the
    // destination is scaled by 255 minus the source alpha and the source is added.
    if (src >= 0xff000000) {
        dst = src;
    } else if (src != 0) {
        dst = src + byteMul(dst, qAlpha(~src));
    }
}

}  // namespace

void fillPixelColumns(QPainter& painter, const std::vector<PixelColumn>& columns,
                      const QColor& colour) {
    // Pixels are overwritten without blending, so only opaque colours take the direct path.
    QImage* image = colour.alpha() == 255 ? directTarget(painter) : nullptr;
    if (!image) {
        for (const PixelColumn& c : columns) {
            painter.fillRect(QRectF(c.x, c.top, 1, c.bottom - c.top + 1), colour);
        }
        return;
    }
    const QRect area = paintArea(painter, *image);
    if (area.isEmpty()) return;
    const QRgb pixel = colour.rgba();
    const qsizetype stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    auto* bits = reinterpret_cast<QRgb*>(image->bits());
    for (const PixelColumn& c : columns) {
        if (c.x < area.left() || c.x > area.right()) continue;
        const int top = std::max(c.top, area.top());
        // Clamping can leave top greater than bottom, which draws nothing; a column from -3 to 10
        // in an area starting at row 0 draws rows 0 to 10.
        const int bottom = std::min(c.bottom, area.bottom());
        QRgb* p = bits + qsizetype(top) * stride + c.x;
        for (int y = top; y <= bottom; ++y, p += stride) *p = pixel;
    }
}

void stampImage(QPainter& painter, const QImage& stamp, const QVector<QPointF>& corners) {
    QImage* image =
        stamp.format() == QImage::Format_ARGB32_Premultiplied && stamp.devicePixelRatio() == 1.0
            ? directTarget(painter)
            : nullptr;
    if (!image) {
        for (const QPointF& corner : corners) painter.drawImage(corner, stamp);
        return;
    }
    const QRect area = paintArea(painter, *image);
    if (area.isEmpty()) return;
    const qsizetype stride = image->bytesPerLine() / qsizetype(sizeof(QRgb));
    auto* bits = reinterpret_cast<QRgb*>(image->bits());
    for (const QPointF& corner : corners) {
        // Far outside the plot a point may lie beyond what a pixel index holds.
        if (!(std::abs(corner.x()) < 1e8 && std::abs(corner.y()) < 1e8)) continue;
        // An 8-pixel-wide stamp placed at x -3 keeps only columns 0 to 4, and each source row
        // starts 3 pixels into the stamp.
        const QRect placed(qRound(corner.x()), qRound(corner.y()), stamp.width(), stamp.height());
        const QRect drawn = placed & area;
        if (drawn.isEmpty()) continue;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(stamp.constScanLine(y - placed.top())) +
                              (drawn.left() - placed.left());
            QRgb* dst = bits + qsizetype(y) * stride + drawn.left();
            for (int x = 0; x < drawn.width(); ++x) blendOver(dst[x], src[x]);
        }
    }
}

}  // namespace platform
