#pragma once

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <optional>

#include "tools/unitsim/HttpMessage.h"

class QTcpServer;
class QTcpSocket;

namespace unitsim {

// A minimal HTTP/1.1 server: one request per connection, answered and closed.
class HttpServer : public QObject {
    Q_OBJECT
  public:
    // No response (nullopt) leaves the client waiting forever, as a hung unit would.
    using Handler = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    HttpServer(Handler handler, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString* error);

  private:
    void accept();
    void read(QTcpSocket* socket);

    Handler handler_;
    QTcpServer* server_;
};

}  // namespace unitsim
