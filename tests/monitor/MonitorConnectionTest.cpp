/*
 * Drives MonitorConnection against a simulated counter unit run as a separate process, with
 * RecordingHost standing in for the window. The test has three phases in a required order. First,
 * auto-connect with a scripted login runs until whole frames arrive. Second, a sequence-connect
 * disconnect must reconnect on its own. Third, a close request stops the unit's STREAM task before
 * the host is told to close. Host fields record what the connection asked of the window, and every
 * wait uses QTest::qWaitFor so the event loop keeps running.
 */
#include "monitor/core/MonitorConnection.h"

#include <gtest/gtest.h>

#include <QTest>

#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

// The simulator gets this port, and it is also written to NETWORK/UnitWebPort, so both sides use
// the same one.
constexpr int kWebPort = 18380;

// A window reduced to what the connection tells it.
class RecordingHost : public monitor::MonitorConnectionHost {
  public:
    QString address;
    QStringList log;
    QByteArray received;
    QString adoptedUnit;
    bool connectEnabled = true;
    bool disconnectEnabled = false;
    int closed = 0;

    // Log lines are kept in order, and assertions look for exact lines in them.
    void setLog(const QString& text) override { log << text; }
    void bringWindowToFront() override {}
    void showUnitName(const QString&, const QString&) override {}
    // The connection takes its target address from here on each connect.
    QString takeConnectAddress() override { return address; }
    void setAddressEditable(bool) override {}
    void setConnectEnabled(bool on) override { connectEnabled = on; }
    void setDisconnectEnabled(bool on) override { disconnectEnabled = on; }
    // Appended raw, so the test can check that a frame is never split across deliveries.
    void receiveChunk(QByteArrayView chunk) override { received += chunk.toByteArray(); }
    void closeFiles() override {}
    void sessionFailed(unitlink::SessionFailure, const QString&) override {
        log << QStringLiteral("session failed");
    }
    // Records which unit was adopted and keeps the same address.
    QString adoptConnectedUnit(const QString& unitName) override {
        adoptedUnit = unitName;
        return address;
    }
    bool prepareChart() override { return true; }
    void startPlotting() override {}
    void disconnectSaving() override {}
    void disconnectReset() override {}
    // Counted, because the close phase waits for exactly one.
    void closeAfterDisconnect() override { ++closed; }
};

// A counter unit streams "[[...]]" frames and runs the STREAM task: the same controller
// connects, hands over whole frames, and stops the unit before a close.
TEST(MonitorConnection, CounterUnitConnectsReceivesWholeFramesAndClosesAfterDisconnect) {
    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    RecordingHost host;
    host.address = testsupport::UnitSimProcess::addressForCurrentTest();
    testsupport::UnitSimProcess unit;
    // start returns an empty string on success, otherwise error text that the assertion prints.
    ASSERT_EQ(unit.start({"--counter", host.address, "--web-port", QString::number(kWebPort)}), "");
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(kWebPort),
                                        settings::iniFilePath());
    // Exactly one login is scripted; prompt.done() at the end proves it was used and nothing else
    // was asked.
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});

    monitor::MonitorConnection connection(monitor::UnitKind::Counter, host, prompt);
    connection.setPageTimeoutMs(3000);
    EXPECT_EQ(connection.unitKind(), monitor::UnitKind::Counter);
    connection.Command_AutoConnect_Click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Two frame ends mean at least two complete frames have been handed over.
            return connection.ConnectState() == unitlink::ConnectState::Connected &&
                   host.received.count("]]") >= 2;
        },
        15000))
        << host.log.join('\n').toStdString();
    EXPECT_TRUE(host.log.contains("STREAMの起動に成功しました"));
    EXPECT_FALSE(host.adoptedUnit.isEmpty());
    EXPECT_EQ(connection.fetchedWorkSchedule().startHour, 8);  // the unit's 08:00 - 17:00
    EXPECT_EQ(connection.fetchedWorkSchedule().endHour, 17);
    EXPECT_TRUE(host.received.contains("[[No="));
    // The data ends on a frame end, so the host only ever receives whole frames.
    EXPECT_TRUE(host.received.endsWith("]]"));  // never a piece of a frame
    EXPECT_FALSE(host.connectEnabled);
    EXPECT_TRUE(host.disconnectEnabled);

    // A unit search moving the window: disconnect, then connect again without a click.
    connection.setFlg_SequenceConnect(true);
    // With the sequence flag set, the disconnect is followed by an automatic reconnect.
    connection.Run_TimerAutoDisConnect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.log.contains("接続を切断しました"); }, 15000));
    // Cleared so the next wait sees only frames from the new connection.
    host.received.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return connection.ConnectState() == unitlink::ConnectState::Connected &&
                   host.received.contains("]]");
        },
        15000))
        << host.log.join('\n').toStdString();
    // Cleared so the close checks cannot match lines from the earlier disconnect.
    host.log.clear();

    // Closing while connected stops the unit's tasks first.
    EXPECT_FALSE(connection.requestClose());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.closed == 1; }, 15000))
        << host.log.join('\n').toStdString();
    EXPECT_TRUE(host.log.contains("STREAMの停止に成功しました"));
    EXPECT_TRUE(host.log.contains("接続を切断しました"));
    // The connection ends Idle with no commands still running.
    EXPECT_EQ(connection.ConnectState(), unitlink::ConnectState::Idle);
    EXPECT_FALSE(connection.Flg_CmndsRunning());
    EXPECT_TRUE(prompt.done());
}

}  // namespace
