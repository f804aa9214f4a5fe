/*
 * Paces redraws with a single-shot timer: a request made while the timer is idle draws at once and
 * starts the interval, and later requests only mark a redraw due at the interval's end.
 */
#include "monitor/core/RedrawPacer.h"

#include <utility>

namespace monitor {

RedrawPacer::RedrawPacer(std::chrono::milliseconds interval, std::function<void()> redraw,
                         QObject* parent)
    : QObject(parent), redraw_(std::move(redraw)) {
    interval_.setSingleShot(true);
    interval_.setInterval(interval);
    connect(&interval_, &QTimer::timeout, this, &RedrawPacer::intervalEnded);
}

void RedrawPacer::request() {
    if (interval_.isActive()) {
        due_ = true;
        return;
    }
    interval_.start();
    redraw_();
}

void RedrawPacer::cancel() {
    due_ = false;
}

void RedrawPacer::intervalEnded() {
    if (!due_) return;
    due_ = false;
    // Restarting the interval keeps the pacing while requests continue; with nothing due the timer
    // stays idle.
    interval_.start();
    redraw_();
}

}  // namespace monitor
