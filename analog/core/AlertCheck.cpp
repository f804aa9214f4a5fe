/*
 * Tests one sample or average of a channel against its upper and lower limits, each limit using
 * the raw or the scaled value as its own data type says. It then sets the alert markers for the
 * given kind and for the combined store, and moves the alert window on. The window counter is -1
 * while idle. A detection opens it and records which limit tripped. Once the counter reaches the
 * maximum minus one, the alert file is written, and writing it sets the counter back to -1.
 */
#include "analog/core/AlertCheck.h"

#include "analog/core/AlertCsvFile.h"

namespace analog {

void checkAlertThresholds(KorvexChannelClass& channel, CombinedChannelStore& all, AlertKind kind,
                          float value, float scaledValue, const csvout::OutputContext& context) {
    bool detected = false;
    if (channel.getCheckUpLimit()) {
        const float x = channel.upLimitTestsData() ? value : scaledValue;
        if (x > channel.getUpLimitVal()) {
            detected = true;
            // Only the detection that opens a window records its limit. If both limits trip on
            // that sample, the lower text wins because it is set second.
            if (channel.getAlertCntUp() == -1) channel.setCSVWhichLimit(kUpperLimitText);
        }
    }
    if (channel.getCheckLowLimit()) {
        const float x = channel.lowLimitTestsData() ? value : scaledValue;
        if (x < channel.getLowLimitVal()) {
            detected = true;
            if (channel.getAlertCntUp() == -1) channel.setCSVWhichLimit(kLowerLimitText);
        }
    }

    if (detected) {
        switch (kind) {
            case AlertKind::RawData:
                channel.incrementNumOfAlert();
                channel.setAlert(1);
                break;
            case AlertKind::NmlAvg:
                channel.setAlert4NmlAvg(1);
                break;
            case AlertKind::SmthAvg:
                channel.setAlert4SmthAvg(1);
                break;
        }
        // The combined store marks channel 0 alerts with 1 and channel 1 alerts with 2, which is
        // how buildAll tells them apart.
        all.setAlert(channel.channelNumber() == 0 ? 1 : 2);
    } else {
        // A sample that trips nothing clears all three of the channel's kind markers, not just the
        // marker for this kind.
        channel.setAlert(0);
        channel.setAlert4NmlAvg(0);
        channel.setAlert4SmthAvg(0);
        all.setAlert(0);
    }

    if (!channel.getCheckCsv()) return;
    // A detection at -1 makes the counter 0, and every later sample adds one. With a maximum of
    // 100, the file is written when the counter reaches 99.
    if (channel.getAlertCntUp() != -1 || detected) channel.incrementAlertCntUp();
    if (channel.getAlertCntUp() >= channel.getAlertCntUp_MaxLimit() - 1) {
        // Failures are reported on the status line; the sample goes on either way.
        (void)writeAlertCSVFile(channel, channel.getCSVWhichLimit(), context);
    }
}

}  // namespace analog
