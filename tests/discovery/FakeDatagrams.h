#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <memory>

#include "platform/net/DatagramSocket.h"

namespace discoverytest {

// A socket that sends nowhere: it notes each send and answers with the error it is told.
class FakeDatagramSocket final : public platform::DatagramSocket {
  public:
    struct Sent {
        QByteArray datagram;
        QHostAddress address;
        quint16 port = 0;
    };

    int open() override {
        ++opens;
        return 0;
    }
    int send(const QByteArray& datagram, const QHostAddress& address, quint16 port) override {
        sent.append({datagram, address, port});
        return sendError;
    }
    void deliver(const QByteArray& datagram) { emit received(datagram); }

    int opens = 0;
    int sendError = 0;
    QList<Sent> sent;
};

// Hands out fake sockets and keeps an eye on them: the first is the search socket, the second
// the notice socket of the transport that asked.
struct FakeNetwork {
    platform::DatagramSocketFactory factory() {
        return [this] {
            auto socket = std::make_unique<FakeDatagramSocket>();
            sockets.append(socket.get());
            return socket;
        };
    }
    FakeDatagramSocket* search() const { return sockets.value(sockets.size() - 2); }
    FakeDatagramSocket* notice() const { return sockets.value(sockets.size() - 1); }
    int created() const { return static_cast<int>(sockets.size()); }

    QList<QPointer<FakeDatagramSocket>> sockets;
};

// A 40-byte unit answer: address, MAC, product code, version and up to 17 name bytes.
inline QByteArray unitAnswer(const char* address, const QByteArray& name,
                             const char* productHex = "02010014",
                             const char* macHex = "0200C0A80102", quint8 major = 1,
                             quint8 minor = 0x05) {
    QByteArray a = QByteArray::fromHex("003E0100") + QByteArray(2, '\0');
    const quint32 ip = QHostAddress(QString::fromLatin1(address)).toIPv4Address();
    for (int shift = 24; shift >= 0; shift -= 8) a += static_cast<char>((ip >> shift) & 0xFF);
    a += static_cast<char>(24);
    a += QByteArray::fromHex(macHex);
    a += QByteArray::fromHex(productHex);
    a += static_cast<char>(major);
    a += static_cast<char>(minor);
    a += name.left(17) + QByteArray(17 - qMin<qsizetype>(17, name.size()), '\0');
    return a;
}

}  // namespace discoverytest
