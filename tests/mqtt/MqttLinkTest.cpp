/*
 * Runs MqttLink against a real broker that each test starts, and checks through separate
 * subscriber clients what reaches that broker: the data payloads and their order, the online and
 * offline status messages, and which status stays retained. Each test starts the broker, then
 * connects its subscribers, then starts the link, so the subscribers' sessions exist before
 * anything is published. The link is then ended by finish and waitFinished, by a plain reset, or
 * by killing a separate client process. The helpers build options for the loopback broker, start a
 * link while recording any start error, poll for a link state, and read the retained status
 * through a fresh client.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <set>

#include "mqtt/MqttLink.h"
#include "tests/support/MosquittoBroker.h"
#include "tests/support/MqttSubscriber.h"

namespace {

using mqtt::BrokerState;
using mqtt::LinkOptions;
using mqtt::MqttLink;
using testsupport::MosquittoBroker;
using testsupport::MqttSubscriber;
using namespace std::chrono_literals;

// Upper limit in milliseconds for each qWaitFor and process wait here; a wait that runs out
// returns false, so the assertion fails instead of the test hanging.
constexpr int kTimeoutMs = 30000;
const QByteArray kStatusTopic = "korvex/test/status";
// With the multi-level wildcard, one subscriber receives the plain data topic and also data/0,
// data/1 and data/2.
const QByteArray kDataFilter = "korvex/test/data/#";

// The queue bound keeps the link's own default unless a test narrows it, as the bound test does
// with 50.
LinkOptions optionsFor(quint16 port, int queueBound = LinkOptions::kDefaultQueueBound) {
    LinkOptions options;
    options.broker.host = QStringLiteral("127.0.0.1");
    options.broker.port = port;
    options.clientId = QStringLiteral("korvex-link-under-test");
    options.statusTopic = kStatusTopic;
    options.queueBound = queueBound;
    return options;
}

// A failed start is only a non-fatal expectation carrying the error text, and the link is still
// returned, so the test goes on and fails at its next assertion.
std::unique_ptr<MqttLink> startedLink(const LinkOptions& options) {
    auto link = std::make_unique<MqttLink>(options);
    QString error;
    EXPECT_TRUE(link->start(&error)) << error.toStdString();
    return link;
}

// qWaitFor keeps processing events while it polls, and it returns false once kTimeoutMs passes
// without the state matching.
bool waitForState(const MqttLink& link, BrokerState state) {
    return QTest::qWaitFor([&] { return link.state() == state; }, kTimeoutMs);
}

QByteArray numbered(int n) {
    return QByteArray::number(n);
}

// What a subscriber that connects now is handed as the retained status.
QByteArray retainedStatus(quint16 port) {
    // A new session each time: a kept one would hand over what it queued since.
    static int readers = 0;
    MqttSubscriber late(QStringLiteral("late-status-reader-%1").arg(++readers), kStatusTopic);
    // A connection error is returned as the result, so the caller's comparison fails and shows the
    // error text.
    if (const QString error = late.connect(port); !error.isEmpty()) return error.toUtf8();
    // A client that subscribes late is handed only a retained message, so if nothing arrives
    // within the wait, nothing is retained.
    if (!late.waitForCount(1)) return "(nothing retained)";
    const testsupport::ReceivedMessage m = late.messages().front();
    // A live publish that arrives instead of a retained one is prefixed, so it cannot pass for the
    // retained status.
    return m.retained ? m.payload : "(not retained) " + m.payload;
}

TEST(MqttLink, MessagesArriveInOrderBetweenOnlineAndOffline) {
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber data(QStringLiteral("data-reader"), kDataFilter);
    ASSERT_EQ(data.connect(broker.port()), QString());
    MqttSubscriber status(QStringLiteral("status-reader"), kStatusTopic);
    ASSERT_EQ(status.connect(broker.port()), QString());

    auto link = startedLink(optionsFor(broker.port()));
    // The spy is created after start, and the test expects its first recorded change to be
    // Connected.
    QSignalSpy states(link.get(), &MqttLink::stateChanged);
    ASSERT_TRUE(status.waitForCount(1));
    EXPECT_EQ(status.payloads().front(), "online");
    // This checks that online is also retained, and not only delivered live to the subscriber that
    // was already connected.
    EXPECT_EQ(retainedStatus(broker.port()), "online");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !states.isEmpty(); }, kTimeoutMs));
    EXPECT_EQ(states.front().front().value<BrokerState>(), BrokerState::Connected);

    // Binary payloads, an empty one and one past the window stay whole and in order.
    std::vector<QByteArray> sent;
    // 500 messages spread over three topics, each payload ending in a NUL, 0xff and CR LF, so any
    // text handling of the bytes would show in the comparison.
    for (int n = 0; n < 500; ++n) {
        QByteArray payload = numbered(n) + QByteArray("\0\xff\r\n", 4);
        // Message 7 is empty and message 8 is 70000 bytes, so both edge sizes travel inside the
        // same ordered stream.
        if (n == 7) payload.clear();
        if (n == 8) payload = QByteArray(70000, 'x');
        sent.push_back(payload);
        // n % 3 picks the topic; message 4 gives 4 % 3 = 1 and goes to data/1, as checked below.
        link->publish("korvex/test/data/" + numbered(n % 3), payload);
    }
    // After finish and waitFinished the link is expected to hold nothing, with all 500
    // acknowledged and none dropped.
    link->finish(30s);
    ASSERT_TRUE(link->waitFinished(30s));
    EXPECT_EQ(link->waiting(), 0u);
    EXPECT_EQ(link->acknowledgedCount(), 500u);
    EXPECT_EQ(link->droppedCount(), 0u);

    ASSERT_TRUE(data.waitForCount(sent.size())) << data.count();
    // A single subscriber sees one sequence across all three topics, so this also checks order
    // between topics.
    EXPECT_EQ(data.payloads(), sent);
    EXPECT_EQ(data.messages()[4].topic, "korvex/test/data/1");
    ASSERT_TRUE(status.waitForCount(2));
    // offline arrives after every data message, once the finish has completed.
    EXPECT_EQ(status.payloads(), (std::vector<QByteArray>{"online", "offline"}));
    EXPECT_EQ(retainedStatus(broker.port()), "offline");
}

TEST(MqttLink, AFinishOutlivesTheLinkAndStillDeliversEverything) {
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber data(QStringLiteral("data-reader"), kDataFilter);
    ASSERT_EQ(data.connect(broker.port()), QString());
    MqttSubscriber status(QStringLiteral("status-reader"), kStatusTopic);
    ASSERT_EQ(status.connect(broker.port()), QString());

    auto link = startedLink(optionsFor(broker.port()));
    std::vector<QByteArray> sent;
    for (int n = 0; n < 300; ++n) {
        sent.push_back(numbered(n));
        link->publish("korvex/test/data", sent.back());
    }
    link->finish(30s);
    // The test then checks that all 300 payloads and the offline status still reach the
    // subscribers, even though the link object no longer exists.
    link.reset();  // the finish goes on without the link

    ASSERT_TRUE(data.waitForCount(sent.size())) << data.count();
    EXPECT_EQ(data.payloads(), sent);
    ASSERT_TRUE(status.waitForCount(2));
    EXPECT_EQ(status.payloads(), (std::vector<QByteArray>{"online", "offline"}));
}

TEST(MqttLink, ALinkDestroyedWithoutFinishLeavesOfflineRetained) {
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber status(QStringLiteral("status-reader"), kStatusTopic);
    ASSERT_EQ(status.connect(broker.port()), QString());

    auto link = startedLink(optionsFor(broker.port()));
    ASSERT_TRUE(status.waitForCount(1));
    // The link is destroyed without finish; offline must still be published and must replace the
    // retained online.
    link.reset();

    ASSERT_TRUE(status.waitForCount(2));
    EXPECT_EQ(status.payloads(), (std::vector<QByteArray>{"online", "offline"}));
    EXPECT_EQ(retainedStatus(broker.port()), "offline");
}

TEST(MqttLink, TheBrokerPublishesTheWillOfAKilledClient) {
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber status(QStringLiteral("status-reader"), kStatusTopic);
    ASSERT_EQ(status.connect(broker.port()), QString());

    QProcess client;
    // MQTT_WILL_CLIENT is a macro naming the helper program; it takes the port, the client id and
    // the status topic as arguments.
    client.start(QStringLiteral(MQTT_WILL_CLIENT),
                 {QString::number(broker.port()), QStringLiteral("korvex-killed-client"),
                  QString::fromUtf8(kStatusTopic)});
    ASSERT_TRUE(client.waitForStarted(kTimeoutMs));
    // Polls until the child prints connected; waitForReadyRead blocks up to 10 ms per round, so
    // the loop neither spins nor sleeps long.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            client.waitForReadyRead(10);
            return client.readAllStandardOutput().contains("connected");
        },
        kTimeoutMs))
        << client.readAllStandardError().toStdString();
    ASSERT_TRUE(status.waitForCount(1));
    EXPECT_EQ(status.payloads().front(), "online");

    // kill ends the process without a clean disconnect, so the offline that arrives next can only
    // be the will that the broker publishes for it.
    client.kill();
    ASSERT_TRUE(client.waitForFinished(kTimeoutMs));
    ASSERT_TRUE(status.waitForCount(2));
    EXPECT_EQ(status.payloads(), (std::vector<QByteArray>{"online", "offline"}));
    EXPECT_EQ(retainedStatus(broker.port()), "offline");
}

// First arrivals of the numbered payloads, and whether each number arrived.
struct Arrivals {
    std::vector<int> firstArrivals;
    std::set<int> seen;
};

// Keeps only the first arrival of each number, so a repeat after a reconnect neither counts twice
// nor upsets the order check: payloads 0,1,2,1,3 give first arrivals 0,1,2,3.
Arrivals arrivalsOf(const MqttSubscriber& subscriber) {
    Arrivals a;
    for (const QByteArray& payload : subscriber.payloads()) {
        const int n = payload.toInt();
        if (a.seen.insert(n).second) a.firstArrivals.push_back(n);
    }
    return a;
}

TEST(MqttLink, ABrokerRestartInTheMiddleOfAStreamLosesNothing) {
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber data(QStringLiteral("data-reader"), kDataFilter);
    ASSERT_EQ(data.connect(broker.port()), QString());

    auto link = startedLink(optionsFor(broker.port()));
    QSignalSpy states(link.get(), &MqttLink::stateChanged);
    ASSERT_TRUE(waitForState(*link, BrokerState::Connected));

    // Three phases of 1000 messages: while connected, while the broker is down, and after it is
    // back; the shared counter numbers them 0 to 2999.
    constexpr int kPerPhase = 1000;
    int next = 0;
    const auto publishPhase = [&] {
        for (int i = 0; i < kPerPhase; ++i, ++next) {
            link->publish("korvex/test/data", numbered(next));
        }
    };
    publishPhase();
    // Stopped while messages are in flight or waiting.
    broker.stop();
    // The second phase is published only after the link reports Disconnected, so those messages
    // are queued while it has no connection.
    ASSERT_TRUE(waitForState(*link, BrokerState::Disconnected));
    publishPhase();
    ASSERT_EQ(broker.start(), QString());
    publishPhase();

    // Completion is judged by distinct numbers, because messages in flight at the stop may arrive
    // twice; on timeout the broker's output is printed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return arrivalsOf(data).seen.size() == static_cast<std::size_t>(next); }, kTimeoutMs))
        << arrivalsOf(data).seen.size() << " of " << next << "\n"
        << broker.output().toStdString();
    const Arrivals a = arrivalsOf(data);
    std::vector<int> expected(next);
    for (int n = 0; n < next; ++n) expected[n] = n;
    // First arrivals must run from 0 to 2999 with no gap and no reordering.
    EXPECT_EQ(a.firstArrivals, expected);
    EXPECT_EQ(link->droppedCount(), 0u);

    link->finish(30s);
    ASSERT_TRUE(link->waitFinished(30s));
    EXPECT_EQ(link->waiting(), 0u);
    // Three recorded states are expected: Connected at start, Disconnected at the stop, and
    // Connected again after the restart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return states.size() >= 3; }, kTimeoutMs));
    EXPECT_EQ(states[0].front().value<BrokerState>(), BrokerState::Connected);
    EXPECT_EQ(states[1].front().value<BrokerState>(), BrokerState::Disconnected);
    EXPECT_EQ(states[2].front().value<BrokerState>(), BrokerState::Connected);
}

TEST(MqttLink, PastTheBoundTheOldestWaitingAreDroppedAndTheNewestArrive) {
    constexpr int kBound = 50;
    constexpr int kExtra = 30;
    MosquittoBroker broker;
    ASSERT_EQ(broker.start(), QString());
    // The subscriber's session exists before the broker goes away, so it gets what the link
    // sends when the broker is back, whoever reconnects first.
    MqttSubscriber data(QStringLiteral("data-reader"), kDataFilter);
    ASSERT_EQ(data.connect(broker.port()), QString());
    // The broker is down before the link starts, so every publish below has to wait in the link's
    // queue.
    broker.stop();

    auto link = startedLink(optionsFor(broker.port(), kBound));
    QSignalSpy drops(link.get(), &MqttLink::messagesDropped);
    // 80 publishes into a bound of 50: the counts checked right after the loop say 30 were dropped
    // and 50 wait, and the payloads checked later show the dropped ones were the oldest.
    for (int n = 0; n < kBound + kExtra; ++n) link->publish("korvex/test/data", numbered(n));
    EXPECT_EQ(link->droppedCount(), static_cast<quint64>(kExtra));
    EXPECT_EQ(link->waiting(), static_cast<quint64>(kBound));
    // Waits for a messagesDropped signal whose argument equals 30.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !drops.isEmpty() && drops.back().front().toULongLong() == kExtra; },
        kTimeoutMs));

    ASSERT_EQ(broker.start(), QString());
    ASSERT_TRUE(waitForState(*link, BrokerState::Connected));
    link->finish(30s);
    ASSERT_TRUE(link->waitFinished(30s)) << link->waiting();
    EXPECT_EQ(link->acknowledgedCount(), static_cast<quint64>(kBound));
    ASSERT_TRUE(data.waitForCount(kBound)) << data.count();
    std::vector<QByteArray> newest;
    // The expected payloads are the newest 50, numbers 30 through 79, in the order they were
    // published.
    for (int n = kExtra; n < kBound + kExtra; ++n) newest.push_back(numbered(n));
    EXPECT_EQ(data.payloads(), newest);
}

TEST(MqttLink, LogsInWithItsUserNameAndPassword) {
    // The broker is started with a user name and password, and the subscriber logs in with the
    // same pair.
    MosquittoBroker broker(QStringLiteral("korvex"), QStringLiteral("s3cret pass"));
    ASSERT_EQ(broker.start(), QString());
    MqttSubscriber data(QStringLiteral("data-reader"), kDataFilter);
    ASSERT_EQ(data.connect(broker.port(), QStringLiteral("korvex"), QStringLiteral("s3cret pass")),
              QString());

    LinkOptions options = optionsFor(broker.port());
    options.broker.userName = QStringLiteral("korvex");
    options.password = QStringLiteral("s3cret pass");
    auto link = startedLink(options);
    // The message is published right after start and is expected to arrive once the link has
    // logged in.
    link->publish("korvex/test/data", "after login");
    ASSERT_TRUE(data.waitForCount(1));
    EXPECT_EQ(data.payloads().front(), "after login");
}

// Each case breaks one option and expects start to fail with an error text that contains the given
// substring.
TEST(MqttLink, StartRefusesOptionsThatCannotWork) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        std::function<void(LinkOptions&)> change;
        const char* errorContains;
    };
    const Case cases[] = {
        {"no client id", [](LinkOptions& o) { o.clientId.clear(); }, "クライアントID"},
        {"no status topic", [](LinkOptions& o) { o.statusTopic.clear(); }, "状態トピック"},
        {"wildcard status topic", [](LinkOptions& o) { o.statusTopic = "a/#"; }, "a/#"},
        {"CA file missing",
         [&](LinkOptions& o) {
             // The CA path lies inside a fresh temporary directory, so the file does not exist.
             o.broker.tls = true;
             o.broker.caFile = dir.filePath("missing-ca.pem");
         },
         "missing-ca.pem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The port plays no part here; each case must be refused because of the option it changes.
        LinkOptions options = optionsFor(1);
        c.change(options);
        MqttLink link(options);
        QString error;
        EXPECT_FALSE(link.start(&error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.errorContains))) << error.toStdString();
        // Even after a refused start, finish with zero time must leave the link reporting finished
        // at once.
        link.finish(0ms);
        EXPECT_TRUE(link.waitFinished(0ms));
    }
}

}  // namespace
