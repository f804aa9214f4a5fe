/*
 * Talks to a simulated unit's control port on localhost: a free-port probe, a one-line command
 * with a bounded wait for its reply, and a stop that then waits for the stream to go quiet.
 */
#include "tests/support/UnitSimControl.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace testsupport {

quint16 freeLoopbackPort() {
    QTcpServer probe;
    // Port 0 lets the system choose, and the probe closes on return, releasing the port for the
    // simulator to take.
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

QByteArray askUnit(quint16 port, const QString& command) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000)) return "control port did not answer";
    socket.write(command.toLatin1() + '\n');
    QByteArray reply;
    QDeadlineTimer deadline(5000);
    // A silent unit returns after 5 s with whatever partial text came.
    while (!reply.endsWith("ok\n") && !reply.startsWith("error") && !deadline.hasExpired()) {
        socket.waitForReadyRead(50);
        reply += socket.readAll();
    }
    return reply;
}

quint64 holdUnit(quint16 port, const QString& address, const std::function<quint64()>& received) {
    const QByteArray reply = askUnit(port, "stop " + address);
    if (reply != "ok\n") {
        ADD_FAILURE() << "the unit did not stop: " << reply.toStdString();
        return 0;
    }
    // Lines already on their way still come; a quiet spell means the stream has stopped.
    quint64 count = received();
    for (;;) {
        QTest::qWait(250);
        if (received() == count) return count;
        count = received();
    }
}

}  // namespace testsupport
