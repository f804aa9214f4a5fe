#pragma once

#include <QByteArray>
#include <QObject>
#include <vector>

class QUdpSocket;

namespace unitsim {

class Unit;

// Answers the unit search: one 40-byte answer per simulated unit to every valid request.
class SearchResponder : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 kPort = 30719;

    SearchResponder(std::vector<Unit*> units, QObject* parent = nullptr);
    bool listen(QString* error);

    static bool isRequest(const QByteArray& datagram);
    static QByteArray answer(const Unit& unit);

  private:
    void read();

    std::vector<Unit*> units_;
    QUdpSocket* listener_;
    std::vector<QUdpSocket*> senders_;  // one per unit, so answers come from its address
};

}  // namespace unitsim
