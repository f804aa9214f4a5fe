/*
 * Implements a QoS 1 MQTT reader that runs on libmosquitto's own loop thread, together with the
 * ISO time parser it uses. connect() creates a client, registers static callbacks with `this` as
 * user data, starts the loop thread and spins the Qt event loop until onSubscribe sets
 * subscribed_; onConnect is what sends the subscription. onMessage runs on the loop thread and
 * updates message counts, per-unit tracks and span delays under mutex_, which every public reader
 * also takes. openSpan()/closeSpan() bracket delay collection, and disconnect() stops the loop
 * thread before destroying the client.
 */
#include "bench/StreamSubscriber.h"

#include <mosquitto.h>

#include <QDateTime>
#include <QTest>
#include <chrono>

namespace collectorbench {
namespace {

// Reads exactly `count` decimal digits starting at `at`; nullopt when the text is too short or any
// of them is not a digit, e.g. "07" at 0 with count 2 gives 7.
std::optional<int> digits(QByteArrayView text, qsizetype at, int count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Counts years from March, so the leap day falls at a year's end; January and February belong
    // to the previous year.
    y -= m <= 2;
    // Floor division by 400 for negative years too, so yoe stays within 0..399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Day of the March-based year: month 3 maps to 0 and month 2 to 11, and (153*m+2)/5 gives the
    // days before that month.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For the epoch (y=1970, m=1, d=1): y becomes 1969, era 4, yoe 369, doy 306, doe 135080, and
    // 4*146097+135080 = 719468, so subtracting 719468 gives 0.
    return std::int64_t{era} * 146097 + doe - 719468;
}

// The text of a string field `"name":"…"` of a flat JSON payload.
QByteArrayView stringField(QByteArrayView payload, QByteArrayView key) {
    const qsizetype at = payload.indexOf(key);
    if (at < 0) return {};
    const qsizetype from = at + key.size();
    // `key` ends with the opening quote, so the value runs from there up to the next quote
    // character; empty when the key is absent or the value never ends.
    const qsizetype end = payload.indexOf('"', from);
    return end < 0 ? QByteArrayView() : payload.sliced(from, end - from);
}

// Reads the run of digits right after the first occurrence of `key`; nullopt when no digit
// follows, as for a quoted number.
std::optional<std::uint64_t> numberField(QByteArrayView payload, QByteArrayView key) {
    qsizetype at = payload.indexOf(key);
    if (at < 0) return std::nullopt;
    at += key.size();
    std::uint64_t value = 0;
    bool any = false;
    for (; at < payload.size() && payload[at] >= '0' && payload[at] <= '9'; ++at) {
        value = value * 10 + static_cast<std::uint64_t>(payload[at] - '0');
        any = true;
    }
    return any ? std::optional(value) : std::nullopt;
}

// Wall clock rather than steady_clock, because the result is compared with "received" times taken
// elsewhere.
std::int64_t nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::optional<std::int64_t> isoMilliseconds(QByteArrayView t) {
    // yyyy-MM-ddTHH:mm:ss.zzz
    const auto year = digits(t, 0, 4), month = digits(t, 5, 2), day = digits(t, 8, 2);
    const auto hour = digits(t, 11, 2), minute = digits(t, 14, 2), second = digits(t, 17, 2);
    const auto ms = digits(t, 20, 3);
    // Once the ms digits at 20..22 have been read, the text holds at least 23 characters, so t[19]
    // and sliced(23) stay in range.
    if (!year || !month || !day || !hour || !minute || !second || !ms || t[19] != '.') {
        return std::nullopt;
    }
    // Milliseconds as if the fields were UTC, e.g. 01:02:03.004 on day 0 gives (1*60+2)*60000 +
    // 3*1000 + 4 = 3723004.
    const std::int64_t local =
        ((daysFromCivil(*year, *month, *day) * 24 + *hour) * 60 + *minute) * 60'000 +
        *second * 1000 + *ms;
    const QByteArrayView zone = t.sliced(23);
    if (zone == "Z") return local;
    if (zone.isEmpty()) {
        // Local time: its offset looked up once an hour, not for every message.
        thread_local std::int64_t hourKept = -1;
        thread_local std::int64_t offsetKept = 0;
        // The cache key is the naive hour, local / 3,600,000; the offset is looked up again only
        // when the hour changes. thread_local keeps each thread's cache apart.
        if (const std::int64_t index = local / 3'600'000; index != hourKept) {
            const QDateTime at(QDate(*year, *month, *day), QTime(*hour, *minute, *second, *ms));
            if (!at.isValid()) return std::nullopt;
            hourKept = index;
            // The offset is the naive value minus the true epoch time, e.g. 32,400,000 at UTC+9,
            // which is then subtracted.
            offsetKept = local - at.toMSecsSinceEpoch();
        }
        return local - offsetKept;
    }
    const auto offsetHours = digits(zone, 1, 2), offsetMinutes = digits(zone, 4, 2);
    // The zone must be exactly six characters, "+HH:MM" or "-HH:MM"; the character between hours
    // and minutes is not checked.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !offsetHours || !offsetMinutes) {
        return std::nullopt;
    }
    const std::int64_t offset = (*offsetHours * 60 + *offsetMinutes) * 60'000;
    // "+09:00" gives an offset of 32,400,000, which is subtracted to reach UTC; a "-" offset is
    // added.
    return zone[0] == '+' ? local - offset : local + offset;
}

StreamSubscriber::StreamSubscriber(QByteArray topicFilter) : filter_(std::move(topicFilter)) {
    // Library initialisation runs once per process, however many subscribers are built.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

StreamSubscriber::~StreamSubscriber() {
    disconnect();
}

QString StreamSubscriber::connect(quint16 port) {
    // A second connect() first tears down any earlier client.
    disconnect();
    // A clean session: the benchmark reads only what arrives while it runs.
    mosq_ = mosquitto_new("collector-bench-reader", true, this);
    if (!mosq_) return QStringLiteral("mosquitto_new failed");
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_connect_callback_set(mosq_, &StreamSubscriber::onConnect);
    mosquitto_subscribe_callback_set(mosq_, &StreamSubscriber::onSubscribe);
    mosquitto_message_callback_set(mosq_, &StreamSubscriber::onMessage);
    // An asynchronous connect: the loop thread started below carries it out, with a 30 s
    // keepalive.
    const int rc = mosquitto_connect_async(mosq_, "127.0.0.1", port, 30);
    if (rc != MOSQ_ERR_SUCCESS) {
        return QStringLiteral("connect failed: %1").arg(mosquitto_strerror(rc));
    }
    if (mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS) return QStringLiteral("no loop thread");
    // Spins the Qt event loop while polling the flag that the loop thread sets, for up to 30 s.
    const bool ok = QTest::qWaitFor(
        [&] {
            const std::lock_guard lock(mutex_);
            return subscribed_;
        },
        30000);
    return ok ? QString() : QStringLiteral("not subscribed to %1").arg(QString(filter_));
}

void StreamSubscriber::disconnect() {
    if (!mosq_) return;
    mosquitto_disconnect(mosq_);
    // force=false waits for the loop thread to end after the disconnect, so no callback runs
    // during or after destroy.
    mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
    mosq_ = nullptr;
    // The reset makes the next connect() wait for a fresh subscription.
    const std::lock_guard lock(mutex_);
    subscribed_ = false;
}

void StreamSubscriber::openSpan() {
    const std::lock_guard lock(mutex_);
    delays_.clear();
    spanOpen_ = true;
}

std::vector<double> StreamSubscriber::closeSpan() {
    const std::lock_guard lock(mutex_);
    spanOpen_ = false;
    // Messages arriving after this and before the next openSpan() add no delay; the next
    // openSpan() clears the moved-from vector.
    return std::move(delays_);
}

std::map<QByteArray, UnitTally> StreamSubscriber::units() const {
    const std::lock_guard lock(mutex_);
    std::map<QByteArray, UnitTally> out;
    // Copies the tallies under the lock, so the caller gets a consistent snapshot.
    for (const auto& [unit, track] : tracks_) out.emplace(unit, track.tally);
    return out;
}

std::uint64_t StreamSubscriber::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

std::uint64_t StreamSubscriber::unreadable() const {
    const std::lock_guard lock(mutex_);
    return unreadable_;
}

void StreamSubscriber::onConnect(mosquitto* mosq, void* self, int rc) {
    // On a refused connection no subscription is sent, and connect() gives up after its wait.
    if (rc != 0) return;
    const auto* me = static_cast<StreamSubscriber*>(self);
    mosquitto_subscribe(mosq, nullptr, me->filter_.constData(), 1);
}

void StreamSubscriber::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    auto* me = static_cast<StreamSubscriber*>(self);
    const std::lock_guard lock(me->mutex_);
    me->subscribed_ = true;
}

void StreamSubscriber::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    // Time is taken before the lock, so waiting for the mutex does not add to the measured delay.
    const std::int64_t arrived = nowMilliseconds();
    auto* me = static_cast<StreamSubscriber*>(self);
    const QByteArrayView topic(message->topic);
    const QByteArrayView payload(static_cast<const char*>(message->payload), message->payloadlen);
    // <prefix>/<unit>/<kind>/<input>; the status topic carries no sequence number.
    const qsizetype unitStart = topic.indexOf('/') + 1;
    const qsizetype unitEnd = unitStart > 0 ? topic.indexOf('/', unitStart) : -1;
    const std::lock_guard lock(me->mutex_);
    ++me->messages_;
    if (unitEnd < 0) return;
    const QByteArrayView kind = topic.sliced(unitEnd + 1);
    const bool analog = kind.startsWith("analog/");
    if (!analog && !kind.startsWith("alert/")) return;
    const auto seq = numberField(payload, "\"seq\":");
    const auto received = isoMilliseconds(stringField(payload, "\"received\":\""));
    // seq 0 is treated as unreadable, since a firstSeq of 0 means none seen yet.
    if (!seq || *seq == 0 || !received) {
        ++me->unreadable_;
        return;
    }
    // The delay is recorded before the duplicate check, so repeated deliveries count too.
    if (me->spanOpen_) me->delays_.push_back(static_cast<double>(arrived - *received));
    Track& track = me->tracks_[topic.sliced(unitStart, unitEnd - unitStart).toByteArray()];
    UnitTally& tally = track.tally;
    ++(analog ? tally.analog : tally.alerts);
    // Grows to twice the number plus 1024 to spread out resizes, e.g. seq 5000 gives a size of
    // 11024.
    if (track.seen.size() <= *seq) track.seen.resize(*seq * 2 + 1024, false);
    if (track.seen[*seq]) return;
    track.seen[*seq] = true;
    ++tally.distinct;
    if (tally.firstSeq == 0 || *seq < tally.firstSeq) tally.firstSeq = *seq;
    tally.lastSeq = std::max(tally.lastSeq, *seq);
}

}  // namespace collectorbench
