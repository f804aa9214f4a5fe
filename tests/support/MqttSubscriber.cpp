/*
 * Wraps a libmosquitto client that subscribes to one topic filter and collects every message it
 * receives. connect() creates the client with `this` as user data, sets the callbacks, starts the
 * network thread and waits until the subscribe acknowledgement sets subscribed_. onConnect
 * subscribes on each connect and onMessage appends to messages_. The callbacks run on the loop
 * thread, so subscribed_ and messages_ are only touched under mutex_.
 */
#include "tests/support/MqttSubscriber.h"

#include <mosquitto.h>

#include <QTest>

namespace testsupport {

MqttSubscriber::MqttSubscriber(QString clientId, QByteArray topicFilter)
    : clientId_(std::move(clientId)), filter_(std::move(topicFilter)) {
    static std::once_flag once;
    // The library is initialised once per process, however many subscribers are made.
    std::call_once(once, [] { mosquitto_lib_init(); });
}

MqttSubscriber::~MqttSubscriber() {
    disconnect();
}

QString MqttSubscriber::connect(quint16 port, const QString& userName, const QString& password) {
    disconnect();
    // The false turns clean session off, so the broker keeps the session under the fixed client
    // id.
    mosq_ = mosquitto_new(clientId_.toUtf8().constData(), false, this);
    if (!mosq_) return QStringLiteral("mosquitto_new failed");
    mosquitto_int_option(mosq_, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    // Back quickly after a broker restart.
    mosquitto_reconnect_delay_set(mosq_, 1, 1, false);
    if (!userName.isEmpty()) {
        mosquitto_username_pw_set(mosq_, userName.toUtf8().constData(),
                                  password.toUtf8().constData());
    }
    mosquitto_connect_callback_set(mosq_, &MqttSubscriber::onConnect);
    mosquitto_subscribe_callback_set(mosq_, &MqttSubscriber::onSubscribe);
    mosquitto_message_callback_set(mosq_, &MqttSubscriber::onMessage);
    // The keepalive is 30 seconds; the connection itself is made by the loop thread started below.
    const int rc = mosquitto_connect_async(mosq_, "127.0.0.1", port, 30);
    if (rc != MOSQ_ERR_SUCCESS) {
        return QStringLiteral("connect failed: %1").arg(mosquitto_strerror(rc));
    }
    if (mosquitto_loop_start(mosq_) != MOSQ_ERR_SUCCESS) return QStringLiteral("no loop thread");
    loopRunning_ = true;
    const bool ok = QTest::qWaitFor(
        [&] {
            const std::lock_guard lock(mutex_);
            return subscribed_;
        },
        30000);
    // Times out after 30 seconds without a subscribe acknowledgement.
    return ok ? QString() : QStringLiteral("not subscribed to %1").arg(QString(filter_));
}

void MqttSubscriber::disconnect() {
    if (!mosq_) return;
    mosquitto_disconnect(mosq_);
    // Stops the loop thread without forcing it, after the disconnect has asked it to end.
    if (loopRunning_) mosquitto_loop_stop(mosq_, false);
    mosquitto_destroy(mosq_);
    mosq_ = nullptr;
    loopRunning_ = false;
    const std::lock_guard lock(mutex_);
    // Cleared so that the next connect waits for a new acknowledgement.
    subscribed_ = false;
}

bool MqttSubscriber::waitForCount(std::size_t n, int timeoutMs) {
    // count() takes the lock on each poll, and qWaitFor runs the event loop between polls.
    return QTest::qWaitFor([&] { return count() >= n; }, timeoutMs);
}

std::vector<ReceivedMessage> MqttSubscriber::messages() const {
    const std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<QByteArray> MqttSubscriber::payloads() const {
    const std::lock_guard lock(mutex_);
    std::vector<QByteArray> out;
    out.reserve(messages_.size());
    for (const ReceivedMessage& m : messages_) out.push_back(m.payload);
    return out;
}

std::size_t MqttSubscriber::count() const {
    const std::lock_guard lock(mutex_);
    return messages_.size();
}

void MqttSubscriber::onConnect(mosquitto* mosq, void* self, int rc) {
    // A refused connection is ignored; the loop keeps reconnecting.
    if (rc != 0) return;
    // Again at every connect: harmless for a kept session, needed for a new one.
    const auto* me = static_cast<MqttSubscriber*>(self);
    // Subscribes with QoS 1.
    mosquitto_subscribe(mosq, nullptr, me->filter_.constData(), 1);
}

void MqttSubscriber::onSubscribe(mosquitto*, void* self, int, int, const int*) {
    auto* me = static_cast<MqttSubscriber*>(self);
    const std::lock_guard lock(me->mutex_);
    me->subscribed_ = true;
}

void MqttSubscriber::onMessage(mosquitto*, void* self, const mosquitto_message* message) {
    auto* me = static_cast<MqttSubscriber*>(self);
    ReceivedMessage m;
    m.topic = QByteArray(message->topic);
    // The payload is copied with its length, so zero bytes and binary data are kept.
    m.payload = QByteArray(static_cast<const char*>(message->payload), message->payloadlen);
    m.retained = message->retain;
    const std::lock_guard lock(me->mutex_);
    me->messages_.push_back(std::move(m));
}

}  // namespace testsupport
