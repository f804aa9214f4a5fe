/*
 * Drives UnitWebControl's connect and disconnect sequences through a simulated unit's web pages.
 * It compares the exact log lines sent to a recording host, the abort callbacks and the values
 * read from the pages. The fixture starts a simulator on the test's own address and writes the web
 * port into the settings file before making the control. A scripted prompt answers login requests
 * in order. The coroutine sequences are run to completion with QCoro::waitFor, which spins the
 * event loop until they finish.
 */
#include "link/UnitWebControl.h"

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>
#include <QStringList>
#include <QTimer>

#include "settings/IniFileMdl.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

using unitlink::UnitWebControl;
using Kind = UnitWebControl::Kind;

// One fixed web port for every test; each test's address differs, so tests that run at once do not
// collide.
constexpr int kWebPort = 18080;

// Counts connect and disconnect aborts separately, so a test can tell which sequence gave up.
struct RecordingHost final : unitlink::UnitWebControlHost {
    QStringList log;
    int connectAborts = 0;
    int disconnectAborts = 0;
    QString unitName;
    void setLog(const QString& text) override { log << text; }
    void abortConnect() override { ++connectAborts; }
    void abortDisconnect() override { ++disconnectAborts; }
    void bringWindowToFront() override {}
    void showUnitName(const QString& name) override { unitName = name; }
};

// Builds numbered attempt lines: for example, attempts("X(", 2) gives "X(0)" and "X(1)".
QStringList attempts(const QString& text, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << text + QString::number(i) + u')';
    return out;
}

// The lines every analog connect logs before it starts any task, whether it then succeeds or
// fails.
const QStringList kAnalogConnectHead = {
    "接続準備をしています（環境によっては時間がかかります）",
    "概要画面にアクセスしています",
    "概要画面にアクセスしました",
    "Root Login Passwordを入力してください",
    "機器保守設定画面にアクセスしました",
};
const QStringList kAnalogConnect =
    kAnalogConnectHead + QStringList{"CMNDSの起動を試みます(0)",
                                     "CMNDSの起動に成功しました",
                                     "KorvexMailモニタ画面にアクセスしています",
                                     "KorvexMailモニタ画面にアクセスしました",
                                     "ADCの起動を試みます(0)",
                                     "ADCの起動に成功しました"};
const QStringList kAnalogDisconnect = {
    "切断処理の準備をしています（環境によっては時間がかかります）",
    "機器保守設定画面にアクセスしています",
    "機器保守設定画面にアクセスしました",
    "CMNDSの停止を試みます(0)",
    "CMNDSの停止に成功しました",
    "KorvexMailモニタ画面にアクセスしています",
    "KorvexMailモニタ画面にアクセスしました",
    "ADCの停止を試みます(0)",
    "ADCの停止に成功しました",
};
const QStringList kCounterConnect = {
    "接続準備をしています（環境によっては時間がかかります）",
    "概要画面にアクセスしています",
    "概要画面にアクセスしました",
    "Root Login Passwordを入力してください",
    "メンテナンス設定画面にアクセスしました",
    "STREAMの起動を試みています",
    "STREAMの起動を試みます(0)",
    "STREAMの起動に成功しました",
    "CMNDSの起動を試みています",
    "CMNDSの起動を試みます(0)",
    "CMNDSの起動に成功しました",
    "システム設定画面にアクセスしています",
    "システム設定画面にアクセスしました",
    "スケジュール設定を取得しています",
    "スケジュール設定の取得に成功しました",
};
const QStringList kCounterDisconnect = {
    "切断処理の準備をしています（環境によっては時間がかかります）",
    "メンテナンス画面にアクセスしています",
    "メンテナンス画面にアクセスしました",
    "STREAMの停止を試みます",
    "STREAMの停止を試みます(0)",
    "STREAMの停止に成功しました",
    "CMNDSの停止を試みます",
    "CMNDSの停止を試みます(0)",
    "CMNDSの停止に成功しました",
};

// One simulated unit, a settings file pointing at its web port, and a control for it.
class UnitWebControlTest : public ::testing::Test {
  protected:
    // The settings file is written before the control is made, and the page timeout is set to 3 s
    // so that a failing sequence ends quickly.
    void start(Kind kind, QStringList extra = {}) {
        address = testsupport::UnitSimProcess::addressForCurrentTest();
        const QStringList args = {kind == Kind::Analog ? "--analog" : "--counter", address,
                                  "--web-port", QString::number(kWebPort)};
        sim = std::make_unique<testsupport::UnitSimProcess>();
        ASSERT_EQ(sim->start(args + extra), "");
        settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(kWebPort),
                                            settings::iniFilePath());
        control = std::make_unique<UnitWebControl>(kind, host, prompt);
        control->setPageTimeoutMs(3000);
    }
    // Queues one login answer. The tests expect RootPassword() to hold the unit's own value, not
    // this prompt answer.
    void expectLogin() { prompt.expectLogin(platform::LoginAnswer{"root", "root"}); }
    bool connect() { return QCoro::waitFor(control->runConnectSequence(address)); }
    bool disconnect() { return QCoro::waitFor(control->runDisconnectSequence(address)); }

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    RecordingHost host;
    QString address;
    std::unique_ptr<testsupport::UnitSimProcess> sim;
    std::unique_ptr<UnitWebControl> control;
};

TEST_F(UnitWebControlTest, AnalogConnectAndDisconnect) {
    // The simulator serves its pages in each of these charsets, and the log must be identical for
    // both.
    for (const char* charset : {"shift_jis", "utf-8"}) {
        SCOPED_TRACE(charset);
        host = RecordingHost();
        start(Kind::Analog, {"--charset", charset});
        expectLogin();
        ASSERT_TRUE(connect()) << sim->output().toStdString();
        EXPECT_EQ(host.log, kAnalogConnect);
        EXPECT_EQ(prompt.lastLoginUser(), "root");
        EXPECT_EQ(control->RootPassword(), "kvx1");
        EXPECT_FALSE(control->UnitName().isEmpty());
        EXPECT_EQ(host.unitName, control->UnitName());
        EXPECT_TRUE(control->Flg_CmndsRunning());
        EXPECT_TRUE(sim->output().contains("adc started") || sim->output().contains("ADC"))
            << sim->output().toStdString();

        host.log.clear();
        ASSERT_TRUE(disconnect());  // the root login is remembered: no second prompt
        EXPECT_EQ(host.log, kAnalogDisconnect);
        EXPECT_FALSE(control->Flg_CmndsRunning());
        EXPECT_EQ(host.connectAborts + host.disconnectAborts, 0);
        // Stopping the simulator frees the address and port before the next iteration starts a new
        // one there.
        sim.reset();
    }
}

TEST_F(UnitWebControlTest, CounterConnectAndDisconnect) {
    struct Case {
        const char* days;
        int bits;
        bool scheduleOn;
    };
    // 34 is 2 + 32, bits 1 and 5. "none" sets no bits, and --schedule-off clears the switch while
    // the start and end times are still read.
    for (const Case& c : {Case{"Mon,Fri", 34, true}, Case{"none", 0, false}}) {
        SCOPED_TRACE(c.days);
        host = RecordingHost();
        QStringList extra = {"--work-days", c.days, "--work-start", "08:30", "--work-end", "17:15"};
        if (!c.scheduleOn) extra << "--schedule-off";
        start(Kind::Counter, extra);
        expectLogin();
        ASSERT_TRUE(connect());
        EXPECT_EQ(host.log, kCounterConnect);
        const unitlink::WorkSchedule& s = control->fetchedWorkSchedule();
        EXPECT_EQ(s.weekBits, c.bits);
        EXPECT_EQ(s.Switch, c.scheduleOn);
        EXPECT_EQ(std::make_tuple(s.startHour, s.startMinute, s.endHour, s.endMinute),
                  std::make_tuple(8, 30, 17, 15));

        host.log.clear();
        ASSERT_TRUE(disconnect());
        EXPECT_EQ(host.log, kCounterDisconnect);
        sim.reset();
    }
}

TEST_F(UnitWebControlTest, AnalogConnectFailures) {
    struct Case {
        const char* variant;
        bool login;
        QStringList tail;  // after the common head
        int aborts;
    };
    // The analog task gets six start attempts, numbered 0 to 5, before the sequence reports
    // failure.
    const QStringList adcFirst = attempts("ADCの起動を試みます(", 6);
    const QStringList reachMonitor = {"KorvexMailモニタ画面にアクセスしています",
                                      "KorvexMailモニタ画面にアクセスしました"};
    // With no-adc, the sequence goes back to the monitor page after the first six failed attempts
    // and tries six more before giving up. Each failed connect still records exactly one abort.
    const Case cases[] = {
        {"task-never-starts", true,
         attempts("CMNDSの起動を試みます(", 5) +
             QStringList{"CMNDSの起動に失敗。接続に失敗しました"},
         1},
        {"no-adc", true,
         QStringList{"CMNDSの起動を試みます(0)", "CMNDSの起動に成功しました"} + reachMonitor +
             adcFirst + QStringList{"ADCの起動に失敗。接続に失敗しました"} + reachMonitor +
             adcFirst + QStringList{"ADCの起動に失敗。接続に失敗しました"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        host = RecordingHost();
        start(Kind::Analog, {"--variant", c.variant});
        if (c.login) expectLogin();
        EXPECT_FALSE(connect());
        EXPECT_EQ(host.log, kAnalogConnectHead + c.tail);
        EXPECT_EQ(host.connectAborts, c.aborts);
        sim.reset();
    }
}

TEST_F(UnitWebControlTest, AnalogPageVariants) {
    struct Case {
        const char* variant;
        QStringList expectedLog;
        QString unitName;
        QString rootPassword;
    };
    // In this variant the first round of six start attempts fails, and the second round succeeds
    // on its first try.
    const QStringList secondAddress =
        kAnalogConnectHead +
        QStringList{"CMNDSの起動を試みます(0)", "CMNDSの起動に成功しました",
                    "KorvexMailモニタ画面にアクセスしています",
                    "KorvexMailモニタ画面にアクセスしました"} +
        attempts("ADCの起動を試みます(", 6) +
        QStringList{"ADCの起動に失敗。接続に失敗しました",
                    "KorvexMailモニタ画面にアクセスしています",
                    "KorvexMailモニタ画面にアクセスしました", "ADCの起動を試みます(0)",
                    "ADCの起動に成功しました"};
    // When the task is already running, the start attempt line is missing but the success line
    // remains.
    QStringList alreadyRunning = kAnalogConnect;
    alreadyRunning.removeAll("CMNDSの起動を試みます(0)");
    const Case cases[] = {
        {"adc-second-page", secondAddress, {}, "kvx1"},
        {"already-running", alreadyRunning, {}, "kvx1"},
        {"no-rootpas", kAnalogConnect, {}, UnitWebControl::kFallbackRootPassword},
        {"no-unitnm", kAnalogConnect, "???", "kvx1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        host = RecordingHost();
        start(Kind::Analog, {"--variant", c.variant});
        expectLogin();
        EXPECT_TRUE(connect());
        EXPECT_EQ(host.log, c.expectedLog);
        // An empty expected name skips the name check for that case.
        if (!c.unitName.isEmpty()) {
            EXPECT_EQ(control->UnitName(), c.unitName);
        }
        EXPECT_EQ(control->RootPassword(), c.rootPassword);
        sim.reset();
    }
}

// No login is queued: the sequence fails when the maintenance link is missing, before any login
// prompt.
TEST_F(UnitWebControlTest, MissingMaintenanceLinkFailsWithoutLogin) {
    for (Kind kind : {Kind::Analog, Kind::Counter}) {
        host = RecordingHost();
        start(kind, {"--variant", "no-maint-link"});
        EXPECT_FALSE(connect());
        const QStringList expected =
            kind == Kind::Analog
                ? QStringList{"接続準備をしています（環境によっては時間がかかります）",
                              "概要画面にアクセスしています", "概要画面にアクセスしました",
                              "機器保守設定画面にアクセスしました",
                              "機器保守設定画面のアクセスに失敗。接続に失敗しました"}
                : QStringList{"接続準備をしています（環境によっては時間がかかります）",
                              "概要画面にアクセスしています", "概要画面にアクセスしました",
                              "メンテナンス設定画面にアクセスしました",
                              "メンテナンス画面のアクセス失敗。接続に失敗しました"};
        EXPECT_EQ(host.log, expected);
        EXPECT_EQ(host.connectAborts, 1);
        sim.reset();
    }
}

TEST_F(UnitWebControlTest, CancelledLoginFailsTheConnect) {
    start(Kind::Analog);
    // nullopt stands for a cancelled prompt, which fails at the same point as a missing
    // maintenance page.
    prompt.expectLogin(std::nullopt);
    EXPECT_FALSE(connect());
    EXPECT_EQ(host.log, kAnalogConnectHead +
                            QStringList{"機器保守設定画面のアクセスに失敗。接続に失敗しました"});
    EXPECT_EQ(host.connectAborts, 1);
}

// The first answer is wrong and the queued second one is accepted. The retry adds no line to the
// log.
TEST_F(UnitWebControlTest, WrongLoginIsAskedAgain) {
    start(Kind::Analog);
    prompt.expectLogin(platform::LoginAnswer{"root", "wrong"});
    expectLogin();
    EXPECT_TRUE(connect());
    EXPECT_EQ(host.log, kAnalogConnect);
}

TEST_F(UnitWebControlTest, UnitThatNeverAnswersFailsWithinTheTimeLimit) {
    start(Kind::Analog, {"--variant", "hang"});
    control->setPageTimeoutMs(300);
    EXPECT_FALSE(connect());
    EXPECT_EQ(host.log.last(), "機器保守設定画面のアクセスに失敗。接続に失敗しました");
    EXPECT_EQ(host.connectAborts, 1);

    host.log.clear();
    // The disconnect also times out. It logs its own failure, then the page access failure, and
    // counts one disconnect abort.
    EXPECT_FALSE(disconnect());
    EXPECT_EQ(host.log, (QStringList{"切断処理の準備をしています（環境によっては時間がかかります）",
                                     "機器保守設定画面にアクセスしています",
                                     "機器保守設定画面にアクセスしました", "切断に失敗しました",
                                     "機器保守設定画面のアクセスに失敗。接続に失敗しました"}));
    EXPECT_EQ(host.disconnectAborts, 1);
}

// A second address for this test with no simulator started on it, so the web connection is
// refused.
TEST_F(UnitWebControlTest, RefusedConnectionFailsAtOnce) {
    // Nothing listens on this address.
    address = testsupport::UnitSimProcess::addressForCurrentTest(1);
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(kWebPort),
                                        settings::iniFilePath());
    control = std::make_unique<UnitWebControl>(Kind::Counter, host, prompt);
    EXPECT_FALSE(connect());
    EXPECT_EQ(host.log.last(), "メンテナンス画面のアクセス失敗。接続に失敗しました");
}

TEST_F(UnitWebControlTest, ClosingMidSequenceEndsIt) {
    start(Kind::Analog, {"--variant", "hang"});
    auto task = control->runConnectSequence(address);
    // The control is destroyed while the hanging sequence waits for a page; the task must then
    // finish with false instead of hanging.
    QTimer::singleShot(100, [this] { control.reset(); });
    EXPECT_FALSE(QCoro::waitFor(std::move(task)));
}

}  // namespace
