#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

namespace mqtt {

// The topic of one unit: "<prefix>/<unit address>".
QByteArray unitTopic(const QString& prefix, const QString& unitAddress);
// "<unit topic>/status".
QByteArray statusTopic(const QByteArray& unit);
// "<unit topic>/<kind>/<input>": kind "analog", "alert" or "counter".
QByteArray inputTopic(const QByteArray& unit, const char* kind, int input);

// What every message of a unit carries.
struct MessageHead {
    QString unit;  // the unit's address
    QString name;  // the unit's name
    int input = 0;
    std::uint64_t seq = 0;  // per unit, over all its messages
    QString received;       // when the program received it: ISO 8601 with milliseconds
};

// `at` as "received" holds it.
QString receivedText(const QDateTime& at);

// The unit's time text and the same as ISO 8601 (empty when the text is no time).
struct MessageTime {
    QByteArray text;
    QString iso;
};

// An analog unit's "HH:mm:ss" on the day of `arrival` (the day before when that puts it more
// than 12 hours after the arrival: a unit clock just before midnight).
MessageTime analogTime(QByteArrayView text, const QDateTime& arrival);
// analogTime for one unit's stream, where the same time text arrives many times a second:
// the last result is kept and given again for the same text on the same day while the
// arrival's clock leaves no doubt about the day it belongs to.
class AnalogTimes {
  public:
    MessageTime of(QByteArrayView text, const QDateTime& arrival);

  private:
    MessageTime last_;
    QDate date_;
    int clockMs_ = -1;  // the text's time of day; -1: nothing kept
    bool dayBefore_ = false;
};
// A counter unit's "yy/MM/dd(ddd)HH:mm:ss", read as local time.
MessageTime counterTime(QByteArrayView text);

struct AverageValues {
    std::optional<float> data;
    std::optional<float> scaled;
};

struct AnalogSampleMessage {
    MessageHead head;
    MessageTime time;
    std::optional<float> data;    // null: the unit's text was no number
    std::optional<float> scaled;  // null: the sample has no scaled value
    QString unitText;
    std::optional<AverageValues> normalAverage;  // present while that averaging is on
    std::optional<AverageValues> smoothAverage;
    bool alert = false;
};

struct AlertMessage {
    MessageHead head;
    MessageTime time;
    bool open = true;  // false: the values are back within the thresholds
    QString limit;     // "upper", "lower" or empty
    std::optional<float> threshold;
    std::optional<float> value;
};

struct CounterResultMessage {
    MessageHead head;
    MessageTime time;
    std::int64_t result = 0;  // count times coefficient, as charted against the target
    std::int32_t count = 0;
    std::int32_t coefficient = 0;
    std::optional<std::int32_t> target;  // the input's current target, when it has targets
};

// The JSON payloads (UTF-8).
QByteArray analogSamplePayload(const AnalogSampleMessage& message);
QByteArray alertPayload(const AlertMessage& message);
QByteArray counterResultPayload(const CounterResultMessage& message);

}  // namespace mqtt
