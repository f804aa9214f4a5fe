#include "platform/net/NetworkGuard.h"

#include <QTcpSocket>
#include <QUdpSocket>

namespace platform {
namespace {

// Shared by every check in the process; setLoopbackOnly replaces both fields together.
struct Guard {
    bool on = false;
    std::function<void(const QString&)> onViolation;
};

Guard& guard() {
    static Guard g;
    return g;
}

Status refuse(const QString& destination) {
    const QString message =
        QStringLiteral("network guard: destination \"%1\" is outside 127.0.0.0/8 and was refused")
            .arg(destination);
    if (guard().onViolation) guard().onViolation(message);
    return Status::failure(message);
}

}  // namespace

void setLoopbackOnly(bool on, std::function<void(const QString&)> onViolation) {
    guard().on = on;
    guard().onViolation = std::move(onViolation);
}

bool loopbackOnly() {
    return guard().on;
}

Status checkDestination(const QHostAddress& address) {
    if (!guard().on) return Status::success();
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4 && (v4 >> 24) == 127) return Status::success();
    return refuse(address.toString());
}

Status checkDestination(const QString& host) {
    if (!guard().on) return Status::success();
    QHostAddress address;
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) {
        address = QHostAddress::LocalHost;
    } else if (!address.setAddress(host)) {
        return refuse(host);  // names are never resolved while guarded
    }
    return address.isNull() ? refuse(host) : checkDestination(address);
}

Status checkUrl(const QUrl& url) {
    return checkDestination(url.host());
}

Status connectGuarded(QTcpSocket& socket, const QString& host, quint16 port) {
    Status s = checkDestination(host);
    if (!s.ok()) return s;
    socket.connectToHost(host, port);
    return Status::success();
}

Status sendDatagramGuarded(QUdpSocket& socket, const QByteArray& datagram,
                           const QHostAddress& address, quint16 port) {
    Status s = checkDestination(address);
    if (!s.ok()) return s;
    // writeDatagram returns -1 on error, so both an error and a short write give Qt's error text.
    if (socket.writeDatagram(datagram, address, port) != datagram.size()) {
        return Status::failure(socket.errorString());
    }
    return Status::success();
}

}  // namespace platform
