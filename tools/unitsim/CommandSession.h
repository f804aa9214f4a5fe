#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "tools/unitsim/Options.h"
#include "tools/unitsim/SampleSource.h"

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace unitsim {

class Unit;

// The unit's command session on port 9998: greets each client, checks its LOGIN line and
// streams samples to it while the unit's tasks run.
class CommandSession : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 kPort = 9998;

    CommandSession(Unit* unit, const Options& options, QObject* parent = nullptr);
    ~CommandSession() override;

    bool listen(QString* error);
    // Closes every open session (the unit dropping its clients).
    void dropAll();
    // Sends --long-line bytes of text without a line end to every session that takes
    // samples, between two of its lines.
    void sendLongLine();
    int sessionCount() const { return static_cast<int>(clients_.size()); }

  private:
    struct Client {
        QPointer<QTcpSocket> socket;
        QByteArray input;
        QByteArray outbox;
        bool loggedIn = false;
        bool closing = false;
        qint64 sent = 0;
        bool pumpScheduled = false;
    };

    void accept();
    void readLines(Client* client);
    void handleLine(Client* client, const QByteArray& line);
    void forget(QTcpSocket* socket);
    void updateTimer();
    void tick();
    bool wantsSamples(const Client& client) const;
    void queue(Client* client, const QByteArray& bytes);
    void pump(Client* client);
    void close(Client* client, const QString& why);
    Client* find(QTcpSocket* socket);

    Unit* unit_;
    const Options& options_;
    SampleSource source_;
    QTcpServer* server_;
    QTimer* timer_;
    QElapsedTimer clock_;
    qint64 producedAtStart_ = 0;
    bool countReported_ = false;
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace unitsim
