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
    // Required. Published retained at every connect, before any waiting message;
    // `willPayload` is the last will on the same topic and the last message of finish().
    QByteArray statusTopic;
    QByteArray onlinePayload = "online";
    QByteArray willPayload = "offline";
    // Messages that wait for the broker, at most; past it the oldest waiting are dropped.
    int queueBound = kDefaultQueueBound;

    static constexpr int kDefaultQueueBound = 10000;
};

// One MQTT client (MQTT 3.1.1, QoS 1), served with all others of the process by one network
// thread (mqtt/NetworkLoop.h). publish() never waits for the broker: messages queue in order, go
// out when the broker is there, and past the bound the oldest waiting are dropped and counted.
class MqttLink : public QObject {
    Q_OBJECT
  public:
    explicit MqttLink(LinkOptions options, QObject* parent = nullptr);
    // Never blocks for long. After an unfinished finish() the finish completes in the
    // background. Without finish(): what still waits is dropped, the status topic gets
    // `willPayload` retained as the broker's will would, and the client disconnects cleanly
    // (the will itself covers a crash or a lost connection).
    ~MqttLink() override;

    // Starts connecting in the background. false with the message when the options cannot
    // work (a CA file that cannot be read, no client id or status topic, a client that cannot
    // be made). A broker that is not there yet is retried (1 s growing to 30 s).
    bool start(QString* error);

    // Queues one QoS 1 message. Thread-safe. Ignored after finish(); a topic the client
    // refuses (a wildcard, not UTF-8) is dropped and counted at once.
    void publish(const QByteArray& topic, const QByteArray& payload, bool retain = false);

    // A clean end: the status topic gets "offline" retained, and the client disconnects once
    // everything queued is acknowledged or `wait` has passed. Never blocks; see waitFinished.
    void finish(std::chrono::milliseconds wait);
    // Blocks until the finish completed (true) or `timeout` passed.
    bool waitFinished(std::chrono::milliseconds timeout);

    BrokerState state() const;
    // Published and not yet acknowledged by the broker (queued or in flight).
    quint64 waiting() const;
    // Dropped past the bound, or refused by the client library.
    quint64 droppedCount() const;
    quint64 acknowledgedCount() const;

  signals:
    // Delivered in the thread that owns the link.
    void stateChanged(mqtt::BrokerState state);
    // `total` messages dropped since the start.
    void messagesDropped(quint64 total);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared with the network thread, which ends the client
};

}  // namespace mqtt
