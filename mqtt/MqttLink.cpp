#include "mqtt/MqttLink.h"

#include "mqtt/NetworkLoop.h"

#include <mosquitto.h>
#include <poll.h>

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

using Clock = std::chrono::steady_clock;

// Messages handed to libmosquitto and not yet acknowledged; the rest wait in our own queue,
// where the bound can drop the oldest.
constexpr std::size_t kWindow = 100;
// libmosquitto's own limit stays above ours (plus the status messages), so it never holds a
// message back in a queue of its own where order and the bound are out of our hands.
constexpr int kLibraryInflight = static_cast<int>(kWindow) + 10;
constexpr int kKeepAliveSeconds = 30;
// How long a destructor without finish() waits for its DISCONNECT before it leaves the end
// to the network thread.
constexpr auto kDestructorWait = std::chrono::seconds(2);
// libmosquitto's keepalive work is done at least this often.
constexpr auto kMiscInterval = std::chrono::seconds(1);
// The wait before another connect, doubled after each failure up to the last.
constexpr auto kFirstRetry = std::chrono::seconds(1);
constexpr auto kLastRetry = std::chrono::seconds(30);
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

// The client's state, shared by the owner's thread and the network loop's thread under
// `mutex`. The handle is only used on the loop's thread, always with `mutex` held, so
// libmosquitto's callbacks (which run inside those calls) find it held; the one exception is
// the connector thread, while `connecting` keeps the loop away from the handle.
struct MqttLink::Impl : LoopClient, std::enable_shared_from_this<Impl> {
    explicit Impl(LinkOptions o, MqttLink* link)
        : options(std::move(o)), host(options.broker.host.toUtf8()), owner(link) {}

    const LinkOptions options;
    const QByteArray host;
    mutable std::mutex mutex;
    std::condition_variable changed;
    mosquitto* mosq = nullptr;  // destroyed on the loop's thread at the end
    MqttLink* owner;            // null once the link is gone: nothing is signalled then

    bool started = false;
    bool connected = false;            // a CONNACK and no disconnect since
    bool ready = false;                // connected, and the online status acknowledged
    bool finishing = false;            // finish() or the destructor: publish() is ignored
    bool finishRequested = false;      // finish() rather than the destructor
    bool closeRequested = false;       // the destructor without finish()
    bool disconnectRequested = false;  // no more messages are handed out
    bool finished = false;             // the disconnect happened (or nothing was connected)
    bool closed = false;               // handle destroyed, the loop let go of the client
    Clock::time_point deadline;        // finish()'s
    Clock::time_point disconnectBy;    // the end stops waiting for the broker
    BrokerState state = BrokerState::Connecting;

    std::deque<Message> queue;
    bool statusQueued = false;               // finish()'s status message waits at the end
    std::unordered_map<int, bool> inflight;  // message id -> status message
    quint64 inflightUser = 0;
    quint64 dropped = 0;
    quint64 acknowledged = 0;
    bool dropSignalPosted = false;

    bool serveRequested = false;  // the loop is asked to serve the client and has not yet
    Clock::time_point nextMisc;   // keepalive
    // A connect resolves the host name, which may take long, so each attempt runs on a thread
    // of its own instead of holding up the loop.
    std::thread connector;
    bool connecting = false;
    bool connectDone = false;
    int connectRc = MOSQ_ERR_SUCCESS;
    bool hostSet = false;  // a connect took the host, later attempts reconnect
    Clock::time_point nextConnect;
    std::chrono::seconds retryDelay = kFirstRetry;

    quint64 waitingLocked() const { return inflightUser + queue.size() - (statusQueued ? 1 : 0); }

    void requestServeLocked() {
        if (serveRequested) return;
        serveRequested = true;
        NetworkLoop::instance().serveSoon(shared_from_this());
    }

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

    void requestDisconnectLocked(Clock::time_point now) {
        if (disconnectRequested) return;
        disconnectRequested = true;
        ready = false;
        disconnectBy = now + kDisconnectGrace;
        // Without a session there is nothing to end: destroying the handle closes the socket.
        if (!connected || mosquitto_disconnect(mosq) != MOSQ_ERR_SUCCESS) finished = true;
        changed.notify_all();
    }

    void checkFinishLocked(Clock::time_point now) {
        if (finishRequested && queue.empty() && inflight.empty()) requestDisconnectLocked(now);
    }

    void scheduleConnectLocked(Clock::time_point now) {
        nextConnect = now + retryDelay;
        retryDelay = std::min(retryDelay * 2, kLastRetry);
    }

    void startConnectLocked() {
        connecting = true;
        connectDone = false;
        connector = std::thread([self = shared_from_this(), handle = mosq, reconnect = hostSet] {
            const int rc =
                reconnect ? mosquitto_reconnect_async(handle)
                          : mosquitto_connect_async(handle, self->host.constData(),
                                                    self->options.broker.port, kKeepAliveSeconds);
            const std::lock_guard lock(self->mutex);
            self->connectRc = rc;
            self->connectDone = true;
            self->requestServeLocked();
        });
    }

    LoopInterest interestLocked() const {
        LoopInterest next;
        if (connecting) return next;  // the connector asks for the loop when it is done
        next.fd = mosquitto_socket(mosq);
        if (next.fd >= 0) {
            next.events = static_cast<short>(POLLIN | (mosquitto_want_write(mosq) ? POLLOUT : 0));
            next.serveBy = nextMisc;
        } else if (!disconnectRequested) {
            next.serveBy = nextConnect;
        }
        if (finishRequested && !disconnectRequested)
            next.serveBy = std::min(next.serveBy, deadline);
        if (disconnectRequested) next.serveBy = std::min(next.serveBy, disconnectBy);
        return next;
    }

    LoopInterest serve(short revents, Clock::time_point now) override {
        const std::lock_guard lock(mutex);
        serveRequested = false;
        if (closed) return {.done = true};
        if (connecting) {
            if (!connectDone) return {};
            connector.join();  // it has let go of the mutex and is ending
            connecting = false;
            if (connectRc != MOSQ_ERR_INVAL) hostSet = true;
            if (connectRc != MOSQ_ERR_SUCCESS && connectRc != MOSQ_ERR_CONN_PENDING) {
                scheduleConnectLocked(now);
            }
            nextMisc = now + kMiscInterval;
        }

        if (closeRequested && !disconnectRequested) {
            // As the will would: what waits is dropped, the status says the link is gone.
            if (connected) (void)handLocked({options.statusTopic, options.willPayload, true, true});
            requestDisconnectLocked(now);
        }
        if (finishRequested && !disconnectRequested && now >= deadline) {
            requestDisconnectLocked(now);
        }

        if (mosquitto_socket(mosq) >= 0 && (revents & (POLLIN | POLLERR | POLLHUP))) {
            mosquitto_loop_read(mosq, 1);
        }
        if (mosquitto_socket(mosq) >= 0 && ((revents & POLLOUT) || mosquitto_want_write(mosq))) {
            mosquitto_loop_write(mosq, 1);
        }
        if (mosquitto_socket(mosq) >= 0 && now >= nextMisc) {
            mosquitto_loop_misc(mosq);
            nextMisc = now + kMiscInterval;
        }
        pumpLocked();
        checkFinishLocked(now);

        if (disconnectRequested && (finished || now >= disconnectBy)) {
            mosquitto_destroy(mosq);
            mosq = nullptr;
            finished = true;
            closed = true;
            changed.notify_all();
            return {.done = true};
        }
        if (!disconnectRequested && mosquitto_socket(mosq) < 0 && now >= nextConnect) {
            startConnectLocked();
        }
        return interestLocked();
    }

    // libmosquitto's callbacks: on the loop's thread, inside a call made with `mutex` held.
    static Impl* of(void* userdata) { return static_cast<Impl*>(userdata); }

    static void onConnect(mosquitto*, void* userdata, int rc) {
        if (rc != 0) return;  // refused; the disconnect that follows schedules the next try
        Impl* d = of(userdata);
        d->connected = true;
        d->retryDelay = kFirstRetry;
        // Connected while the end was being asked for: destroying the handle ends it.
        if (d->disconnectRequested) return;
        d->setStateLocked(BrokerState::Connected);
        if (d->handLocked({d->options.statusTopic, d->options.onlinePayload, true, true}) !=
            MOSQ_ERR_SUCCESS) {
            d->ready = true;  // not expected; the messages must not wait for it forever
            d->pumpLocked();
        }
    }

    static void onDisconnect(mosquitto*, void* userdata, int) {
        Impl* d = of(userdata);
        d->connected = false;
        d->ready = false;
        if (d->disconnectRequested) {
            d->finished = true;
            d->changed.notify_all();
        } else {
            d->scheduleConnectLocked(Clock::now());
        }
        d->setStateLocked(BrokerState::Disconnected);
    }

    static void onPublish(mosquitto*, void* userdata, int mid) {
        Impl* d = of(userdata);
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
        d->checkFinishLocked(Clock::now());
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
    if (!d.finishing) {
        d.finishing = true;
        d.closeRequested = true;
        d.requestServeLocked();
    }
    // The loop holds its own share of the state and ends the client even after this returns.
    if (!finishRunning) d.changed.wait_for(lock, kDestructorWait, [&] { return d.closed; });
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
    d->nextConnect = Clock::now();
    d->requestServeLocked();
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
    // While messages are in flight, each acknowledgement hands on the next waiting ones, so
    // the network thread is woken only when nothing is in flight, and once per batch.
    if (d.ready && d.inflight.empty()) d.requestServeLocked();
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
    d.requestServeLocked();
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
