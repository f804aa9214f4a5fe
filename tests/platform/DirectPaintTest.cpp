// Series painted straight into an image must leave exactly the pixels QPainter would, clip
// included: the chart's look may not change with how it is drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>

#include "platform/widgets/DirectPaint.h"

namespace {

using platform::PixelColumn;

// A destination that is not one flat colour, so any blend shows.
QImage background(QImage::Format format) {
    QImage image(64, 48, format);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        }
    }
    return image;
}

QImage disc() {
    QImage stamp(7, 7, QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter p(&stamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 90, 200, 255), 1.0));
    p.setBrush(QColor(240, 120, 10, 200));
    p.drawEllipse(QPointF(3.5, 3.5), 2.7, 2.7);
    return stamp;
}

// Paints on both images within the same clip, once directly and once through QPainter.
void expectSamePixels(QImage::Format format, const std::function<void(QPainter&)>& direct,
                      const std::function<void(QPainter&)>& reference, const std::string& name) {
    QImage a = background(format);
    QImage b = a;
    const QRect clip(5, 4, 50, 36);
    {
        QPainter p(&a);
        p.setClipRect(clip);
        direct(p);
    }
    {
        QPainter p(&b);
        p.setClipRect(clip);
        reference(p);
    }
    EXPECT_EQ(a, b) << name;
}

TEST(DirectPaint, ColumnsAndStampsLeaveThePixelsQPainterWould) {
    const std::vector<PixelColumn> columns = {
        {10, 10, 20},           // inside
        {11, 0, 47},            // through the clip's top and bottom
        {4, 10, 20},            // left of the clip
        {55, 10, 20},           // right of the clip
        {30, 25, 25},           // a single pixel
        {31, -100000, 100000},  // far beyond the image
        {200, 10, 20},          // beyond the image's right edge
    };
    const QColor colour(10, 200, 30);
    const QImage stamp = disc();
    const QVector<QPointF> corners = {
        {20, 20},   {22, 21},                      // overlapping: the second blends over the first
        {2, 10},    {52, 10},  {20, 1}, {20, 38},  // across each edge of the clip
        {-30, -30}, {500, 20},                     // wholly outside
    };
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        const std::string name = format == QImage::Format_RGB32 ? "RGB32" : "ARGB32PM";
        expectSamePixels(
            format, [&](QPainter& p) { platform::fillPixelColumns(p, columns, colour); },
            [&](QPainter& p) {
                for (const PixelColumn& c : columns) {
                    p.fillRect(QRectF(c.x, c.top, 1, c.bottom - c.top + 1), colour);
                }
            },
            "columns " + name);
        expectSamePixels(
            format, [&](QPainter& p) { platform::stampImage(p, stamp, corners); },
            [&](QPainter& p) {
                for (const QPointF& corner : corners) p.drawImage(corner, stamp);
            },
            "stamps " + name);
    }
}

// A scaled painter (a HiDPI screen, an export) is drawn through QPainter as before.
TEST(DirectPaint, AScaledPainterIsDrawnThroughQPainter) {
    QImage a = background(QImage::Format_RGB32);
    QImage b = a;
    const std::vector<PixelColumn> columns = {{3, 2, 9}, {4, 5, 6}};
    {
        QPainter p(&a);
        p.scale(2, 2);
        platform::fillPixelColumns(p, columns, Qt::red);
        platform::stampImage(p, disc(), {{8, 8}});
    }
    {
        QPainter p(&b);
        p.scale(2, 2);
        for (const PixelColumn& c : columns) {
            p.fillRect(QRectF(c.x, c.top, 1, c.bottom - c.top + 1), Qt::red);
        }
        p.drawImage(QPointF(8, 8), disc());
    }
    EXPECT_EQ(a, b);
}

}  // namespace
