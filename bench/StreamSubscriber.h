#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace collectorbench {

// Milliseconds since the epoch of an ISO 8601 time with milliseconds ("…T10:00:04.512+09:00",
// "…Z", or without an offset: local time); nullopt when the text is no such time.
std::optional<std::int64_t> isoMilliseconds(QByteArrayView text);

// What the subscriber saw of one unit.
struct UnitTally {
    std::uint64_t analog = 0;  // sample messages
    std::uint64_t alerts = 0;
    std::uint64_t firstSeq = 0;
    std::uint64_t lastSeq = 0;
    std::uint64_t distinct = 0;  // distinct sequence numbers (QoS 1 may repeat one)
    // Sequence numbers missing between the first and the last seen.
    std::uint64_t missing() const { return distinct == 0 ? 0 : lastSeq - firstSeq + 1 - distinct; }
};

// Reads every message under a topic filter at QoS 1 on its own libmosquitto thread, keeping
// only what the benchmark needs: per unit the sample and alert counts and the sequence numbers
// seen; while a span is open, the delay of each unit message from its "received" time to its
// arrival here.
class StreamSubscriber {
  public:
    explicit StreamSubscriber(QByteArray topicFilter);
    ~StreamSubscriber();
    StreamSubscriber(const StreamSubscriber&) = delete;
    StreamSubscriber& operator=(const StreamSubscriber&) = delete;

    // Empty once subscribed, else what went wrong.
    QString connect(quint16 port);
    void disconnect();

    void openSpan();
    // The delays (ms) of the messages received since openSpan().
    std::vector<double> closeSpan();

    std::map<QByteArray, UnitTally> units() const;
    std::uint64_t messages() const;
    // Unit messages whose payload had no readable "seq" or "received".
    std::uint64_t unreadable() const;

  private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int, int, const int*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);
    void take(QByteArrayView topic, QByteArrayView payload);

    struct Track {
        UnitTally tally;
        std::vector<bool> seen;  // by sequence number
    };

    QByteArray filter_;
    mosquitto* mosq_ = nullptr;
    mutable std::mutex mutex_;
    bool subscribed_ = false;
    bool spanOpen_ = false;
    std::vector<double> delays_;
    std::map<QByteArray, Track> tracks_;
    std::uint64_t messages_ = 0;
    std::uint64_t unreadable_ = 0;
};

}  // namespace collectorbench
