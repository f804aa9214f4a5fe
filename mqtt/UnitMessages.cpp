/*
 * Turns a unit's readings into MQTT topics and JSON payloads. Each payload starts with the common
 * head (unit, name, input, seq, received), then the unit's time text with its ISO 8601 reading or
 * null, then the message's own fields. Analog time texts are placed on the arrival's day or the
 * day before; counter texts carry their own date. AnalogTimes wraps the analog reading for one
 * stream and repeats its last result while the text and day are unchanged and the arrival's clock
 * keeps the day choice beyond doubt. receivedText formats arrival times by hand.
 */
#include "mqtt/UnitMessages.h"

#include <cstdlib>

#include <QTime>
#include <QTimeZone>

#include "mqtt/JsonText.h"

namespace mqtt {
namespace {

// Every payload builder starts from this, so the head fields precede the message's own fields.
JsonText headOf(const MessageHead& head) {
    JsonText json;
    json.field("unit", head.unit).field("name", head.name).field("input", head.input);
    json.field("seq", static_cast<std::uint64_t>(head.seq));
    json.field("received", head.received);
    return json;
}

void timeOf(JsonText& json, const MessageTime& time) {
    json.field("time", time.text);
    // An empty ISO means the text was not read as a time; the key is still written, as null, so
    // every payload carries time_iso.
    if (time.iso.isEmpty()) {
        json.null("time_iso");
    } else {
        json.field("time_iso", time.iso);
    }
}

QString isoOf(const QDateTime& local) {
    // An invalid date-time gives an empty string, which timeOf then writes as null.
    return local.isValid() ? local.toString(Qt::ISODate) : QString();
}

void average(JsonText& json, const char* name, const std::optional<AverageValues>& values) {
    // An averaging that is off writes no key at all, unlike the null fields elsewhere.
    if (!values) return;
    json.object(name).field("data", values->data).field("scaled", values->scaled).endObject();
}

// Callers keep value within 0..99; exactly two characters are written.
void twoDigits(char* out, int value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

QString receivedText(const QDateTime& at) {
    // Local time with its offset from UTC, written without Qt's formatting machinery: this
    // runs for every reception.
    const QDate date = at.date();
    const QTime clock = at.time();
    // Only local times take the hand-built path; other time specs go through Qt's ISO text
    // unchanged.
    if (at.timeSpec() != Qt::LocalTime) return at.toString(Qt::ISODateWithMs);
    char offset[] = "+hh:mm";
    // Example: an offset of 540 minutes gives "+09:00"; −210 minutes gives "-03:30".
    const int minutes = at.offsetFromUtc() / 60;
    offset[0] = minutes < 0 ? '-' : '+';
    twoDigits(offset + 1, std::abs(minutes) / 60);
    twoDigits(offset + 4, std::abs(minutes) % 60);
    // Invalid values and years outside 1000..9999 don't fit the fixed four-digit field, so Qt
    // formats them and the offset is appended.
    if (!date.isValid() || !clock.isValid() || date.year() < 1000 || date.year() > 9999) {
        return at.toString(Qt::ISODateWithMs) + QLatin1String(offset);
    }
    char text[] = "yyyy-MM-ddTHH:mm:ss.zzz";
    // The year is split into two digit pairs, e.g. 2345 gives "23" and "45".
    twoDigits(text, date.year() / 100);
    twoDigits(text + 2, date.year() % 100);
    twoDigits(text + 5, date.month());
    twoDigits(text + 8, date.day());
    twoDigits(text + 11, clock.hour());
    twoDigits(text + 14, clock.minute());
    twoDigits(text + 17, clock.second());
    // Milliseconds take three digits: 7 gives "0" then "07", 123 gives "1" then "23".
    text[20] = static_cast<char>('0' + clock.msec() / 100);
    twoDigits(text + 21, clock.msec() % 100);
    return QLatin1String(text) + QLatin1String(offset);
}

QByteArray unitTopic(const QString& prefix, const QString& unitAddress) {
    // The joined text is encoded once, so the other topic builders append to bytes.
    return (prefix + u'/' + unitAddress).toUtf8();
}

QByteArray statusTopic(const QByteArray& unit) {
    return unit + "/status";
}

QByteArray inputTopic(const QByteArray& unit, const char* kind, int input) {
    // Example: unit "p/u1", kind "analog", input 3 gives "p/u1/analog/3".
    return unit + '/' + kind + '/' + QByteArray::number(input);
}

namespace {

// The analog time, with the time of day it read and whether it was put on the day before.
MessageTime analogTimeOf(QByteArrayView text, const QDateTime& arrival, QTime* clockOut,
                         bool* dayBefore) {
    MessageTime time{text.toByteArray(), {}};
    // "H:m:s" also accepts one-digit fields; text that doesn't parse leaves clock invalid and the
    // ISO empty.
    const QTime clock = QTime::fromString(QString::fromLatin1(time.text), QStringLiteral("H:m:s"));
    *clockOut = clock;
    *dayBefore = false;
    if (!clock.isValid() || !arrival.isValid()) return time;
    QDateTime stamp(arrival.date(), clock, arrival.timeZone());
    // A clock more than 12 hours after the arrival belongs to the day before. Example: arrival
    // 00:05:00, text 23:59:50 gives secsTo of −86090, below −43200, so the day moves back.
    if (stamp.secsTo(arrival) < -12 * 3600) {
        stamp = stamp.addDays(-1);
        *dayBefore = true;
    }
    time.iso = isoOf(stamp);
    return time;
}

}  // namespace

MessageTime analogTime(QByteArrayView text, const QDateTime& arrival) {
    QTime clock;
    bool dayBefore = false;
    // The clock and day flag are dropped here; only AnalogTimes needs them.
    return analogTimeOf(text, arrival, &clock, &dayBefore);
}

MessageTime AnalogTimes::of(QByteArrayView text, const QDateTime& arrival) {
    // The day's clock changes (summer time) move the 12 hours analogTime tests by less than
    // this; closer to the limit the test runs again in full.
    constexpr int kTwelveHoursMs = 12 * 3600 * 1000;
    constexpr int kClockChangeMs = 3 * 3600 * 1000;
    // A repeat needs a kept result, a local arrival, byte-equal text and the same arrival date.
    if (clockMs_ >= 0 && arrival.timeSpec() == Qt::LocalTime && text == last_.text &&
        arrival.date() == date_) {
        // How far the text's time of day lies after the arrival's clock, in ms; negative when
        // earlier.
        const int ahead = clockMs_ - arrival.time().msecsSinceStartOfDay();
        // Keeps a 3-hour margin from the 12-hour limit: a same-day result needs ahead below 9 h, a
        // day-before one above 15 h. Example: text 23:59:59, arrival 00:00:01 gives 86398000 ms,
        // so the day-before result stands.
        if (dayBefore_ ? ahead > kTwelveHoursMs + kClockChangeMs
                       : ahead < kTwelveHoursMs - kClockChangeMs) {
            return last_;
        }
    }
    QTime clock;
    last_ = analogTimeOf(text, arrival, &clock, &dayBefore_);
    // Without a valid ISO or a local arrival clockMs_ becomes −1, and the next call reads in full.
    const bool keep = !last_.iso.isEmpty() && arrival.timeSpec() == Qt::LocalTime;
    clockMs_ = keep ? clock.msecsSinceStartOfDay() : -1;
    date_ = arrival.date();
    return last_;
}

MessageTime counterTime(QByteArrayView text) {
    MessageTime time{text.toByteArray(), {}};
    // "yy/MM/dd(ddd)HH:mm:ss": the weekday between the brackets is the unit's own word.
    const int open = time.text.indexOf('(');
    const int close = time.text.indexOf(')');
    if (open < 0 || close < open) return time;
    const QDate date =
        QDate::fromString(QString::fromLatin1(time.text.left(open)), QStringLiteral("yy/MM/dd"))
            .addYears(100);
    const QTime clock =
        QTime::fromString(QString::fromLatin1(time.text.mid(close + 1)), QStringLiteral("H:m:s"));
    if (!date.isValid() || !clock.isValid()) return time;
    // QDateTime(date, clock) reads the unit's time as local time.
    time.iso = isoOf(QDateTime(date, clock));
    return time;
}

QByteArray analogSamplePayload(const AnalogSampleMessage& message) {
    JsonText json = headOf(message.head);
    timeOf(json, message.time);
    json.field("data", message.data).field("scaled", message.scaled);
    json.field("scaled_unit", message.unitText);
    average(json, "normal_average", message.normalAverage);
    average(json, "smooth_average", message.smoothAverage);
    json.field("alert", message.alert);
    return json.done();
}

QByteArray alertPayload(const AlertMessage& message) {
    JsonText json = headOf(message.head);
    timeOf(json, message.time);
    json.field("event", message.open ? QStringLiteral("open") : QStringLiteral("close"));
    json.field("limit", message.limit);
    json.field("threshold", message.threshold).field("value", message.value);
    return json.done();
}

QByteArray counterResultPayload(const CounterResultMessage& message) {
    JsonText json = headOf(message.head);
    timeOf(json, message.time);
    json.field("result", message.result);
    json.field("count", std::int64_t{message.count});
    json.field("coefficient", std::int64_t{message.coefficient});
    // With a target, difference is result minus target (result 1200, target 1000 gives 200);
    // without one both keys are null.
    if (message.target) {
        json.field("target", std::int64_t{*message.target});
        json.field("difference", message.result - *message.target);
    } else {
        json.null("target").null("difference");
    }
    return json.done();
}

}  // namespace mqtt
