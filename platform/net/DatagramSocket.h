#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <memory>

class QUdpSocket;

namespace platform {

// A UDP socket that sends and receives whole datagrams. Sends go through the loopback guard;
// a failed send reports the Linux error number, so the window can choose its message.
class DatagramSocket : public QObject {
    Q_OBJECT
  public:
    // What a refused destination reports (the guard stands in for the kernel's "permission
    // denied" of a broadcast that is not allowed).
    static constexpr int kRefusedError = 13;  // EACCES

    using QObject::QObject;

    // Binds once; the socket keeps its port until it is destroyed. 0 on success, else the
    // Linux error number.
    virtual int open() = 0;
    // 0 when the whole datagram was handed to the network, else the Linux error number.
    virtual int send(const QByteArray& datagram, const QHostAddress& address, quint16 port) = 0;

  signals:
    void received(const QByteArray& datagram);
};

using DatagramSocketFactory = std::function<std::unique_ptr<DatagramSocket>()>;

// QUdpSocket for receiving; the bind and the send go to the kernel directly so their errno is
// not lost.
class UdpDatagramSocket final : public DatagramSocket {
    Q_OBJECT
  public:
    // Binds to any local IPv4 address and a free port.
    explicit UdpDatagramSocket(QObject* parent = nullptr);
    // Binds to `address` and `port` (an IPv4 address; tests name a port that is taken).
    UdpDatagramSocket(const QHostAddress& address, quint16 port, QObject* parent = nullptr);
    ~UdpDatagramSocket() override;

    int open() override;
    int send(const QByteArray& datagram, const QHostAddress& address, quint16 port) override;

  private:
    void readPending();

    QUdpSocket* socket_;
    QHostAddress bindAddress_;
    quint16 bindPort_;
};

}  // namespace platform
