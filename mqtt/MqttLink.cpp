#include "mqtt/MqttLink.h"

#include <mosquitto.h>

#include <QFile>
#include <QMetaObject>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace mqtt {

namespace {

// Messages handed to libmosquitto and not yet acknowledged; the rest wait in our own queue,
// where the bound can drop the oldest.
constexpr std::size_t kWindow = 100;
// libmosquitto's own limit stays above ours (plus the status messages), so it never holds a
// message back in a queue of its own where order and the bound are out of our hands.
constexpr int kLibraryInflight = static_cast<int>(kWindow) + 10;
constexpr int kKeepAliveSeconds = 30;
// How long a destructor without finish() waits for its DISCONNECT before it lets a
// background thread end the client.
constexpr auto kDestructorWait = std::chrono::seconds(2);
// How long the end waits for the broker to see the DISCONNECT once it is asked for.
constexpr auto kDisconnectGrace = std::chrono::seconds(10);

void initLibrary() {
    static std::once_flag once;
    // Never cleaned up: other clients of the process may still be running.
    std::call_once(once, [] { mosquitto_lib_init(); });
}

struct Message {
    QByteArray topic;
    QByteArray payload;
    bool retain = false;
    bool status = false;  // the status topic's own messages are not counted as waiting
};

bool topicAccepted(const QByteArray& topic) {
    return mosquitto_validate_utf8(topic.constData(), static_cast<int>(topic.size())) ==
               MOSQ_ERR_SUCCESS &&
           mosquitto_pub_topic_check2(topic.constData(), static_cast<size_t>(topic.size())) ==
               MOSQ_ERR_SUCCESS;
}

}  // namespace

// Everything the network thread touches lives here, shared with the thread that ends the
// client, so that the link object may go away while the end is still running.
struct MqttLink::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(LinkOptions o, MqttLink* link) : options(std::move(o)), owner(link) {}

    const LinkOptions options;
    mutable std::mutex mutex;
    std::condition_variable changed;
    mosquitto* mosq = nullptr;  // destroyed by close()
    MqttLink* owner;            // null once the link is gone: nothing is signalled then

    bool started = false;
    bool connected = false;            // a CONNACK and no disconnect since
    bool ready = false;                // connected, and the online status acknowledged
    bool finishing = false;            // finish() or the destructor: publish() is ignored
    bool finishRequested = false;      // finish() rather than the destructor
    bool disconnectRequested = false;  // no more messages are handed out
    bool finished = false;             // the disconnect happened (or nothing was connected)
    bool closed = false;               // loop stopped, handle destroyed
    bool stopStarting = false;         // the first connect gives up
    std::chrono::steady_clock::time_point deadline;
    BrokerState state = BrokerState::Connecting;

    std::deque<Message> queue;
    bool statusQueued = false;               // finish()'s status message waits at the end
    std::unordered_map<int, bool> inflight;  // message id -> status message
    quint64 inflightUser = 0;
    quint64 dropped = 0;
    quint64 acknowledged = 0;
    bool dropSignalPosted = false;

    std::thread starter;
    std::thread closer;

    quint64 waitingLocked() const { return inflightUser + queue.size() - (statusQueued ? 1 : 0); }

    void setStateLocked(BrokerState next) {
        if (state == next) return;
        state = next;
        if (MqttLink* link = owner) {
            QMetaObject::invokeMethod(
                link, [link, next] { emit link->stateChanged(next); }, Qt::QueuedConnection);
        }
    }

    void countDropLocked() {
        ++dropped;
        // One event for a burst of drops; it reports the total when it runs.
        if (dropSignalPosted || !owner) return;
        dropSignalPosted = true;
        MqttLink* link = owner;
        QMetaObject::invokeMethod(
            link,
            [link] {
                quint64 total = 0;
                {
                    const std::lock_guard lock(link->impl_->mutex);
                    link->impl_->dropSignalPosted = false;
                    total = link->impl_->dropped;
                }
                emit link->messagesDropped(total);
            },
            Qt::QueuedConnection);
    }

    int handLocked(const Message& m) {
        int mid = 0;
        const int rc =
            mosquitto_publish(mosq, &mid, m.topic.constData(), static_cast<int>(m.payload.size()),
                              m.payload.constData(), 1, m.retain);
        if (rc == MOSQ_ERR_SUCCESS) {
            inflight[mid] = m.status;
            if (!m.status) ++inflightUser;
        }
        return rc;
    }

    // Hands waiting messages to libmosquitto while the window has room. Only once the online
    // status is acknowledged after a connect: by then libmosquitto has resent what was in
    // flight when the connection broke, so the broker sees the messages in their order.
    void pumpLocked() {
        while (ready && !disconnectRequested && inflight.size() < kWindow && !queue.empty()) {
            const int rc = handLocked(queue.front());
            if (rc == MOSQ_ERR_NO_CONN || rc == MOSQ_ERR_NOMEM) return;  // tried again later
            if (rc != MOSQ_ERR_SUCCESS && !queue.front().status) countDropLocked();
            if (queue.front().status) statusQueued = false;
            queue.pop_front();
        }
    }

    void requestDisconnectLocked() {
        if (disconnectRequested) return;
        disconnectRequested = true;
        ready = false;
        // Without a connection there is nothing to end; the state also stops the reconnects.
        if (mosquitto_disconnect(mosq) != MOSQ_ERR_SUCCESS) finished = true;
        changed.notify_all();
    }

    void checkFinishLocked() {
        if (finishRequested && queue.empty() && inflight.empty()) requestDisconnectLocked();
    }

    static Impl* of(void* userdata) { return static_cast<Impl*>(userdata); }

    static void onConnect(mosquitto* handle, void* userdata, int rc) {
        if (rc != 0) return;  // refused; libmosquitto tries again
        Impl* d = of(userdata);
        const std::lock_guard lock(d->mutex);
        d->connected = true;
        if (d->disconnectRequested) {
            // Connected while the end was being asked for: end this connection too.
            mosquitto_disconnect(handle);
            return;
        }
        d->setStateLocked(BrokerState::Connected);
        if (d->handLocked({d->options.statusTopic, d->options.onlinePayload, true, true}) !=
            MOSQ_ERR_SUCCESS) {
            d->ready = true;  // not expected; the messages must not wait for it forever
            d->pumpLocked();
        }
    }

    static void onDisconnect(mosquitto*, void* userdata, int) {
        Impl* d = of(userdata);
        const std::lock_guard lock(d->mutex);
        d->connected = false;
        d->ready = false;
        if (d->disconnectRequested) {
            d->finished = true;
            d->changed.notify_all();
        }
        d->setStateLocked(BrokerState::Disconnected);
    }

    static void onPublish(mosquitto*, void* userdata, int mid) {
        Impl* d = of(userdata);
        const std::lock_guard lock(d->mutex);
        const auto it = d->inflight.find(mid);
        if (it == d->inflight.end()) return;
        if (it->second) {
            if (d->connected) d->ready = true;
        } else {
            --d->inflightUser;
            ++d->acknowledged;
        }
        d->inflight.erase(it);
        d->pumpLocked();
        d->checkFinishLocked();
    }

    // Ends the client: after finish() once everything is acknowledged or the deadline passed,
    // from the destructor at once. Runs on its own thread and owns a share of the state.
    static void close(const std::shared_ptr<Impl>& d) {
        std::unique_lock lock(d->mutex);
        if (d->finishRequested) {
            d->changed.wait_until(lock, d->deadline, [&] { return d->disconnectRequested; });
        }
        // Nothing may call into the handle while the first connect still runs.
        d->stopStarting = true;
        d->changed.notify_all();
        lock.unlock();
        if (d->starter.joinable()) d->starter.join();
        lock.lock();
        if (!d->finishRequested && d->connected && !d->disconnectRequested) {
            // As the will would: what waits is dropped, the status says the link is gone.
            (void)d->handLocked({d->options.statusTopic, d->options.willPayload, true, true});
        }
        d->requestDisconnectLocked();
        d->changed.wait_for(lock, kDisconnectGrace, [&] { return d->finished; });
        mosquitto* handle = d->mosq;
        lock.unlock();
        // Sets the disconnecting state again in case a reconnect raced the first request,
        // so the loop ends instead of trying again.
        mosquitto_disconnect(handle);
        mosquitto_loop_stop(handle, false);
        mosquitto_destroy(handle);
        lock.lock();
        d->mosq = nullptr;
        d->finished = true;
        d->closed = true;
        d->changed.notify_all();
    }
};

MqttLink::MqttLink(LinkOptions options, QObject* parent)
    : QObject(parent), impl_(std::make_shared<Impl>(std::move(options), this)) {}

MqttLink::~MqttLink() {
    Impl& d = *impl_;
    std::unique_lock lock(d.mutex);
    d.owner = nullptr;
    if (!d.started) return;
    const bool finishRunning = d.finishRequested && !d.finished;
    if (!d.closer.joinable()) {
        d.finishing = true;
        d.closer = std::thread(&Impl::close, impl_);
    }
    if (!finishRunning) d.changed.wait_for(lock, kDestructorWait, [&] { return d.closed; });
    const bool closed = d.closed;
    lock.unlock();
    if (closed) {
        d.closer.join();
    } else {
        d.closer.detach();  // it holds its own share of the state
    }
}

bool MqttLink::start(QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const std::shared_ptr<Impl> d = impl_;
    const LinkOptions& o = d->options;
    {
        const std::lock_guard lock(d->mutex);
        if (d->started || d->finishing) {
            return fail(QStringLiteral("MQTT の接続はもう始まっているか終わっています"));
        }
    }
    if (o.clientId.isEmpty()) return fail(QStringLiteral("MQTT のクライアントIDがありません"));
    if (o.statusTopic.isEmpty() || !topicAccepted(o.statusTopic)) {
        return fail(QStringLiteral("MQTT の状態トピックが正しくありません: %1")
                        .arg(QString::fromUtf8(o.statusTopic)));
    }
    if (o.broker.tls) {
        QFile ca(o.broker.caFile);
        if (!ca.open(QIODevice::ReadOnly)) {
            return fail(QStringLiteral("MQTT の CA ファイルを読めません: %1 (%2)")
                            .arg(o.broker.caFile, ca.errorString()));
        }
    }

    initLibrary();
    mosquitto* handle = mosquitto_new(o.clientId.toUtf8().constData(), false, d.get());
    if (!handle) {
        return fail(QStringLiteral("MQTT クライアントを作れません: %1").arg(o.clientId));
    }
    const auto refuse = [&](const QString& what, int rc) {
        mosquitto_destroy(handle);
        return fail(QStringLiteral("MQTT の%1を設定できません: %2")
                        .arg(what, QString::fromUtf8(mosquitto_strerror(rc))));
    };
    mosquitto_int_option(handle, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
    mosquitto_int_option(handle, MOSQ_OPT_SEND_MAXIMUM, kLibraryInflight);
    mosquitto_reconnect_delay_set(handle, 1, 30, true);
    int rc = mosquitto_will_set(handle, o.statusTopic.constData(),
                                static_cast<int>(o.willPayload.size()), o.willPayload.constData(),
                                1, true);
    if (rc != MOSQ_ERR_SUCCESS) return refuse(QStringLiteral("最後のメッセージ"), rc);
    if (!o.broker.userName.isEmpty()) {
        const QByteArray user = o.broker.userName.toUtf8();
        const QByteArray password = o.password.toUtf8();
        rc = mosquitto_username_pw_set(handle, user.constData(),
                                       o.password.isEmpty() ? nullptr : password.constData());
        if (rc != MOSQ_ERR_SUCCESS) return refuse(QStringLiteral("ユーザー名"), rc);
    }
    if (o.broker.tls) {
        rc = mosquitto_tls_set(handle, QFile::encodeName(o.broker.caFile).constData(), nullptr,
                               nullptr, nullptr, nullptr);
        if (rc != MOSQ_ERR_SUCCESS) return refuse(QStringLiteral("TLS"), rc);
    }
    mosquitto_connect_callback_set(handle, &Impl::onConnect);
    mosquitto_disconnect_callback_set(handle, &Impl::onDisconnect);
    mosquitto_publish_callback_set(handle, &Impl::onPublish);

    const std::lock_guard lock(d->mutex);
    d->mosq = handle;
    d->started = true;
    // The connect resolves the host name, which may take long, so it runs on a thread of its
    // own. libmosquitto's loop retries lost connections but not a first connect that failed,
    // so that one is retried here with the same backoff.
    d->starter = std::thread([d, handle, host = o.broker.host.toUtf8(), port = o.broker.port] {
        for (int delay = 1;; delay = std::min(delay * 2, 30)) {
            if (mosquitto_connect_async(handle, host.constData(), port, kKeepAliveSeconds) ==
                MOSQ_ERR_SUCCESS) {
                break;
            }
            std::unique_lock lock(d->mutex);
            if (d->changed.wait_for(lock, std::chrono::seconds(delay),
                                    [&] { return d->stopStarting; })) {
                return;
            }
        }
        mosquitto_loop_start(handle);
    });
    return true;
}

void MqttLink::publish(const QByteArray& topic, const QByteArray& payload, bool retain) {
    Impl& d = *impl_;
    const std::lock_guard lock(d.mutex);
    if (d.finishing) return;
    if (!topicAccepted(topic)) {
        d.countDropLocked();
        return;
    }
    if (d.queue.size() >= static_cast<std::size_t>(std::max(d.options.queueBound, 1))) {
        d.queue.pop_front();
        d.countDropLocked();
    }
    d.queue.push_back({topic, payload, retain, false});
    // While messages are in flight, each acknowledgement hands on the next waiting ones from
    // the network thread; handing them from here would wake that thread for every message.
    if (d.inflight.empty()) d.pumpLocked();
}

void MqttLink::finish(std::chrono::milliseconds wait) {
    Impl& d = *impl_;
    const std::lock_guard lock(d.mutex);
    if (d.finishing) return;
    d.finishing = true;
    d.finishRequested = true;
    if (!d.started) {
        d.finished = true;
        d.changed.notify_all();
        return;
    }
    d.deadline = std::chrono::steady_clock::now() + wait;
    d.queue.push_back({d.options.statusTopic, d.options.willPayload, true, true});
    d.statusQueued = true;
    d.pumpLocked();
    d.checkFinishLocked();
    d.closer = std::thread(&Impl::close, impl_);
}

bool MqttLink::waitFinished(std::chrono::milliseconds timeout) {
    Impl& d = *impl_;
    std::unique_lock lock(d.mutex);
    return d.changed.wait_for(lock, timeout, [&] { return d.finished; });
}

BrokerState MqttLink::state() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->state;
}

quint64 MqttLink::waiting() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->waitingLocked();
}

quint64 MqttLink::droppedCount() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->dropped;
}

quint64 MqttLink::acknowledgedCount() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->acknowledged;
}

}  // namespace mqtt
