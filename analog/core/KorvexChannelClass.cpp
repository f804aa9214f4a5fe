/*
 * Implements the channel methods that do more than forward a call. These are the reset that sizes
 * the buffers, the name-to-number rule and the chart kind switch. They also include the counted
 * average alerts, the routing of a new average to the history, the alert window and the log, and
 * the text-to-value step for log rows.
 */
#include "analog/core/KorvexChannelClass.h"

#include "platform/NumberText.h"

namespace analog {
namespace {

// Starting highest index for the history, the alert window and the data log until their resize
// calls set real sizes.
constexpr int kInitialHighest = 100;

}  // namespace

KorvexChannelClass::KorvexChannelClass() {
    Class_Initialize();
}

void KorvexChannelClass::Class_Initialize() {
    history_.reset(kInitialHighest);
    alertWindow_.reset(kInitialHighest);
    log_.resize(kInitialHighest);
    latest_.reset();
    alert_.reset();
    averaging_.reset();
}

void KorvexChannelClass::setName(const QString& name) {
    Name = name;
    // Only the exact text "Ch0" gives 0; "ch0", "Ch0 " and an empty name all give 1.
    channelNumber_ = name == QLatin1String("Ch0") ? 0 : 1;
}

std::optional<DataKind> KorvexChannelClass::changeDataTypeInto(int kind) {
    const std::optional<DataKind> chosen = dataKindOf(kind);
    if (chosen) dataKind_ = *chosen;
    return chosen;
}

void KorvexChannelClass::setAlert4NmlAvg(std::int32_t marker) {
    // A marker arriving when no simple average is due is dropped: neither shifted nor counted.
    if (!averaging_.simpleMarkerDue()) return;
    history_.shiftAlert(AlertKind::NmlAvg, marker);
    // Any marker other than 1 is shifted but not counted.
    if (marker == 1) history_.countAlert(AlertKind::NmlAvg);
}

void KorvexChannelClass::setAlert4SmthAvg(std::int32_t marker) {
    if (!averaging_.movingMarkerDue()) return;
    history_.shiftAlert(AlertKind::SmthAvg, marker);
    if (marker == 1) history_.countAlert(AlertKind::SmthAvg);
}

void KorvexChannelClass::publishAverage(AlertKind kind, const ChannelAveraging::Average& average,
                                        std::string_view time, bool isLogging) {
    const bool simple = kind == AlertKind::NmlAvg;
    // Both the caller's logging state and the channel's own log switch must be on for a log row.
    if (isLogging && logSettings_.on()) {
        if (logSettings_.logsAverageOfData()) {
            log_.add(simple ? LogKind::NmlAvgData : LogKind::SmthAvgData, time, average.data);
        }
        if (logSettings_.logsAverageOfScaled()) {
            log_.add(simple ? LogKind::NmlAvgScaleData : LogKind::SmthAvgScaleData, time,
                     average.scaled);
        }
    }
    // The same average goes into both the display history and the alert window, as data, scaled
    // value and time in that order.
    for (ValueHistory* values : {&history_.values(kind), &alertWindow_.values(kind)}) {
        values->shiftData(average.data);
        values->shiftScaled(average.scaled);
        values->shiftTime(time);
    }
}

void KorvexChannelClass::setLogData(std::string_view time, std::string_view dataText) {
    // When fieldSingle returns nullopt, kEmptyFloat is stored in its place.
    log_.add(LogKind::Data, time, platform::fieldSingle(dataText).value_or(kEmptyFloat));
}

void KorvexChannelClass::setLogScaleData(std::string_view time, std::string_view scaledText) {
    log_.add(LogKind::ScaleData, time, platform::fieldSingle(scaledText).value_or(kEmptyFloat));
}

}  // namespace analog
