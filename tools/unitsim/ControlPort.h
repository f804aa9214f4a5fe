#pragma once

#include <QObject>
#include <utility>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace unitsim {

class CommandSession;
class Unit;

// Line commands on 127.0.0.1 for tests that steer the units from outside:
// "drop [ADDR]", "start [ADDR]", "stop [ADDR]", "state [ADDR]", "quit".
class ControlPort : public QObject {
    Q_OBJECT
  public:
    using Target = std::pair<Unit*, CommandSession*>;

    ControlPort(std::vector<Target> targets, QObject* parent = nullptr);
    bool listen(quint16 port, QString* error);

  signals:
    void quitRequested();

  private:
    void accept();
    QByteArray run(const QByteArray& line);

    std::vector<Target> targets_;
    QTcpServer* server_;
};

}  // namespace unitsim
