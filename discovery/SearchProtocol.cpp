/*
 * Builds the fixed-layout search datagrams and decodes a unit's answer into display strings. The
 * notice is cut straight from the raw answer bytes, so it repeats the unit's own address and
 * hardware address.
 */
#include "discovery/SearchProtocol.h"

#include <QStringList>

#include "platform/Cp932.h"

namespace discovery {
namespace {

// Unsigned, so bytes from 0x80 up print as 128..255. There is no bounds check: callers stay inside
// the size already checked.
quint8 byteAt(const QByteArray& d, int i) {
    return static_cast<quint8>(d[i]);
}

QString hexPair(quint8 b) {
    return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

// Six header bytes, the level as one byte, three letters and four bytes make 14 bytes. The level
// is not checked, and only its low byte is sent.
QByteArray buildSearchRequest(int level) {
    QByteArray request = QByteArray::fromHex("003E01FFFFFF");
    request += static_cast<char>(level);
    request += "QTW";
    request += QByteArray::fromHex("FFFFFFFF");
    return request;
}

std::optional<UnitAnswer> decodeAnswer(const QByteArray& d) {
    if (d.size() != kAnswerSize) return std::nullopt;
    // A request (byte 3 = 0xFF), our own broadcast coming back, fails here too.
    if (!d.startsWith(QByteArray::fromHex("003E0100"))) return std::nullopt;
    // Layout after the checked header: bytes 6-9 address, 10 subnet, 11-16 hardware address, 17-20
    // product code, 21-22 version, 23-39 name.
    UnitAnswer a;
    a.ipAddr = QStringLiteral("%1.%2.%3.%4")
                   .arg(byteAt(d, 6))
                   .arg(byteAt(d, 7))
                   .arg(byteAt(d, 8))
                   .arg(byteAt(d, 9));
    a.subNetMask = QString::number(byteAt(d, 10));
    QStringList mac;
    for (int i = 11; i < 17; ++i) mac << hexPair(byteAt(d, i));
    a.macAddr = mac.join(u':');
    for (int i = 17; i < 21; ++i) a.productCode += hexPair(byteAt(d, i));
    // The major byte is decimal and the minor byte a hex pair, so bytes 1 and 0x05 give "1.05".
    a.version = QString::number(byteAt(d, 21)) + u'.' + hexPair(byteAt(d, 22));
    a.unitName = d.mid(23, kUnitNameSize);
    return a;
}

// A six-byte header, then bytes 6-9 and 11-16 of the answer: 16 bytes for a 40-byte answer.
QByteArray buildUnitNotice(const QByteArray& answer) {
    QByteArray notice = QByteArray::fromHex("003E02FFFFFF");
    notice += answer.mid(6, 4);
    notice += answer.mid(11, 6);
    return notice;
}

QString unitNameText(const QByteArray& nameBytes) {
    const qsizetype end = nameBytes.indexOf('\0');
    QString text = platform::fromCp932(end < 0 ? nameBytes : nameBytes.left(end));
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
    }
    return text;
}

QString UnitAnswer::unitNameText() const {
    return discovery::unitNameText(unitName);
}

}  // namespace discovery
