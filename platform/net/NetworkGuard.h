#pragma once

#include <QHostAddress>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/Status.h"

class QTcpSocket;
class QUdpSocket;

namespace platform {

// Loopback-only guard for tests, the demo and benchmarks: once on, every TCP, UDP or HTTP
// destination outside 127.0.0.0/8 is refused before anything is sent.
// onViolation (optional) hears each refusal, so a test can fail at once.
void setLoopbackOnly(bool on, std::function<void(const QString&)> onViolation = {});
bool loopbackOnly();

Status checkDestination(const QHostAddress& address);
Status checkDestination(const QString& host);
Status checkUrl(const QUrl& url);

// The network adapters' entry points: they check the destination first.
Status connectGuarded(QTcpSocket& socket, const QString& host, quint16 port);
Status sendDatagramGuarded(QUdpSocket& socket, const QByteArray& datagram,
                           const QHostAddress& address, quint16 port);

}  // namespace platform
