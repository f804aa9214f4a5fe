/*
 * Resets and sizes the three per-kind histories of an alert window; setSize also derives the half
 * size from the window size.
 */
#include "analog/core/ChannelAlertWindow.h"

namespace analog {

void ChannelAlertWindow::reset(int highest) {
    for (ValueHistory& v : kinds_) v.reset(highest);
    countUp_ = -1;
    whichLimit_.clear();
}

void ChannelAlertWindow::resize(int highest) {
    for (ValueHistory& v : kinds_) v.resize(highest);
}

void ChannelAlertWindow::setSize(std::int32_t n) {
    size_ = n;
    // Rounded up: n = 5 gives 3, n = 4 gives 2.
    halfSize_ = n % 2 == 0 ? n / 2 : (n + 1) / 2;
    if (countUp_ >= halfSize_) countUp_ = -1;
    resize(n - 1);
}

}  // namespace analog
