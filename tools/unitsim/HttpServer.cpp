/*
 * Answers one HTTP request per TCP connection. read() collects bytes in a dynamic property on the
 * socket until parseRequest() has a full request or rejects it. It then writes the handler's
 * response, or a 400 for a bad request, and marks the socket done. Sockets delete themselves once
 * disconnected.
 */
#include "tools/unitsim/HttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace unitsim {
namespace {
// Names of dynamic properties kept on each socket: the bytes received so far, and whether its
// request has been answered.
constexpr const char* kBuffer = "unitsimBuffer";
constexpr const char* kDone = "unitsimDone";
}  // namespace

HttpServer::HttpServer(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &HttpServer::accept);
}

bool HttpServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (server_->listen(address, port)) return true;
    *error = server_->errorString();
    return false;
}

void HttpServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpServer::read(QTcpSocket* socket) {
    if (socket->property(kDone).toBool()) {
        // Reading still empties the socket, so a connection kept open does not pile up unread
        // data.
        socket->readAll();  // one request per connection; later bytes are dropped
        return;
    }
    QByteArray buffer = socket->property(kBuffer).toByteArray() + socket->readAll();
    HttpRequest request;
    qsizetype consumed = 0;
    std::optional<HttpResponse> response;
    switch (parseRequest(buffer, &request, &consumed)) {
        case ParseStatus::Incomplete:
            // Partial data is stored back on the socket, and the next read parses again from the
            // first byte.
            socket->setProperty(kBuffer, buffer);
            return;
        case ParseStatus::Bad:
            response =
                HttpResponse{400, {{"Content-Type", "text/plain"}}, "bad request\n", {}, false};
            break;
        case ParseStatus::Complete:
            response = handler_(request);
            break;
    }
    // Anything after the parsed request in this read is discarded along with the buffer.
    socket->setProperty(kDone, true);
    socket->setProperty(kBuffer, QByteArray());
    // A handler returning nullopt leaves the connection open with nothing sent.
    if (!response) return;
    // raw bytes replace the serialized response entirely.
    socket->write(response->raw ? *response->raw : response->serialize());
    if (!response->keepOpen) socket->disconnectFromHost();
}

}  // namespace unitsim
