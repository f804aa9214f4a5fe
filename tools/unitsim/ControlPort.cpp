/*
 * Serves a line protocol on localhost. accept() reads each trimmed, non-empty line from a client
 * and writes back what run() returns. run() applies the command to the unit and session pairs
 * given at construction: all of them, or only the one whose address text matches the second word.
 * Each reply ends with "ok" or is a single "error ..." line.
 */
#include "tools/unitsim/ControlPort.h"

#include <QTcpServer>
#include <QTcpSocket>

#include "tools/unitsim/CommandSession.h"
#include "tools/unitsim/Log.h"
#include "tools/unitsim/Unit.h"

namespace unitsim {

ControlPort::ControlPort(std::vector<Target> targets, QObject* parent)
    : QObject(parent), targets_(std::move(targets)), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &ControlPort::accept);
}

bool ControlPort::listen(quint16 port, QString* error) {
    // Listens on the IPv4 loopback only, whatever addresses the units themselves use.
    if (server_->listen(QHostAddress::LocalHost, port)) return true;
    *error = QString("control port 127.0.0.1:%1: %2").arg(port).arg(server_->errorString());
    return false;
}

void ControlPort::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine().trimmed();
                // A partial line stays in the socket until its newline arrives.
                if (!line.isEmpty()) socket->write(run(line));
            }
        });
    }
}

QByteArray ControlPort::run(const QByteArray& line) {
    const QList<QByteArray> words = line.split(' ');
    const QByteArray command = words.first();
    const QString address = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
    say("control " + QString::fromLatin1(line));
    // quit ignores any address and never looks at the targets.
    if (command == "quit") {
        emit quitRequested();
        return "ok\n";
    }

    std::vector<Target> chosen;
    for (const auto& t : targets_)
        if (address.isEmpty() || t.first->addressText() == address) chosen.push_back(t);
    // An unmatched address is reported before the command word is checked.
    if (chosen.empty()) return "error no such unit\n";

    QByteArray reply;
    for (const auto& [unit, session] : chosen) {
        const bool analog = unit->kind() == UnitKind::Analog;
        // start and stop switch the Command task plus a second task: Adc on an analog unit, Stream
        // on a counter unit.
        const Task second = analog ? Task::Adc : Task::Stream;
        if (command == "drop") {
            session->dropAll();
        } else if (command == "start" || command == "stop") {
            unit->setRunning(Task::Command, command == "start");
            unit->setRunning(second, command == "start");
        } else if (command == "long-line") {
            session->sendLongLine();
        } else if (command == "state") {
            reply += QString("%1 %2 command=%3 %4=%5 sessions=%6\n")
                         .arg(unit->addressText(), analog ? "analog" : "counter")
                         .arg(unit->running(Task::Command) ? 1 : 0)
                         .arg(Unit::taskName(second))
                         .arg(unit->running(second) ? 1 : 0)
                         .arg(session->sessionCount())
                         .toLatin1();
        } else {
            // An unknown word returns at the first chosen unit, before anything has changed on any
            // unit.
            return "error unknown command\n";
        }
    }
    return reply + "ok\n";
}

}  // namespace unitsim
