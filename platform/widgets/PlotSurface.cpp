#include "platform/widgets/PlotSurface.h"

#include <QImage>
#include <QPainter>
#include <QSharedPointer>

namespace platform {

namespace {

// An image rather than a pixmap, so series can write their pixels directly (DirectPaint);
// cleared to the background rather than to transparent, and copied rather than blended. The
// plot's layers all share this one buffer (none of the chart's layers is buffered apart), so it
// is the whole picture.
class OpaqueBuffer final : public QCPAbstractPaintBuffer {
  public:
    OpaqueBuffer(const QSize& size, double devicePixelRatio, QColor background)
        : QCPAbstractPaintBuffer(size, devicePixelRatio), background_(background) {
        OpaqueBuffer::reallocateBuffer();
    }

    QCPPainter* startPainting() override { return new QCPPainter(&image_); }  // the layer ends it

    void draw(QCPPainter* painter) const override {
        if (!painter || !painter->isActive()) return;
        const QPainter::CompositionMode mode = painter->compositionMode();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(QPointF(0, 0), image_);
        painter->setCompositionMode(mode);
    }

    void clear(const QColor&) override { image_.fill(background_); }

  protected:
    void reallocateBuffer() override {
        setInvalidated();
        image_ = QImage(mSize * mDevicePixelRatio, QImage::Format_RGB32);
        image_.setDevicePixelRatio(mDevicePixelRatio);
    }

  private:
    QColor background_;
    QImage image_;
};

}  // namespace

PlotSurface::PlotSurface(QWidget* parent) : QCustomPlot(parent) {
    const QColor white(Qt::white);
    setBackground(white);
    // Set up before the first replot, which keeps a buffer it finds and adds none.
    mPaintBuffers.clear();
    mPaintBuffers.append(QSharedPointer<QCPAbstractPaintBuffer>(
        new OpaqueBuffer(viewport().size(), bufferDevicePixelRatio(), white)));
    // The buffer covers the whole widget: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotSurface::paintEvent(QPaintEvent*) {
    QCPPainter painter(this);
    if (!painter.isActive()) return;
    for (const QSharedPointer<QCPAbstractPaintBuffer>& buffer : mPaintBuffers) {
        buffer->draw(&painter);
    }
}

}  // namespace platform
