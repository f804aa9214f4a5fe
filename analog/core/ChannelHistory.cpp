/*
 * Clears or resizes the value history and alert-marker ring of each of the three kinds; only reset
 * zeroes the alert counts.
 */
#include "analog/core/ChannelHistory.h"

namespace analog {

void ChannelHistory::reset(int highest) {
    for (Kind& k : kinds_) {
        k.values.reset(highest);
        k.alerts.reset(highest, 0);
        k.alertCount = 0;
    }
}

void ChannelHistory::resize(int highest) {
    for (Kind& k : kinds_) {
        k.values.resize(highest);
        k.alerts.resize(highest, 0);
    }
}

}  // namespace analog
