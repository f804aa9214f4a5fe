#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>
#include <vector>

struct mosquitto;
struct mosquitto_message;

namespace testsupport {

struct ReceivedMessage {
    QByteArray topic;
    QByteArray payload;
    bool retained = false;
};

// A libmosquitto subscriber on 127.0.0.1 with a persistent session (clean session off, a
// fixed client id), so the broker keeps what it missed while it was away or the broker was
// restarted. Its network loop runs on its own thread and reconnects by itself.
class MqttSubscriber {
  public:
    MqttSubscriber(QString clientId, QByteArray topicFilter);
    ~MqttSubscriber();
    MqttSubscriber(const MqttSubscriber&) = delete;
    MqttSubscriber& operator=(const MqttSubscriber&) = delete;

    // Empty once subscribed (QoS 1), else what went wrong.
    QString connect(quint16 port, const QString& userName = {}, const QString& password = {});
    // Ends the session's connection; the broker keeps the session.
    void disconnect();

    // Waits, running the event loop, until `count` messages arrived.
    bool waitForCount(std::size_t count, int timeoutMs = 30000);
    std::vector<ReceivedMessage> messages() const;
    std::vector<QByteArray> payloads() const;
    std::size_t count() const;

  private:
    static void onConnect(mosquitto*, void* self, int rc);
    static void onSubscribe(mosquitto*, void* self, int, int, const int*);
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message);

    QString clientId_;
    QByteArray filter_;
    mosquitto* mosq_ = nullptr;
    bool loopRunning_ = false;
    mutable std::mutex mutex_;
    bool subscribed_ = false;
    std::vector<ReceivedMessage> messages_;
};

}  // namespace testsupport
