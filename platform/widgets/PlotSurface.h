#pragma once

#include <qcustomplot.h>

namespace platform {

// QCustomPlot drawing onto one opaque buffer: the buffer is cleared to the plot's background
// instead of to transparent, and copied onto the widget instead of blended over a second
// background fill. Live charts redraw every second or on every record; at a window's size
// those whole-area fills and the blend were most of a redraw's time.
class PlotSurface : public QCustomPlot {
  public:
    explicit PlotSurface(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
