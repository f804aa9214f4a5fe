#include "tests/support/UnitSimControl.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {

quint16 freeLoopbackPort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

QByteArray askUnit(quint16 port, const QString& command) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000)) return "control port did not answer";
    socket.write(command.toLatin1() + '\n');
    QByteArray reply;
    QDeadlineTimer deadline(5000);
    while (!reply.endsWith("ok\n") && !reply.startsWith("error") && !deadline.hasExpired()) {
        socket.waitForReadyRead(50);
        reply += socket.readAll();
    }
    return reply;
}

}  // namespace testsupport
