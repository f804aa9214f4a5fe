#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace monitor {

// Redraws a view that follows a stream: a request is drawn at once, and then at most once per
// interval; the requests made within an interval are drawn together at its end, so nothing
// received waits longer than the interval to be shown. A unit's records may come far more
// often than anyone can read a chart, and every redraw of a chart costs as much as many records.
class RedrawPacer : public QObject {
    Q_OBJECT
  public:
    RedrawPacer(std::chrono::milliseconds interval, std::function<void()> redraw,
                QObject* parent = nullptr);

    void request();
    // Drops a redraw waiting for the interval's end (the view stopped following the stream).
    void cancel();
    bool isWaiting() const { return due_; }

  private:
    void intervalEnded();

    std::function<void()> redraw_;
    QTimer interval_;
    bool due_ = false;
};

}  // namespace monitor
