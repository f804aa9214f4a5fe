/*
 * Answers a UDP unit search on the loopback broadcast address with one answer per simulated unit.
 * A single shared listener receives every datagram, and read() sorts each one into an ignored
 * datagram, a logged notice or a search request. Each request gets answer() for every unit, sent
 * from that unit's own sender socket. listen() must succeed first, because read() pairs units_[i]
 * with senders_[i] by index.
 */
#include "tools/unitsim/SearchResponder.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "tools/unitsim/Log.h"
#include "tools/unitsim/PageCharset.h"
#include "tools/unitsim/Unit.h"

namespace unitsim {
namespace {

// Binding to this address lets datagrams sent to the loopback broadcast reach the listener.
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

QByteArray productCode(UnitKind kind) {
    // An analog 4-20 mA model and a counter model, as listed by the search window.
    return kind == UnitKind::Analog ? QByteArray::fromHex("02010014")
                                    : QByteArray::fromHex("02010018");
}

}  // namespace

SearchResponder::SearchResponder(std::vector<Unit*> units, QObject* parent)
    : QObject(parent), units_(std::move(units)), listener_(new QUdpSocket(this)) {
    connect(listener_, &QUdpSocket::readyRead, this, &SearchResponder::read);
}

bool SearchResponder::listen(QString* error) {
    // ShareAddress and ReuseAddressHint let other sockets bind the same address and port, so
    // several listeners can coexist.
    if (!listener_->bind(kLoopbackBroadcast, kPort,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        *error = QString("search socket %1:%2: %3")
                     .arg(kLoopbackBroadcast.toString())
                     .arg(kPort)
                     .arg(listener_->errorString());
        return false;
    }
    for (Unit* unit : units_) {
        auto* sender = new QUdpSocket(this);
        // Port 0 takes any free port; only the source address matters, so the client sees the
        // answer coming from the unit.
        if (!sender->bind(unit->address(), 0)) {
            *error = QString("search answer socket %1: %2")
                         .arg(unit->addressText(), sender->errorString());
            // Stops at the first unit that cannot bind, so senders_ is complete only after a true
            // return.
            return false;
        }
        senders_.push_back(sender);
    }
    return true;
}

bool SearchResponder::isRequest(const QByteArray& d) {
    static const QByteArray head = QByteArray::fromHex("003E01FFFFFF");
    static const QByteArray tail = QByteArray::fromHex("515457FFFFFFFF");
    // 6 head bytes, 1 level byte and 7 tail bytes make the 14; byte 6 is the only variable byte
    // and must be 1 or 2.
    return d.size() == 14 && d.startsWith(head) && (d[6] == 1 || d[6] == 2) && d.endsWith(tail);
}

QByteArray SearchResponder::answer(const Unit& unit) {
    const quint32 ip = unit.address().toIPv4Address();
    QByteArray a = QByteArray::fromHex("003E0100");
    a += QByteArray(2, '\0');
    for (int shift = 24; shift >= 0; shift -= 8) a += static_cast<char>((ip >> shift) & 0xFF);
    a += static_cast<char>(8);  // subnet: prefix length of the loopback network
    // A locally administered hardware address derived from the unit address.
    a += QByteArray::fromHex("02007F");
    // The three fixed bytes are followed by the low three bytes of the address, so each unit on
    // 127.x.y.z gets a distinct value.
    for (int shift = 16; shift >= 0; shift -= 8) a += static_cast<char>((ip >> shift) & 0xFF);
    a += productCode(unit.kind());
    a += QByteArray::fromHex("0105");  // firmware 1.05
    QByteArray name = toCp932(unit.name()).left(17);
    // The name field is always 17 bytes: longer names are cut, shorter ones are padded with zeros.
    // 4+2+4+1+3+3+4+2+17 gives 40 bytes.
    name += QByteArray(17 - name.size(), '\0');
    a += name;
    return a;
}

void SearchResponder::read() {
    while (listener_->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = listener_->receiveDatagram();
        const QByteArray data = datagram.data();
        const QHostAddress from = datagram.senderAddress();
        const QString who = QString("%1:%2").arg(from.toString()).arg(datagram.senderPort());
        // Answers go to loopback senders only.
        if (from.protocol() != QHostAddress::IPv4Protocol || (from.toIPv4Address() >> 24) != 127) {
            say(QString("search ignored datagram from %1").arg(who));
            continue;
        }
        // A 16-byte notice carries an IPv4 address in bytes 6 to 9, most significant first. It is
        // checked before isRequest and is only logged, never answered.
        if (data.size() == 16 && data.startsWith(QByteArray::fromHex("003E02FFFFFF"))) {
            const QHostAddress named((quint32(quint8(data[6])) << 24) |
                                     (quint32(quint8(data[7])) << 16) |
                                     (quint32(quint8(data[8])) << 8) | quint32(quint8(data[9])));
            say(QString("search notice for %1 from %2").arg(named.toString(), who));
            continue;
        }
        if (!isRequest(data)) {
            say(QString("search ignored %1-byte datagram from %2").arg(data.size()).arg(who));
            continue;
        }
        say(QString("search request level %1 from %2").arg(int(data[6])).arg(who));
        for (size_t i = 0; i < units_.size(); ++i) {
            // Replies go to the sender's own port rather than kPort, one datagram per unit.
            senders_[i]->writeDatagram(answer(*units_[i]), from, datagram.senderPort());
            units_[i]->log("search answered");
        }
    }
}

}  // namespace unitsim
