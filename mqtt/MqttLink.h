#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "mqtt/BrokerSettings.h"

namespace mqtt {

enum class BrokerState { Connecting, Connected, Disconnected };

struct LinkOptions {
    BrokerSettings broker;
    QString clientId;  // the whole id; the session is persistent (clean session off)
    QString password;  // empty: none
    // Published retained at every connect; `willPayload` is the last will on the same topic.
    QByteArray statusTopic;
    QByteArray onlinePayload = "online";
    QByteArray willPayload = "offline";
    // Messages that wait for the broker, at most; past it the oldest waiting are dropped.
    int queueBound = kDefaultQueueBound;

    static constexpr int kDefaultQueueBound = 10000;
};

// One MQTT client (MQTT 3.1.1, QoS 1) with its network loop on its own thread. publish()
// never waits for the broker: messages queue in order, go out when the broker is there, and
// past the bound the oldest waiting are dropped and counted.
class MqttLink : public QObject {
    Q_OBJECT
  public:
    explicit MqttLink(LinkOptions options, QObject* parent = nullptr);
    // Without finish(): the connection is dropped (the broker publishes the will).
    ~MqttLink() override;

    // Starts connecting in the background. false with the message when the options cannot
    // work (a CA file that cannot be read, a client that cannot be made).
    bool start(QString* error);

    // Queues one QoS 1 message. Thread-safe.
    void publish(const QByteArray& topic, const QByteArray& payload, bool retain = false);

    // A clean end: the status topic gets "offline" retained, and the client disconnects once
    // everything queued is acknowledged or `wait` has passed. Never blocks; see waitFinished.
    void finish(std::chrono::milliseconds wait);
    // Blocks until the finish completed (true) or `timeout` passed.
    bool waitFinished(std::chrono::milliseconds timeout);

    BrokerState state() const;
    // Published and not yet acknowledged by the broker (queued or in flight).
    quint64 waiting() const;
    quint64 droppedCount() const;
    quint64 acknowledgedCount() const;

  signals:
    // Delivered in the thread that owns the link.
    void stateChanged(mqtt::BrokerState state);
    // `total` messages dropped since the start.
    void messagesDropped(quint64 total);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace mqtt
