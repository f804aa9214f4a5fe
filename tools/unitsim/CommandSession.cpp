/*
 * Simulates a unit's command port. accept() registers each TCP client and sends the optional
 * greeting, and readLines() and handleLine() process its NOOP and LOGIN lines. A timer drives
 * tick(), which takes lines from the SampleSource and fans them out to every client that may take
 * samples. updateTimer() alone starts or stops that timer and is called after every change that
 * can affect it. All outgoing bytes pass through queue() and pump(), which may cut them into
 * delayed chunks, and close() lets the outbox drain before disconnecting.
 */
#include "tools/unitsim/CommandSession.h"

#include <algorithm>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cmath>

#include "tools/unitsim/Unit.h"

namespace unitsim {
namespace {

// A client that stops reading must not make the simulator grow without bound.
constexpr qint64 kMaxBacklog = 16 * 1024 * 1024;
// Longest unfinished line a client may leave buffered before its session is closed.
constexpr qint64 kMaxInputLine = 4096;

QString peer(const QTcpSocket* socket) {
    return QString("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
}

}  // namespace

CommandSession::CommandSession(Unit* unit, const Options& options, QObject* parent)
    : QObject(parent),
      unit_(unit),
      options_(options),
      source_(unit->kind(), options),
      server_(new QTcpServer(this)),
      timer_(new QTimer(this)) {
    // Small ticks with a batch each keep high rates smooth; low rates tick once per line.
    const double linesPerSecond = 2 * options.rate;
    // Lines per second are twice options.rate. From 100 upward the timer ticks every 10 ms and
    // tick() sends a batch; below that there is one tick per line. For example, rate 5 gives 10
    // lines per second and a 100 ms interval.
    timer_->setInterval(linesPerSecond >= 100 ? 10 : static_cast<int>(1000 / linesPerSecond));
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &CommandSession::tick);
    connect(server_, &QTcpServer::newConnection, this, &CommandSession::accept);
    connect(unit_, &Unit::streamingChanged, this, [this](bool on) {
        unit_->log(on ? "stream ready (tasks running)" : "stream paused (tasks stopped)");
        updateTimer();
    });
}

// The sockets are children of this object and are destroyed after this body. Cutting their
// connections first keeps their last signals away from forget() and readLines().
CommandSession::~CommandSession() {
    for (auto& c : clients_)
        if (c->socket) c->socket->disconnect(this);
}

bool CommandSession::listen(QString* error) {
    // Binds to the unit's own address. error must be non-null and is written only on failure.
    if (server_->listen(unit_->address(), kPort)) return true;
    *error = server_->errorString();
    return false;
}

void CommandSession::dropAll() {
    for (auto& c : clients_)
        if (!c->closing) close(c.get(), "dropped");
}

void CommandSession::accept() {
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        auto client = std::make_unique<Client>();
        client->socket = socket;
        Client* raw = client.get();
        clients_.push_back(std::move(client));
        unit_->log("session open from " + peer(socket));
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            if (Client* c = find(socket)) readLines(c);
        });
        // Queued: a socket may report its end from inside our own close(), while the
        // client record is still in use.
        connect(
            socket, &QTcpSocket::disconnected, this,
            [this, socket] {
                unit_->log("session closed");
                forget(socket);
            },
            Qt::QueuedConnection);
        // The client waits for the unit's first bytes before it logs in.
        if (!options_.greeting.isEmpty()) queue(raw, options_.greeting.toLatin1() + "\r\n");
    }
    updateTimer();
}

CommandSession::Client* CommandSession::find(QTcpSocket* socket) {
    for (auto& c : clients_)
        if (c->socket == socket) return c.get();
    return nullptr;
}

void CommandSession::forget(QTcpSocket* socket) {
    // Also removes any record whose socket pointer has already gone null, so no stale client stays
    // counted.
    std::erase_if(clients_, [socket](const auto& c) { return c->socket == socket || !c->socket; });
    socket->deleteLater();
    updateTimer();
}

void CommandSession::readLines(Client* client) {
    client->input += client->socket->readAll();
    qsizetype end;
    // Stops as soon as a line closes the session, leaving later lines unhandled.
    while (!client->closing && (end = client->input.indexOf('\n')) >= 0) {
        QByteArray line = client->input.left(end);
        client->input.remove(0, end + 1);
        if (line.endsWith('\r')) line.chop(1);
        handleLine(client, line);
    }
    // Only the unfinished remainder is measured, so many short lines in one read never trip the
    // limit.
    if (client->input.size() > kMaxInputLine) close(client, "line too long");
}

void CommandSession::handleLine(Client* client, const QByteArray& line) {
    if (line == "NOOP") {
        unit_->log("session NOOP");
        return;
    }
    if (line.startsWith("LOGIN ")) {
        // Only the exact line "LOGIN root <session password>" logs in; any other line starting
        // with LOGIN ends the session.
        const QByteArray expected = "LOGIN root " + unit_->sessionPassword().toLatin1();
        if (line == expected) {
            client->loggedIn = true;
            unit_->log("session login ok");
            updateTimer();
        } else {
            unit_->log("session login refused: " + QString::fromLatin1(line));
            close(client, "login refused");
        }
        return;
    }
    unit_->log("session line ignored: " + QString::fromLatin1(line));
}

bool CommandSession::wantsSamples(const Client& client) const {
    // With requireLogin off, a client takes samples from the moment it connects.
    return !client.closing && client.socket && (client.loggedIn || !options_.requireLogin);
}

void CommandSession::updateTimer() {
    const bool anyone = std::any_of(clients_.begin(), clients_.end(),
                                    [this](const auto& c) { return wantsSamples(*c); });
    // A negative count means no limit; otherwise the timer stays off once that many samples were
    // produced.
    const bool run =
        unit_->streaming() && anyone && (options_.count < 0 || source_.produced() < options_.count);
    // An unchanged state returns at once, which also keeps tick() and updateTimer() from calling
    // each other again.
    if (run == timer_->isActive()) return;
    if (run) {
        // The rate clock restarts at each start, so time spent paused never counts as owed lines.
        clock_.start();
        producedAtStart_ = source_.produced();
        timer_->start();
        tick();  // the first sample goes out at once
    } else {
        timer_->stop();
    }
}

void CommandSession::tick() {
    const double linesPerSecond = 2 * options_.rate;
    // Counts the lines owed since the clock started, the first one at time zero, minus those
    // already produced. With 100 lines per second, 250 ms elapsed and 20 lines produced, due is 26
    // - 20 = 6.
    const qint64 due = static_cast<qint64>(std::floor(clock_.elapsed() / 1000.0 * linesPerSecond)) +
                       1 - (source_.produced() - producedAtStart_);
    // After a stall (a slow client, a busy machine) the stream goes on at its rate
    // instead of bursting out everything it missed.
    const qint64 maxBatch = std::max<qint64>(1, static_cast<qint64>(linesPerSecond / 2));
    qint64 batch = std::min(due, maxBatch);
    // The clock is rebased so the last line of this capped batch counts as the new start. At 100
    // lines per second, a due of 80 becomes a batch of 50.
    if (due > maxBatch) {
        clock_.start();
        producedAtStart_ = source_.produced() + batch - 1;
    }

    std::vector<Client*> targets;
    for (auto& c : clients_)
        if (wantsSamples(*c) && c->socket->bytesToWrite() < kMaxBacklog) targets.push_back(c.get());

    const QDateTime now = QDateTime::currentDateTime();
    std::vector<QByteArray> out(targets.size());
    const auto full = [this](const Client* c) {
        // A negative dropAfter means never. Otherwise a client is full once it has been sent that
        // many lines, so a dropAfter of 0 closes it on its first tick.
        return options_.dropAfter >= 0 && c->sent >= options_.dropAfter;
    };
    for (qint64 i = 0; i < batch; ++i) {
        if (options_.count >= 0 && source_.produced() >= options_.count) break;
        // A line nobody takes stays for the next connection.
        if (!targets.empty() && std::all_of(targets.begin(), targets.end(), full)) break;
        // One line is produced per iteration and shared by every target that is not yet full.
        const QByteArray line = source_.next(now);
        for (size_t t = 0; t < targets.size(); ++t) {
            Client* c = targets[t];
            if (full(c)) continue;
            out[t] += line;
            ++c->sent;
        }
    }
    for (size_t t = 0; t < targets.size(); ++t) {
        Client* c = targets[t];
        if (!out[t].isEmpty()) queue(c, out[t]);
        // Full clients are closed after their last lines were queued, so they still receive them.
        if (full(c)) close(c, QString("dropped after %1 samples").arg(c->sent));
    }
    // The end of a counted stream is logged once only.
    if (options_.count >= 0 && source_.produced() >= options_.count && !countReported_) {
        countReported_ = true;
        unit_->log(QString("stream ended after %1 samples").arg(source_.produced()));
    }
    updateTimer();
}

void CommandSession::sendLongLine() {
    for (auto& c : clients_) {
        if (!wantsSamples(*c)) continue;
        // The text has no line end, so the client's next sample line begins with it.
        queue(c.get(), QByteArray(options_.longLine, 'x'));
        unit_->log(QString("long line of %1 bytes sent").arg(options_.longLine));
    }
}

void CommandSession::queue(Client* client, const QByteArray& bytes) {
    client->outbox += bytes;
    pump(client);
}

void CommandSession::pump(Client* client) {
    QTcpSocket* socket = client->socket;
    if (!socket) return;
    // A chunk size of zero or less sends the whole outbox in one write.
    if (options_.chunk <= 0) {
        socket->write(client->outbox);
        client->outbox.clear();
    } else {
        // Each chunk is its own write, so lines are cut where a real network might cut them.
        while (!client->outbox.isEmpty()) {
            socket->write(client->outbox.left(options_.chunk));
            client->outbox.remove(0, std::min<qsizetype>(options_.chunk, client->outbox.size()));
            socket->flush();
            // With a gap, one chunk goes out now and a single-shot timer resumes the rest.
            // pumpScheduled stops a second timer from being started meanwhile. With chunk 5 and 12
            // bytes queued, 5 go now, then 5 and 2 on later pumps.
            if (options_.chunkGapMs > 0 && !client->outbox.isEmpty()) {
                if (!client->pumpScheduled) {
                    client->pumpScheduled = true;
                    QTimer::singleShot(options_.chunkGapMs, this, [this, socket] {
                        // The client may have been forgotten before the timer fires, so it is
                        // looked up again by its socket.
                        if (Client* c = find(socket)) {
                            c->pumpScheduled = false;
                            pump(c);
                        }
                    });
                }
                return;
            }
        }
    }
    socket->flush();
    // A closing session disconnects only once its outbox is empty, which may happen on a later
    // chunked pump.
    if (client->closing && client->outbox.isEmpty()) socket->disconnectFromHost();
}

void CommandSession::close(Client* client, const QString& why) {
    // Repeated calls are ignored, so the reason is logged once.
    if (client->closing) return;
    client->closing = true;
    unit_->log("session closing: " + why);
    pump(client);  // what was queued still goes out, then the connection ends
    // A closing client no longer counts as wanting samples, which may stop the timer.
    updateTimer();
}

}  // namespace unitsim
