/*
 * Picks the datagram destination from the settings file, sorts send errors into message kinds, and
 * owns the two sockets of a search. Requests go out on the search socket, which is the only socket
 * whose received datagrams are decoded. Only datagrams that decode as answers reach
 * answerReceived. beginSearch fixes the destination for every later send until it is called again.
 */
#include "discovery/SearchTransport.h"

#include <QRegularExpression>
#include <cerrno>

#include "settings/IniFileMdl.h"

namespace discovery {

std::optional<QHostAddress> parseSearchDestination(const QString& value) {
    // The missing-key marker is checked before any parsing. Any other text must be four dotted
    // decimal parts.
    if (value == settings::kIniError) return QHostAddress(QStringLiteral("255.255.255.255"));
    static const QRegularExpression dotted(
        QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = dotted.match(value);
    if (!m.hasMatch()) return std::nullopt;
    quint32 address = 0;
    for (int i = 1; i <= 4; ++i) {
        const int part = m.captured(i).toInt();
        if (part > 255) return std::nullopt;
        address = (address << 8) | static_cast<quint32>(part);
    }
    return QHostAddress(address);
}

std::optional<QHostAddress> searchDestination() {
    return parseSearchDestination(settings::getIniValue(QStringLiteral("SearchBroadcastAddress"),
                                                        QStringLiteral("NETWORK"),
                                                        settings::iniFilePath()));
}

SendFailure classifySendError(int error) {
    if (error == 0) return SendFailure::None;
    // Without a network (no route at all) Linux says "network unreachable".
    if (error == EHOSTUNREACH || error == ENETUNREACH) return SendFailure::NoRoute;
    return SendFailure::Other;
}

SearchTransport::SearchTransport(const platform::DatagramSocketFactory& sockets, QObject* parent)
    : QObject(parent) {
    // An empty factory means a real UDP socket for each of the two.
    auto make = [&sockets]() -> std::unique_ptr<platform::DatagramSocket> {
        if (sockets) return sockets();
        return std::make_unique<platform::UdpDatagramSocket>();
    };
    search_ = make();
    notice_ = make();
    search_->setObjectName(QStringLiteral("Winsock_UDP_CommandCall"));
    notice_->setObjectName(QStringLiteral("Winsock_UDP_CommandResRcpt"));
    connect(search_.get(), &platform::DatagramSocket::received, this, &SearchTransport::receive);
}

SearchTransport::~SearchTransport() = default;

int SearchTransport::open() {
    // The notice socket is opened only after the search socket opened. The first failure is the
    // result.
    if (const int failed = search_->open(); failed != 0) return failed;
    return notice_->open();
}

int SearchTransport::sendRequest(int level) {
    return sendTo(*search_, buildSearchRequest(level));
}

int SearchTransport::sendNotice(const QByteArray& answer) {
    return sendTo(*notice_, buildUnitNotice(answer));
}

void SearchTransport::beginSearch() {
    destination_ = searchDestination();
    searchBegun_ = true;
}

int SearchTransport::sendTo(platform::DatagramSocket& socket, const QByteArray& datagram) {
    const std::optional<QHostAddress> destination =
        searchBegun_ ? destination_ : searchDestination();
    if (!destination) return kBadDestinationError;
    return socket.send(datagram, *destination, kSearchPort);
}

void SearchTransport::receive(const QByteArray& datagram) {
    if (const std::optional<UnitAnswer> answer = decodeAnswer(datagram)) {
        emit answerReceived(*answer, datagram);
    }
}

}  // namespace discovery
