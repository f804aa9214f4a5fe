/*
 * Sends UDP datagrams over IPv4 through a Qt socket bound lazily to any port, calling sendto
 * directly so callers get the precise errno, and forwards each received datagram through the
 * received signal.
 */
#include "platform/DatagramSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <cerrno>

#include "platform/NetworkGuard.h"

namespace platform {

UdpDatagramSocket::UdpDatagramSocket(QObject* parent)
    : DatagramSocket(parent), socket_(new QUdpSocket(this)) {
    connect(socket_, &QUdpSocket::readyRead, this, &UdpDatagramSocket::readPending);
}

UdpDatagramSocket::~UdpDatagramSocket() = default;

int UdpDatagramSocket::open() {
    if (socket_->state() == QAbstractSocket::BoundState) return 0;
    if (socket_->bind(QHostAddress::AnyIPv4, 0)) return 0;
    return errno != 0 ? errno : EADDRNOTAVAIL;
}

int UdpDatagramSocket::send(const QByteArray& datagram, const QHostAddress& address, quint16 port) {
    // The destination is checked before the socket is opened, so a refused send binds nothing.
    if (!checkDestination(address).ok()) return kRefusedError;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4) return EAFNOSUPPORT;
    if (const int failed = open(); failed != 0) return failed;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(v4);
    // Qt's writeDatagram folds most errors into one "network error"; the messages need more.
    const int fd = static_cast<int>(socket_->socketDescriptor());
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const ssize_t sent = ::sendto(fd, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent < 0) return errno != 0 ? errno : EIO;
    // A datagram goes out whole or not at all, so a shorter count is reported as EMSGSIZE.
    return sent == datagram.size() ? 0 : EMSGSIZE;
}

void UdpDatagramSocket::readPending() {
    // A receiver may end the socket's owner (a window closed from a message box).
    QPointer<UdpDatagramSocket> self(this);
    while (self && socket_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket_->receiveDatagram();
        if (!datagram.isValid()) break;
        emit received(datagram.data());
    }
}

}  // namespace platform
