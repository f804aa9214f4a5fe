#include "platform/net/DatagramSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QNetworkDatagram>
#include <QPointer>
#include <QUdpSocket>
#include <cerrno>

#include "platform/net/NetworkGuard.h"

namespace platform {

namespace {

sockaddr_in ipv4SocketAddress(quint32 address, quint16 port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address);
    return a;
}

}  // namespace

UdpDatagramSocket::UdpDatagramSocket(QObject* parent)
    : UdpDatagramSocket(QHostAddress(QHostAddress::AnyIPv4), 0, parent) {}

UdpDatagramSocket::UdpDatagramSocket(const QHostAddress& address, quint16 port, QObject* parent)
    : DatagramSocket(parent),
      socket_(new QUdpSocket(this)),
      bindAddress_(address),
      bindPort_(port) {
    connect(socket_, &QUdpSocket::readyRead, this, &UdpDatagramSocket::readPending);
}

UdpDatagramSocket::~UdpDatagramSocket() = default;

int UdpDatagramSocket::open() {
    if (socket_->state() == QAbstractSocket::BoundState) return 0;
    bool isV4 = false;
    const quint32 v4 = bindAddress_.toIPv4Address(&isV4);
    if (!isV4) return EAFNOSUPPORT;
    // Bound here, not by QUdpSocket::bind: errno is read straight after the call that failed,
    // before Qt's error handling (or anyone who hears its signal) can change it.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno;
    const sockaddr_in local = ipv4SocketAddress(v4, bindPort_);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const int error = errno;
        ::close(fd);
        return error;
    }
    if (!socket_->setSocketDescriptor(fd, QAbstractSocket::BoundState)) {
        ::close(fd);
        return EBADF;  // Qt would not take the socket over; it names no number of its own
    }
    return 0;
}

int UdpDatagramSocket::send(const QByteArray& datagram, const QHostAddress& address, quint16 port) {
    if (!checkDestination(address).ok()) return kRefusedError;
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4) return EAFNOSUPPORT;
    if (const int failed = open(); failed != 0) return failed;

    const sockaddr_in to = ipv4SocketAddress(v4, port);
    // Qt's writeDatagram folds most errors into one "network error"; the messages need more.
    const int fd = static_cast<int>(socket_->socketDescriptor());
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    const ssize_t sent = ::sendto(fd, datagram.constData(), static_cast<size_t>(datagram.size()), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    if (sent < 0) return errno != 0 ? errno : EIO;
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
