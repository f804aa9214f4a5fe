/*
 * Tests the transport that sends unit-search requests and answer notices over UDP, the parsing of
 * its configured destination, the mapping of send errors, and the real UDP socket beneath it.
 * Transport tests build a SearchTransport over a FakeNetwork factory, so each datagram is only
 * recorded on a fake socket that the test then inspects or feeds with datagrams. The destination
 * is written to the ini file under NETWORK/SearchBroadcastAddress before the transport is made.
 * The UdpDatagramSocket tests stay on the local host and use a plain QUdpSocket to hold a port or
 * to send.
 */
#include "discovery/SearchTransport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QUdpSocket>
#include <cerrno>

#include "platform/net/NetworkGuard.h"
#include "settings/IniFileMdl.h"
#include "tests/discovery/FakeDatagrams.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempFolders.h"

namespace {

using discovery::SearchTransport;
using discoverytest::FakeNetwork;
using discoverytest::unitAnswer;

// std::nullopt leaves the key missing, which AMissingKeyMeansTheGlobalBroadcast needs; any written
// string is a value the parser must accept or refuse.
void setDestination(const std::optional<QString>& value) {
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", value,
                                        settings::iniFilePath());
}

TEST(SearchDestination, OnlyAMissingKeyMeansTheDefault) {
    struct Case {
        const char* value;
        const char* address;  // null: unusable
    };
    const Case cases[] = {
        {"ERROR", "255.255.255.255"},  // how a missing key reads
        {"127.255.255.255", "127.255.255.255"},
        {"192.168.1.255", "192.168.1.255"},
        {"", nullptr},
        {"127.255.255", nullptr},
        {"127.255.255.256", nullptr},
        {"localhost", nullptr},
        {"127.0.0.1:30719", nullptr},
        {"::1", nullptr},
    };
    for (const Case& c : cases) {
        const auto parsed = discovery::parseSearchDestination(QString::fromLatin1(c.value));
        if (!c.address) {
            EXPECT_FALSE(parsed) << c.value;
        } else {
            ASSERT_TRUE(parsed) << c.value;
            EXPECT_EQ(parsed->toString(), QString::fromLatin1(c.address)) << c.value;
        }
    }
}

TEST(SearchDestination, LinuxErrorsChooseTheMessage) {
    using discovery::SendFailure;
    // Zero is success; only the two unreachable errors become NoRoute, and every other code in the
    // list, the transport's own bad-destination code included, falls into Other.
    EXPECT_EQ(discovery::classifySendError(0), SendFailure::None);
    EXPECT_EQ(discovery::classifySendError(EHOSTUNREACH), SendFailure::NoRoute);
    EXPECT_EQ(discovery::classifySendError(ENETUNREACH), SendFailure::NoRoute);
    for (int other : {EACCES, EMSGSIZE, ENOBUFS, discovery::kBadDestinationError}) {
        EXPECT_EQ(discovery::classifySendError(other), SendFailure::Other) << other;
    }
}

class SearchTransportTest : public ::testing::Test {
  protected:
    testsupport::TempFolders folders;
    FakeNetwork network;
};

TEST_F(SearchTransportTest, RequestsAndNoticesGoToTheConfiguredDestination) {
    setDestination(QStringLiteral("127.255.255.255"));
    SearchTransport transport(network.factory());
    // The constructor makes both sockets, search and notice, before anything is sent, so created()
    // is already 2.
    ASSERT_EQ(network.created(), 2);
    // 0 means sent; the level passed here is what buildSearchRequest encodes, as the datagram
    // comparison below checks.
    EXPECT_EQ(transport.sendRequest(2), 0);
    const QByteArray answer = unitAnswer("127.0.0.2", "A");
    EXPECT_EQ(transport.sendNotice(answer), 0);

    ASSERT_EQ(network.search()->sent.size(), 1);
    ASSERT_EQ(network.notice()->sent.size(), 1);
    // Requests and notices share one destination and one port.
    for (const auto* socket : {network.search(), network.notice()}) {
        EXPECT_EQ(socket->sent[0].address.toString(), "127.255.255.255");
        EXPECT_EQ(socket->sent[0].port, 30719);
    }
    EXPECT_EQ(network.search()->sent[0].datagram, discovery::buildSearchRequest(2));
    EXPECT_EQ(network.notice()->sent[0].datagram, discovery::buildUnitNotice(answer));
}

TEST_F(SearchTransportTest, AMissingKeyMeansTheGlobalBroadcast) {
    setDestination(std::nullopt);
    SearchTransport transport(network.factory());
    EXPECT_EQ(transport.sendRequest(1), 0);
    ASSERT_EQ(network.search()->sent.size(), 1);
    EXPECT_EQ(network.search()->sent[0].address.toString(), "255.255.255.255")
        << "handed to the fake socket only; nothing left this process";
}

TEST_F(SearchTransportTest, AnUnusableValueIsAnErrorNotAFallBack) {
    setDestination(QStringLiteral("broadcast"));
    SearchTransport transport(network.factory());
    // No fallback: both calls return the bad-destination code and neither fake socket records a
    // datagram.
    EXPECT_EQ(transport.sendRequest(1), discovery::kBadDestinationError);
    EXPECT_EQ(transport.sendNotice(unitAnswer("127.0.0.2", "A")), discovery::kBadDestinationError);
    EXPECT_TRUE(network.search()->sent.isEmpty());
    EXPECT_TRUE(network.notice()->sent.isEmpty());
}

TEST_F(SearchTransportTest, PassesOnValidAnswersOnlyFromTheSearchSocket) {
    setDestination(QStringLiteral("127.255.255.255"));
    SearchTransport transport(network.factory());
    QSignalSpy answers(&transport, &SearchTransport::answerReceived);
    EXPECT_EQ(transport.open(), 0);
    EXPECT_EQ(transport.sendRequest(1), 0);
    (void)transport.sendRequest(1);  // a second request: the socket stays the same
    // The count stays 2, so repeated requests and open() reuse the sockets made in the
    // constructor.
    EXPECT_EQ(network.created(), 2);
    // Of these four datagrams only the first is passed on: the second is cut to 39 bytes, the
    // third is a request rather than an answer, and the fourth arrives on the notice socket.
    network.search()->deliver(unitAnswer("127.0.0.2", "A"));
    network.search()->deliver(unitAnswer("127.0.0.3", "B").left(39));
    network.search()->deliver(discovery::buildSearchRequest(1));
    network.notice()->deliver(unitAnswer("127.0.0.4", "C"));
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0][0].value<discovery::UnitAnswer>().ipAddr, "127.0.0.2");
}

TEST(UdpDatagramSocket, RefusesADestinationOutsideLoopbackBeforeSending) {
    int refusals = 0;
    // The callback counts refusals; the send must fail with kRefusedError before any datagram
    // leaves.
    platform::setLoopbackOnly(true, [&refusals](const QString&) { ++refusals; });
    platform::UdpDatagramSocket socket;
    EXPECT_EQ(socket.send("x", QHostAddress(QStringLiteral("255.255.255.255")), 30719),
              platform::DatagramSocket::kRefusedError);
    // Puts back a handler that fails the test on any later refusal, so the counting lambda, which
    // refers to a local, is not called once this test has ended.
    platform::setLoopbackOnly(
        true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    EXPECT_EQ(refusals, 1);
}

// A port another socket holds on 127.0.0.1: the bind's own error, whatever ran after it.
TEST(UdpDatagramSocket, AFailedBindReportsItsOwnError) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    // Targets the port holder already owns, so binding fails with EADDRINUSE.
    platform::UdpDatagramSocket socket(QHostAddress::LocalHost, holder.localPort());
    // Whoever hears of the failure may change errno, here to "no route to host".
    for (QUdpSocket* inner : socket.findChildren<QUdpSocket*>()) {
        // Each inner socket's error handler overwrites errno; the expected results show the code
        // is taken from the bind itself, not read after the handlers ran.
        QObject::connect(inner, &QAbstractSocket::errorOccurred, [] { errno = EHOSTUNREACH; });
    }
    EXPECT_EQ(socket.open(), EADDRINUSE);
    EXPECT_EQ(socket.send("x", QHostAddress::LocalHost, holder.localPort()), EADDRINUSE)
        << "a send binds first";
    EXPECT_FALSE(holder.hasPendingDatagrams());
}

TEST(UdpDatagramSocket, ReceivesOnThePortItBound) {
    QUdpSocket probe;
    // Binding to port 0 lets the system choose a free port; closing the probe frees it again for
    // the socket under test.
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();  // the port is free again for the socket under test
    platform::UdpDatagramSocket socket(QHostAddress::LocalHost, port);
    QSignalSpy received(&socket, &platform::DatagramSocket::received);
    ASSERT_EQ(socket.open(), 0);
    QUdpSocket sender;
    ASSERT_EQ(sender.writeDatagram("answer", QHostAddress::LocalHost, port), 6);
    // Waits up to 2 s for the received signal, whose first argument carries the datagram's bytes.
    ASSERT_TRUE(received.wait(2000));
    EXPECT_EQ(received[0][0].toByteArray(), "answer");
}

}  // namespace
