/*
 * Builds the broker messages for one record that the pipeline has already processed. The sample
 * message takes its numbers from the record's own texts, and the unit, fresh averages and alert
 * state from the channel. An alert message is published only when an input's alert state differs
 * from the state last published for it. The per-input alert state and the limit that opened each
 * alert persist across calls until reset. The received-time text is recomputed only when the
 * arrival time changes.
 */
#include "analog/session/SamplePublishing.h"

#include "analog/core/AlertCheck.h"
#include "link/records/AnalogStreamParser.h"
#include "monitor/core/UnitPublisher.h"
#include "platform/NumberText.h"

namespace analog {
namespace {

std::optional<float> numberIn(QByteArrayView text) {
    return platform::fieldSingle(std::string_view(text.data(), static_cast<size_t>(text.size())));
}

std::optional<float> floatOf(const Cell& cell) {
    return cell ? std::optional<float>(static_cast<float>(*cell)) : std::nullopt;
}

// The alert state of the values the thresholds tested last: the samples, or the average the
// input's alert uses.
bool alertNow(const KorvexChannelClass& c) {
    // This follows the same choice as the pipeline's threshold check. A channel set to alert on
    // averages with neither averaging on reports no alert.
    if (!c.getDoUseAvg4Alert()) return c.getAlert(0) == 1;
    if (c.getCheckNmlAvg() == 1) return c.getAlert4NmlAvg(0) == 1;
    if (c.getCheckSmthAvg() == 1) return c.getAlert4SmthAvg(0) == 1;
    return false;
}

mqtt::AverageValues averageOf(const Cell& data, const Cell& scaled, bool fresh) {
    // An average that is not new publishes empty values, so an average value appears only with the
    // sample that completed it.
    if (!fresh) return {};
    return {floatOf(data), floatOf(scaled)};
}

// The value the thresholds tested for `limit`: data or scaled, of the sample or its average.
std::optional<float> testedValue(const KorvexChannelClass& c, const QString& limit,
                                 const mqtt::AnalogSampleMessage& sample) {
    // Whether a limit tested data or scaled values is a per-channel choice, made separately for
    // the upper and the lower limit.
    const bool data = limit == kUpperLimitText ? c.upLimitTestsData() : c.lowLimitTestsData();
    std::optional<mqtt::AverageValues> average;
    if (c.getDoUseAvg4Alert()) {
        // As in the threshold check, the normal average takes precedence over the smooth one.
        average = c.getCheckNmlAvg() == 1 ? sample.normalAverage : sample.smoothAverage;
    }
    if (average) return data ? average->data : average->scaled;
    return data ? sample.data : sample.scaled;
}

}  // namespace

void SamplePublishing::reset() {
    alerts_ = {};
}

void SamplePublishing::publish(monitor::UnitPublisher& publisher, const AnalogStores& stores,
                               const unitlink::AnalogRecord& record, const QDateTime& arrival) {
    const int input = record.channel;
    const KorvexChannelClass& c = stores.channel(input);
    mqtt::AnalogSampleMessage sample;
    if (arrival != lastArrival_) {
        lastArrival_ = arrival;
        received_ = mqtt::receivedText(arrival);
    }
    sample.head = publisher.head(input, received_);
    sample.time = times_.of(record.timeText, arrival);
    sample.data = numberIn(record.dataText);
    // An empty scaled text is published as no scaled value without being parsed.
    sample.scaled = record.scaledText.isEmpty() ? std::nullopt : numberIn(record.scaledText);
    sample.unitText = c.getUnit();
    if (c.getCheckNmlAvg() == 1) {
        sample.normalAverage =
            averageOf(c.getData4NmlAvg(0), c.getScaleData4NmlAvg(0), c.existNewNmlAvg());
    } else if (c.getCheckSmthAvg() == 1) {
        sample.smoothAverage =
            averageOf(c.getData4SmthAvg(0), c.getScaleData4SmthAvg(0), c.existNewSmthAvg());
    }
    sample.alert = alertNow(c);
    publisher.publish("analog", input, mqtt::analogSamplePayload(sample));

    InputAlert& alert = alerts_[static_cast<std::size_t>(input)];
    // While the state is unchanged, only the sample message goes out.
    if (sample.alert == alert.open) return;
    alert.open = sample.alert;
    // The limit is recorded only when an alert opens, so the closing message reports the same
    // limit and threshold as the opening one.
    if (alert.open) alert.limit = c.getCSVWhichLimit();
    mqtt::AlertMessage message;
    message.head = publisher.head(input, received_);
    message.time = sample.time;
    message.open = alert.open;
    // A stored limit that is neither text leaves the message's limit and threshold unset.
    if (alert.limit == kUpperLimitText) {
        message.limit = QStringLiteral("upper");
        message.threshold = c.getUpLimitVal();
    } else if (alert.limit == kLowerLimitText) {
        message.limit = QStringLiteral("lower");
        message.threshold = c.getLowLimitVal();
    }
    message.value = testedValue(c, alert.limit, sample);
    publisher.publish("alert", input, mqtt::alertPayload(message));
}

}  // namespace analog
