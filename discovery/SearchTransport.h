#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <memory>
#include <optional>

#include "discovery/SearchProtocol.h"
#include "platform/net/DatagramSocket.h"

namespace discovery {

// Where requests and notices go: "NETWORK"/"SearchBroadcastAddress". A missing key (read as
// "ERROR") means "255.255.255.255"; a value that is not a dotted IPv4 address is nullopt and
// every send fails with kBadDestinationError.
std::optional<QHostAddress> searchDestination();
std::optional<QHostAddress> parseSearchDestination(const QString& value);

// Send errors are Linux error numbers; this one marks an unusable destination setting.
inline constexpr int kBadDestinationError = 89;  // EDESTADDRREQ

// Which message a failed send gets: no route (host or network unreachable) or any other.
enum class SendFailure { None, NoRoute, Other };
SendFailure classifySendError(int error);

// The two sockets of the search: the search socket sends the requests and hears every answer
// for as long as it lives (answers to an earlier request that arrive late are still taken);
// the notice socket only sends the per-unit notices.
class SearchTransport : public QObject {
    Q_OBJECT
  public:
    // Without a factory the sockets are real UDP sockets.
    explicit SearchTransport(const platform::DatagramSocketFactory& sockets = {},
                             QObject* parent = nullptr);
    ~SearchTransport() override;

    // Binds both sockets once. 0 on success, else the Linux error number.
    int open();
    // Reads the destination for the search that starts; its requests and notices all go there,
    // so a flood of answers never reads the settings file once per answer.
    void beginSearch();
    // 0 on success, else the Linux error number (kBadDestinationError for a bad setting). To
    // the destination of the search begun last (before any, the setting as it is now).
    int sendRequest(int level);
    int sendNotice(const QByteArray& answer);

  signals:
    // A valid unit answer; `datagram` is the 40 bytes as received.
    void answerReceived(const discovery::UnitAnswer& answer, const QByteArray& datagram);

  private:
    int sendTo(platform::DatagramSocket& socket, const QByteArray& datagram);
    void receive(const QByteArray& datagram);

    std::unique_ptr<platform::DatagramSocket> search_;  // Winsock_UDP_CommandCall
    std::unique_ptr<platform::DatagramSocket> notice_;  // Winsock_UDP_CommandResRcpt
    bool searchBegun_ = false;
    std::optional<QHostAddress> destination_;  // of the search begun last; nullopt: unusable
};

}  // namespace discovery
