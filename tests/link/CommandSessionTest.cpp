/*
 * Runs a real command session against a unit simulator process, or an in-process TCP server, and
 * watches what it hands on through WatchedSession: chunks, parsed records, status events and
 * prompts. Most tests start a unit on their own address and call open(), which sets the address,
 * password and state before opening. Results are then awaited with qWaitFor or qWait rather than
 * by blocking, because socket and timer signals are only delivered while the Qt event loop spins.
 * The checks cover logging in on the unit's first bytes, the keep-alive NOOP cadence, reconnecting
 * with a growing pause, reassembling records cut across chunks, and the order of error reports.
 */
#include "link/CommandSession.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/Cp932.h"
#include "platform/net/NetworkGuard.h"
#include "tests/link/WatchedSession.h"
#include "tests/support/UnitSimProcess.h"

// Each test has its own unit address in 127.0.4.0/24 and its own web port, so the tests can
// run side by side.
namespace {

using platform::PromptIcon;
using testlink::WatchedSession;
using testsupport::UnitSimProcess;
using unitlink::ConnectState;

// Extra arguments are appended after the base ones, so a test can add a second --analog unit or
// flags such as --require-login. The unit's session password "pw1" matches the root password that
// open() gives the session, so its login succeeds.
QStringList analogUnit(const QString& address, int webPort, const QStringList& extra = {}) {
    return QStringList{"--analog",           address, "--web-port", QString::number(webPort),
                       "--session-password", "pw1",   "--variant",  "already-running"} +
           extra;
}

// The address and root password are set before the session opens, because the login line is sent
// as soon as the unit's first bytes arrive. A failed ASSERT here only returns from this helper, so
// the calling test goes on.
void open(WatchedSession& w, const QString& address) {
    w.session->setSectionIP(address);
    w.session->setRootPassword("pw1");
    w.session->setConnectState(ConnectState::SequenceRunning);
    ASSERT_TRUE(w.session->openCommandSession(address).ok());
}

// --require-login makes the unit hold back samples until it has had a correct login, so records
// can only appear if the login went out.
TEST(CommandSession, LogsInOnTheUnitsFirstBytesBeforeHandingThemOn) {
    UnitSimProcess unit;
    // The unit streams samples only after a correct login.
    ASSERT_EQ(unit.start(analogUnit("127.0.4.1", 28401, {"--require-login"})), "");
    WatchedSession w;
    open(w, "127.0.4.1");

    ASSERT_TRUE(w.waitForChunks(3)) << unit.output().toStdString();
    EXPECT_EQ(w.chunks.front(), "Korvex command session ready\r\n");
    // Every entry must be true: when each chunk was handed on, the greeting included, the login
    // had already been sent.
    EXPECT_EQ(w.loginSentAtChunk, std::vector<bool>(w.loginSentAtChunk.size(), true));
    EXPECT_FALSE(w.records().empty());
    EXPECT_EQ(unit.count("127.0.4.1 session login ok"), 1);
    EXPECT_EQ(w.session->connectState(), ConnectState::Connected);
}

// An empty --greeting keeps the unit silent after accepting. The 300 ms wait gives any stray write
// time to reach the unit's log before the checks.
TEST(CommandSession, SendsNothingWhileTheUnitIsSilent) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start(analogUnit("127.0.4.2", 28402, {"--require-login", "--greeting", ""})),
              "");
    WatchedSession w;
    open(w, "127.0.4.2");
    ASSERT_TRUE(w.waitForState(ConnectState::Connected));
    ASSERT_TRUE(unit.waitFor("127.0.4.2 session open"));
    QTest::qWait(300);

    EXPECT_FALSE(w.session->loginSent());
    EXPECT_TRUE(w.chunks.empty());
    EXPECT_EQ(unit.count("login"), 0) << unit.output().toStdString();
}

// With a 200 ms interval, eight ticks take about 1.6 s, well inside the 10 s limit.
TEST(CommandSession, KeepAliveSendsNoopOnTheFourthAndEighthTick) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start(analogUnit("127.0.4.3", 28403)), "");
    WatchedSession w;
    w.session->setKeepAliveInterval(std::chrono::milliseconds(200));
    // Seen after the session's own tick handler: its counter, and the NOOPs the unit has had.
    std::vector<int> tickCounts;
    std::vector<int> noopsSeen;
    // Qt calls slots in the order they were connected, so this lambda runs after the session's own
    // tick handler and sees the counter already advanced.
    QObject::connect(&w.session->keepAliveTimer(), &QTimer::timeout, [&] {
        // Only the first eight ticks are recorded, because the timer keeps firing while the test
        // goes on waiting.
        if (tickCounts.size() == 8) return;
        tickCounts.push_back(w.session->noopTickCount());
        noopsSeen.push_back(unit.count("127.0.4.3 session NOOP"));
    });
    open(w, "127.0.4.3");

    ASSERT_TRUE(QTest::qWaitFor([&] { return tickCounts.size() == 8; }, 10000));
    // The counter runs 1, 2, 3 and then wraps to 0, and a NOOP goes out on each tick that wraps.
    EXPECT_EQ(tickCounts, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0}));
    // The unit logs a NOOP only after it arrives, so at tick 4 the count is still 0 and it first
    // reads 1 at tick 5. The second NOOP, sent on tick 8, is awaited separately below.
    EXPECT_EQ(noopsSeen, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_TRUE(unit.waitFor("127.0.4.3 session NOOP", 2));
    w.session->closeCommandSession();
    // The 300 ms wait is longer than one interval; no further NOOP may arrive once the session is
    // closed.
    QTest::qWait(300);
    EXPECT_EQ(unit.count("127.0.4.3 session NOOP"), 2);
}

TEST(CommandSession, NoopTickCountIsNeverResetByDisconnectOrConnect) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start(analogUnit("127.0.4.4", 28404)), "");
    WatchedSession w;
    // A one-hour interval keeps the timer from firing during the test, so only the manual ticks
    // below move the counter.
    w.session->setKeepAliveInterval(std::chrono::hours(1));
    open(w, "127.0.4.4");
    ASSERT_TRUE(unit.waitFor("127.0.4.4 session login ok"));
    for (int i = 0; i < 3; ++i) w.session->keepAliveTick();

    w.session->closeCommandSession();
    EXPECT_FALSE(w.session->loginSent());
    EXPECT_EQ(w.session->connectState(), ConnectState::Idle);
    EXPECT_FALSE(w.session->keepAliveTimer().isActive());
    open(w, "127.0.4.4");
    // A completed disconnect forgets the login: the new connection logs in again.
    ASSERT_TRUE(unit.waitFor("127.0.4.4 session login ok", 2));
    // The counter is still 3 after close and reopen, and no NOOP has been sent, so the next tick
    // is the one that wraps.
    EXPECT_EQ(w.session->noopTickCount(), 3);
    EXPECT_EQ(unit.count("session NOOP"), 0);

    w.session->keepAliveTick();
    // The fourth tick overall wraps the counter to 0 and sends the NOOP, even though a reconnect
    // came between the ticks.
    EXPECT_EQ(w.session->noopTickCount(), 0);
    EXPECT_TRUE(unit.waitFor("127.0.4.4 session NOOP"));
}

TEST(CommandSession, ReconnectsAfterAPauseAndLogsInAgainWhenTheUnitCloses) {
    UnitSimProcess unit;
    // The unit streams only after a login on each connection and closes a session after four
    // samples; `SectionIP` names another unit, which must not be contacted.
    ASSERT_EQ(unit.start(analogUnit("127.0.4.5", 28405,
                                    {"--analog", "127.0.4.6", "--require-login", "--drop-after",
                                     "4", "--rate", "50"})),
              "");
    WatchedSession w;
    w.session->setReconnectDelays(std::chrono::milliseconds(100), std::chrono::milliseconds(400));
    w.session->setRootPassword("pw1");
    w.session->setSectionIP("127.0.4.6");
    ASSERT_TRUE(w.session->openCommandSession("127.0.4.5").ok());

    ASSERT_TRUE(QTest::qWaitFor([&] { return w.records().size() >= 8; }, 10000))
        << unit.output().toStdString();
    EXPECT_GE(unit.count("127.0.4.5 session login ok"), 2) << unit.output().toStdString();
    // The session connects to the address given to openCommandSession, never to SectionIP.
    EXPECT_EQ(unit.count("127.0.4.6 session open"), 0);
    const std::vector<std::string> records = w.records();
    for (size_t i = 0; i < 8; ++i) {
        // Channels alternate and the second session goes on where the first stopped.
        EXPECT_TRUE(records[i].starts_with(std::to_string(i % 2) + "|")) << i << records[i];
    }
    // The wait is told on the status line and cleared once data flows again.
    ASSERT_GE(w.events.size(), 2);
    EXPECT_EQ(w.events[0], "status ユニットが接続を閉じました。1秒後に再接続します...");
    EXPECT_EQ(w.events[1], "status ");
    // A reconnect after the unit closes is not a lost connection, so the recording files are never
    // closed.
    EXPECT_FALSE(w.events.contains("closeFiles"));
    EXPECT_EQ(w.session->connectionAddress(), "127.0.4.5");
    EXPECT_TRUE(w.session->keepAliveTimer().isActive());
}

// --chunk 7 makes the unit write 7 bytes at a time, so nearly every sample line is split across
// reads.
TEST(CommandSession, ChunkBoundariesLoseNoSample) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start(analogUnit(
                  "127.0.4.7", 28407,
                  {"--chunk", "7", "--shape", "mixed", "--level", "pair", "--rate", "100"})),
              "");
    WatchedSession w;
    open(w, "127.0.4.7");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.records().size() >= 60; }, 10000));

    // The unit's samples: channels alternate, data = 1000*c + 10*(n mod 100),
    // level = n mod 10, level scale = c + 1, where n counts the channel's samples.
    const std::vector<std::string> records = w.records();
    // Worked case: i = 5 gives channel 1 and n = 2, so the record must start with "1|1020|" and
    // end with "|2|2".
    for (size_t i = 0; i < records.size(); ++i) {
        const int channel = static_cast<int>(i % 2);
        const int n = static_cast<int>(i / 2);
        const std::string prefix =
            std::to_string(channel) + "|" + std::to_string(1000 * channel + 10 * (n % 100)) + "|";
        const std::string suffix = "|" + std::to_string(n % 10) + "|" + std::to_string(channel + 1);
        EXPECT_TRUE(records[i].starts_with(prefix) && records[i].ends_with(suffix))
            << "record " << i << ": " << records[i];
    }
    // Every chunk handed on ends with a full line terminator, so no partial line ever reaches the
    // consumer.
    for (const QByteArray& chunk : w.chunks) EXPECT_TRUE(chunk.endsWith("\r\n")) << chunk.data();
}

TEST(CommandSession, CounterFramesAreHandedOnWhole) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start({"--counter", "127.0.4.8", "--web-port", "28408", "--session-password",
                          "pw1", "--variant", "already-running", "--chunk", "5", "--rate", "100"}),
              "");
    // Counter frames end with "]]", so the watcher is built with that terminator instead of a line
    // break.
    WatchedSession w("]]");
    open(w, "127.0.4.8");
    ASSERT_TRUE(w.waitForChunks(20));
    for (const QByteArray& chunk : w.chunks) {
        EXPECT_TRUE(chunk.endsWith("]]")) << chunk.data();
        // Balanced "[[" and "]]" counts show that each chunk holds whole frames only.
        EXPECT_EQ(chunk.count("[["), chunk.count("]]")) << chunk.data();
    }
}

TEST(CommandSession, FailedConnectReportsAndReenablesConnect) {
    // Nothing listens on this address.
    WatchedSession w;
    w.prompt.expectMessage("接続に失敗しました。再度接続を試みてください。", "ソケット接続エラー",
                           PromptIcon::Exclamation);
    // The connection attempt fails asynchronously, so open() still reports ok and the failure
    // shows up as events.
    open(w, "127.0.4.9");

    ASSERT_TRUE(QTest::qWaitFor([&] { return w.events.size() == 3; }, 10000));
    // The order matters: files are closed first, then the status line is set, then the connect
    // control is re-enabled.
    EXPECT_EQ(w.events, (QStringList{"closeFiles", "status 接続に失敗しました", "connectFailed"}));
    // Zero prompts before closeFiles means the error message box appears only after the files are
    // closed.
    EXPECT_EQ(w.promptsBeforeCloseFiles, 0);
    EXPECT_TRUE(w.prompt.done());
    EXPECT_EQ(w.session->connectState(), ConnectState::Idle);
    EXPECT_FALSE(w.session->keepAliveTimer().isActive());
}

TEST(CommandSession, LostConnectionReportsAndKeepsDisconnectAvailable) {
    UnitSimProcess unit;
    ASSERT_EQ(unit.start(analogUnit("127.0.4.10", 28410)), "");
    WatchedSession w;
    open(w, "127.0.4.10");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.records().empty(); }, 10000));
    w.prompt.expectMessage("Korvex(127.0.4.10)との接続が切断されました。", "127.0.4.10 接続エラー",
                           PromptIcon::Exclamation);

    // The unit goes away: after the pause the reconnect to it fails while the session counts
    // as connected.
    w.session->setReconnectDelays(std::chrono::milliseconds(50), std::chrono::milliseconds(50));
    unit.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.events.contains("closeFiles"); }, 10000));
    // The extra 100 ms lets any late event arrive, so the exact comparison below would catch an
    // unexpected extra event.
    QTest::qWait(100);
    EXPECT_EQ(w.events, (QStringList{"status ユニットが接続を閉じました。1秒後に再接続します...",
                                     "closeFiles", "status 接続が切断されました"}));
    EXPECT_EQ(w.promptsBeforeCloseFiles, 0);
    EXPECT_TRUE(w.prompt.done());
    EXPECT_EQ(w.session->connectState(), ConnectState::Idle);
    EXPECT_FALSE(w.session->keepAliveTimer().isActive());
}

TEST(CommandSession, RefusedOpenIsAConnectError) {
    int refusals = 0;
    // The guard reports each refused address through this callback; counting the calls shows that
    // the refusal came from the guard.
    platform::setLoopbackOnly(true, [&](const QString&) { ++refusals; });
    WatchedSession w;
    w.prompt.expectMessage("通信の確立ができませんでした。再度接続を試してください。", "接続エラー",
                           PromptIcon::Exclamation);
    // Not an address at all: the guard refuses it before anything is resolved or sent.
    EXPECT_FALSE(w.session->openCommandSession("999.0.0.1").ok());
    // The counting lambda captures a local by reference, so it is replaced before the test
    // returns, with one that fails the test on any later refusal.
    platform::setLoopbackOnly(
        true, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });

    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(w.prompt.done());
    EXPECT_FALSE(w.session->keepAliveTimer().isActive());
    EXPECT_TRUE(w.events.isEmpty());
}

// An in-process unit that records the exact bytes the session sends, on an address of the
// test's own, so tests that run at once never share it.
class RecordingUnit : public ::testing::Test {
  protected:
    // The session always connects to CommandSession::kPort, so the server listens on that port at
    // this test's own address.
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress(address), unitlink::CommandSession::kPort))
            << server.errorString().toStdString();
    }
    // reset() destroys the socket of any earlier connection, which lets the retry test accept a
    // new connection in each round. All incoming bytes are appended to received.
    void accept() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
        peer.reset(server.nextPendingConnection());
        QObject::connect(peer.get(), &QTcpSocket::readyRead,
                         [this] { received += peer->readAll(); });
    }
    // The flush pushes the bytes out at once instead of waiting for the event loop.
    void send(const QByteArray& bytes) {
        peer->write(bytes);
        peer->flush();
    }

    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
    QByteArray received;
};

TEST_F(RecordingUnit, SendsExactlyTheLoginAndKeepAliveLines) {
    WatchedSession w;
    w.session->setSectionIP(address);
    w.session->setRootPassword(QStringLiteral("pw漢字"));
    ASSERT_TRUE(w.session->openCommandSession(address).ok());
    accept();
    // Nothing may be sent during these 200 ms, because the unit has not spoken yet.
    QTest::qWait(200);
    EXPECT_EQ(received, "");

    // The bytes after the first line are an unfinished record. Only the greeting line is handed
    // on, and the rest is kept until the next send completes it.
    send("Korvex\r\nch.0,v(");
    ASSERT_TRUE(w.waitForChunks(1));
    // The password's non-ASCII part is sent in CP932, so the expected login line is built from the
    // CP932 bytes.
    const QByteArray login = "LOGIN root pw" + platform::toCp932(QStringLiteral("漢字")) + "\r\n";
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= login.size(); }, 5000));
    EXPECT_EQ(received, login);

    send("1),<a>\r\n");
    ASSERT_TRUE(w.waitForChunks(2));
    EXPECT_EQ(w.chunks, (std::vector<QByteArray>{"Korvex\r\n", "ch.0,v(1),<a>\r\n"}));

    // Four manual ticks wrap the counter once, so exactly one NOOP line must follow the login.
    for (int i = 0; i < 4; ++i) w.session->keepAliveTick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() > login.size(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(received, login + "NOOP\r\n");
}

TEST_F(RecordingUnit, AUnitThatClosesAtOnceIsRetriedWithAGrowingPause) {
    WatchedSession w;
    // Pauses start at 50 ms and double on each failure up to the 200 ms cap.
    w.session->setReconnectDelays(std::chrono::milliseconds(50), std::chrono::milliseconds(200));
    w.session->setRootPassword("pw1");
    ASSERT_TRUE(w.session->openCommandSession(address).ok());

    // Accepts and closes without a word, four times; then sends a line before closing.
    std::vector<int> pauses;
    for (int round = 0; round < 5; ++round) {
        accept();
        // In the fifth round the unit speaks before closing. That connection counts as a working
        // session, so the next pause starts again at the minimum.
        if (round == 4) {
            // A new connection is a new session: the unit's line is answered with a login.
            send("Korvex\r\n");
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return received.startsWith("LOGIN root pw1"); }, 5000));
        }
        peer->disconnectFromHost();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.session->reconnectTimer().isActive(); }, 5000));
        pauses.push_back(w.session->reconnectTimer().interval());
    }
    // Traced: 50, then 100, then 200, capped at 200, and back to 50 after the round in which the
    // unit spoke.
    EXPECT_EQ(pauses, (std::vector<int>{50, 100, 200, 200, 50}));
    // While it waits to reconnect, the session still reports Connected.
    EXPECT_EQ(w.session->connectState(), ConnectState::Connected);
    w.session->closeCommandSession();
    EXPECT_FALSE(w.session->reconnectTimer().isActive());
}

}  // namespace
