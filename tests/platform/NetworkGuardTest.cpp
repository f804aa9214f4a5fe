/*
 * Tests the loopback-only guard. It checks which destinations and URLs are allowed, that the
 * guarded TCP connect and datagram send refuse without connecting, and that switching the guard
 * off allows anything. Each test starts with a handler that counts refusals, so the expected
 * number of refusals can be asserted; TearDown switches the guard back on with a handler that
 * fails the test.
 */
#include "platform/net/NetworkGuard.h"

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <QUdpSocket>

namespace {

// The test main switched the guard on with a handler that fails the test; these tests count
// the refusals themselves and put the main's handler back afterwards.
class NetworkGuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::setLoopbackOnly(true, [this](const QString&) { ++refusals; });
    }
    void TearDown() override {
        platform::setLoopbackOnly(
            true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    }
    // Incremented once for each refusal that the guard reports through the handler installed in
    // SetUp.
    int refusals = 0;
};

TEST_F(NetworkGuardTest, RefusesEverythingOutsideLoopback) {
    struct Case {
        const char* destination;
        bool allowed;
    };
    // Five refused and three allowed; together with the refused URL below, this makes the six
    // refusals counted at the end.
    const Case cases[] = {
        {"192.168.251.1", false},
        {"255.255.255.255", false},
        {"10.0.0.1", false},
        {"unit.example", false},
        {"::1", false},
        {"127.0.0.5", true},
        {"127.255.255.255", true},
        {"localhost", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::checkDestination(QString::fromLatin1(c.destination)).ok(), c.allowed)
            << c.destination;
    }
    EXPECT_FALSE(platform::checkUrl(QUrl("http://192.168.251.1/index.htm")).ok());
    EXPECT_TRUE(platform::checkUrl(QUrl("http://127.0.0.5:18080/index.htm")).ok());
    // Allowed destinations must not call the handler, so the count equals the refused cases
    // exactly.
    EXPECT_EQ(refusals, 6);
}

TEST_F(NetworkGuardTest, AdaptersSendNothingToRefusedDestinations) {
    QTcpSocket tcp;
    const platform::Status connect = platform::connectGuarded(tcp, "192.168.251.1", 9998);
    EXPECT_FALSE(connect.ok());
    EXPECT_TRUE(connect.error().contains("192.168.251.1"));
    EXPECT_EQ(tcp.state(), QAbstractSocket::UnconnectedState);

    QUdpSocket udp;
    EXPECT_FALSE(
        platform::sendDatagramGuarded(udp, QByteArray(14, '\0'), QHostAddress::Broadcast, 30719)
            .ok());
    // One refusal for the TCP connect and one for the broadcast datagram.
    EXPECT_EQ(refusals, 2);
}

TEST_F(NetworkGuardTest, OffAllowsAnyDestination) {
    // No handler is given here; TearDown switches the guard back on afterwards.
    platform::setLoopbackOnly(false);
    EXPECT_TRUE(platform::checkDestination(QStringLiteral("192.168.251.1")).ok());
    EXPECT_FALSE(platform::loopbackOnly());
}

}  // namespace
