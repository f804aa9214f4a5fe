#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <optional>

namespace discovery {

// The unit search datagrams. Requests and notices go to the "NETWORK"/"SearchBroadcastAddress"
// destination, port 30719; answers come back to the socket that sent the request.
inline constexpr quint16 kSearchPort = 30719;
inline constexpr int kAnswerSize = 40;
inline constexpr int kUnitNameSize = 17;

// The 14-byte request of search level 1 or 2.
QByteArray buildSearchRequest(int level);

// One unit's answer, decoded. The name bytes are kept as they came; unitNameText() is what a
// list shows.
struct UnitAnswer {
    QString ipAddr;       // "192.168.251.1"
    QString subNetMask;   // the subnet byte in decimal
    QString macAddr;      // "00:11:22:AA:BB:CC"
    QString productCode;  // "02010014"
    QString version;      // "1.05"
    QByteArray unitName;  // 17 bytes, zeros included

    QString unitNameText() const;
};

// A 40-byte datagram with a unit answer's header, decoded; anything else is no answer.
std::optional<UnitAnswer> decodeAnswer(const QByteArray& datagram);

// The 16-byte notice that acknowledges an answer (its address and hardware address).
QByteArray buildUnitNotice(const QByteArray& answer);

// The name as text: CP932 up to the first zero byte; control characters become U+FFFD so a
// name can never break a line or a cell.
QString unitNameText(const QByteArray& nameBytes);

}  // namespace discovery

Q_DECLARE_METATYPE(discovery::UnitAnswer)
