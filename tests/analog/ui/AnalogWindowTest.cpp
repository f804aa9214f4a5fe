// The analog monitor window against a simulated unit on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "analog/ui/PanelTexts.h"
#include "monitor/LabelUpdater.h"
#include "settings/IniFileMdl.h"
#include "shell/Opener.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/support/MosquittoBroker.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReadOnlySettings.h"

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

// Each test gets its own simulated unit, started with --rate 50 and a name option. startUnit turns
// the name option into this test's address mapped to 試験機, and the tests later expect that name on
// the label, in the title and in the settings.
class AnalogWindow : public ::testing::Test, protected analogtest::AnalogWindowFixture {
  protected:
    void SetUp() override {
        ASSERT_EQ(startUnit({"--rate", "50", "--name", "{address}=試験機"}), "");
    }

    // Reads one cell of the latest-value panel, named Label_Ch<channel>LatestVal<item>. For
    // example, latest(1, 3) reads Label_Ch1LatestVal3.
    QString latest(int channel, int item) const {
        return label(QStringLiteral("Label_Ch%1LatestVal%2").arg(channel).arg(item).toLatin1())
            ->text();
    }
};

// A full connect and disconnect round. After connecting, the unit's name reaches the label, the
// title and the settings, and connect is disabled. After disconnecting, every store is empty again
// with a data size of 100.
TEST_F(AnalogWindow, ConnectFeedsStoresAndPanelsAndDisconnectResets) {
    openWindow();
    ASSERT_TRUE(connectToUnit()) << log().toStdString() << unit->output().toStdString();
    EXPECT_EQ(label("Label_UnitName")->text(), "試験機");
    EXPECT_EQ(window->getSectionIP(), address);
    // The title joins the window's caption, the unit name and the address in parentheses.
    EXPECT_EQ(window->windowTitle(), "IPアドレスでプロットする - 試験機(" + address + ")");
    EXPECT_EQ(settings::getIniValue("UnitName", address, settings::iniFilePath()), "試験機");
    EXPECT_FALSE(button("Command_AutoConnect")->isEnabled());
    EXPECT_TRUE(action("mnuView_Channel")->isEnabled());
    EXPECT_FALSE(label("Label_ChartHint")->isVisible());  // the chart has replaced it

    // Every chunk refreshes the panels: once samples arrive they show the newest in the store
    // (with the next frame; the stream goes on, so the frame is not waited for here).
    analog::AnalogStores& stores = window->stores();
    // Waits until the oldest data number reaches 5. flush is then called so the labels can be
    // compared with the store without waiting for the next frame.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stores.Ch0.getOldestDataNo() >= 5; }, 10000));
    window->findChild<monitor::LabelUpdater*>()->flush();
    for (int ch = 0; ch < 2; ++ch) {
        const analog::KorvexChannelClass& s = stores.channel(ch);
        // Item 0 is the time stamp and item 1 the raw value of the newest sample (index 0). Item 3
        // is expected to still be "0".
        EXPECT_EQ(latest(ch, 0), s.getTimeStamp(0)) << ch;
        EXPECT_EQ(latest(ch, 1), QString::number(*s.getData(0))) << ch;
        EXPECT_EQ(latest(ch, 3), "0") << ch;
    }
    EXPECT_EQ(stores.Ch1.getUnit(), "V");
    // The unit's own output confirms that the login reached the simulator.
    EXPECT_TRUE(unit->waitFor(address + " session login ok"));

    // The section cannot be switched while connected.
    prompt.expectMessage("画面を切り替えるには、接続を切断してください。", "画面の切り替え",
                         PromptIcon::Critical);
    trigger("mnuFile_ChangeSectionIP");
    EXPECT_TRUE(prompt.done());

    const QString lastTime = latest(0, 0);
    ASSERT_TRUE(disconnectFromUnit()) << log().toStdString();
    EXPECT_EQ(window->ConnectState(), 0);
    EXPECT_TRUE(button("Command_AutoConnect")->isEnabled());
    EXPECT_FALSE(button("Command_AutoDisConnect")->isEnabled());
    EXPECT_FALSE(action("mnuView_Channel")->isEnabled());
    EXPECT_FALSE(window->connection().Flg_LoginSent());
    // A reset store has no sample at index 0, an oldest data number of -1 and a data size of 100.
    // The lambda is generic so it fits both channel stores and ChAll.
    const auto expectReset = [](const auto& s, const char* name) {
        EXPECT_FALSE(s.getData(0).has_value()) << name;
        EXPECT_EQ(s.getOldestDataNo(), -1) << name;
        EXPECT_EQ(s.getDataSize(), 100) << name;
    };
    expectReset(stores.Ch0, "Ch0");
    expectReset(stores.Ch1, "Ch1");
    expectReset(stores.ChAll, "ChAll");
    EXPECT_FALSE(latest(0, 0).isEmpty());  // the panels keep their last texts
    // The unit's output shows that the disconnect also stopped the command task on the unit.
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"))
        << unit->output().toStdString();
    EXPECT_TRUE(prompt.done());
}

// Points the MQTT settings at a local broker before the window opens. It then follows the
// broker-state label through sending, broker stopped and broker restarted. The label is hidden
// before connecting and again after disconnecting.
TEST_F(AnalogWindow, ShowsTheBrokersStateWhileTheUnitPublishes) {
    testsupport::MosquittoBroker broker;
    ASSERT_EQ(broker.start(), "");
    const QString ini = settings::iniFilePath();
    ASSERT_TRUE(settings::writePrivateProfileString("MQTT", "Host", "127.0.0.1", ini));
    ASSERT_TRUE(
        settings::writePrivateProfileString("MQTT", "Port", QString::number(broker.port()), ini));
    openWindow();
    QLabel* state = label("Label_Broker");
    EXPECT_FALSE(state->isVisible());
    ASSERT_TRUE(connectToUnit());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->text() == "MQTT: ブローカーへ送信中"; }, 15000))
        << state->text().toStdString();
    EXPECT_TRUE(state->isVisible());

    broker.stop();
    // While the broker is down, only the start of the text is compared, because the text after
    // that prefix may vary.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return state->text().startsWith("MQTT: ブローカーに接続できません（送信待ち"); },
        15000))
        << state->text().toStdString();
    // Restarting the broker on the same port must bring the label back to the sending state
    // without a new connect.
    ASSERT_EQ(broker.start(), "");
    EXPECT_TRUE(QTest::qWaitFor([&] { return state->text() == "MQTT: ブローカーへ送信中"; }, 30000))
        << state->text().toStdString();

    button("Command_AutoDisConnect")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state->isVisible(); }, 15000));
}

// Closing a connected window returns false and sets Flg_UnloadAfterDisconnect instead. The window
// pointer goes null only after the disconnect has stopped both of the unit's tasks.
TEST_F(AnalogWindow, CloseWhileConnectedDisconnectsFirstThenCloses) {
    openWindow();
    ASSERT_TRUE(connectToUnit());
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->connection().Flg_UnloadAfterDisconnect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 15000))
        << unit->output().toStdString();
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"));
    EXPECT_TRUE(unit->output().contains(address + " task adc stopped"));
    EXPECT_TRUE(prompt.done());
}

// The prompt answers the save dialog with a .png path even though the proposed name ends in .jpg.
// The image is read back from the answered path, so the file is written where the answer says.
TEST_F(AnalogWindow, GraphSaveWritesTheChartUnderTheProposedName) {
    openWindow();
    ASSERT_TRUE(connectToUnit());
    EXPECT_TRUE(action("mnuFile_SaveGraph")->isEnabled());  // the first redraw enabled it
    const QString path = folders.desktop() + "/chart.png";
    prompt.expectSaveFile(path);
    trigger("mnuFile_SaveGraph");
    EXPECT_TRUE(prompt.done());
    // The proposed file name must hold a time stamp: a four-digit year followed by two-digit
    // month, day, hour, minute and second fields.
    EXPECT_TRUE(
        QFileInfo(prompt.lastProposedPath())
            .fileName()
            .contains(QRegularExpression("^Korvexデータグラフ\\(\\d{4}"
                                         "年\\d\\d月\\d\\d日\\d\\d時\\d\\d分\\d\\d秒\\)\\.jpg$")))
        << prompt.lastProposedPath().toStdString();
    QImage image(path);
    EXPECT_FALSE(image.isNull());
    // A width above 100 pixels shows that a chart was really rendered.
    EXPECT_GT(image.width(), 100);
}

TEST_F(AnalogWindow, SequenceConnectMovesToAnotherUnit) {
    // A second unit in the same simulator; the search window's way of moving a connected
    // window: new address in the boxes, then disconnect with the sequence flag.
    const QString second = testsupport::UnitSimProcess::addressForCurrentTest(1);
    // The fixture's unit is dropped and the simulator is restarted with both addresses. startUnit
    // still adds this test's own address, and the extra options add the second one, named 第二.
    unit.reset();
    ASSERT_EQ(startUnit({"--analog", second, "--name", second + "=第二"}), "");
    openWindow();
    ASSERT_TRUE(connectToUnit());
    const QStringList parts = second.split('.');
    // The sequence is: new address in the boxes, sequence flag set, then the auto-disconnect run.
    // The window is expected to leave the first unit and connect to the second on its own.
    window->setAddressFields({parts[0], parts[1], parts[2], parts[3]});
    window->setFlg_SequenceConnect(true);
    window->Run_TimerAutoDisConnect();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // ConnectState 2 with an empty log is taken as connected without an error message.
            return window->getSectionIP() == second && window->ConnectState() == 2 &&
                   log().isEmpty();
        },
        20000))
        << log().toStdString() << unit->output().toStdString();
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"));
    EXPECT_TRUE(unit->waitFor(second + " session login ok"));
    EXPECT_EQ(label("Label_UnitName")->text(), "第二");
    // The new address's last part is stored as Addr4 in the IP_ADDRESS section.
    EXPECT_EQ(settings::getIniValue("Addr4", "IP_ADDRESS", settings::iniFilePath()), parts[3]);
    EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
}

// A close during the connect sequence (ConnectState 1) returns false. The counts show that the
// command task was started once and stopped once, so the close did not start a second sequence.
TEST_F(AnalogWindow, CloseDuringTheConnectSequenceWaitsThenDisconnectsAndCloses) {
    openWindow();
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    button("Command_AutoConnect")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ConnectState() == 1; }, 5000));
    // No second sequence beside the running one: the close waits for it.
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 20000))
        << unit->output().toStdString();
    EXPECT_EQ(unit->count(address + " task command started"), 1);
    EXPECT_EQ(unit->count(address + " task command stopped"), 1);
    EXPECT_EQ(unit->count(address + " task adc stopped"), 1);
    EXPECT_TRUE(prompt.done());
}

// mnuFile_Exit takes the same unload-after-disconnect path as a close: the window is still there
// right after the trigger, with the flag set.
TEST_F(AnalogWindow, ExitWhileConnectedStopsTheUnitThenCloses) {
    openWindow();
    ASSERT_TRUE(connectToUnit());
    trigger("mnuFile_Exit");
    // The socket is closed at once; the unit's tasks are stopped before the window goes.
    EXPECT_FALSE(window.isNull());
    EXPECT_TRUE(window->connection().Flg_UnloadAfterDisconnect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 20000))
        << unit->output().toStdString();
    EXPECT_EQ(unit->count(address + " task command stopped"), 1);
    EXPECT_TRUE(prompt.done());
}

// The unit refuses to stop its tasks, so every disconnect fails and the window stays.
class AnalogWindowThatCannotStop : public AnalogWindow {
  protected:
    // Replaces the base SetUp, so this unit runs without the rate and name options.
    void SetUp() override { ASSERT_EQ(startUnit({"--variant", "task-never-stops"}), ""); }

    // One close request whose disconnect fails.
    void refusedClose() {
        // Each refused close disables the disconnect button while the disconnect runs. The button
        // comes back enabled once the unit's refusal ends it, with the failure text in the log.
        EXPECT_FALSE(window->close());
        EXPECT_FALSE(button("Command_AutoDisConnect")->isEnabled());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return button("Command_AutoDisConnect")->isEnabled(); }, 30000));
        EXPECT_EQ(log(), "切断に失敗しました");
    }
};

// The first two close requests only retry the disconnect, and the third asks whether to force the
// close. Both answers run in one test, each on a newly opened window and a new connection.
TEST_F(AnalogWindowThatCannotStop, ThirdCloseRequestAsksToForceTheClose) {
    struct Case {
        PromptAnswer answer;
        bool closes;
    };
    for (const Case c : {Case{PromptAnswer::Cancel, false}, Case{PromptAnswer::Ok, true}}) {
        SCOPED_TRACE(c.closes ? "OK" : "Cancel");
        openWindow();
        ASSERT_TRUE(connectToUnit());
        refusedClose();
        refusedClose();
        // Counts the unit's stop refusals so far, to tell afterwards whether the third close sent
        // another stop.
        const int stopsBefore = unit->count("stop ignored");
        prompt.expectMessage("画面を強制終了しますか？", "強制終了", PromptIcon::Exclamation,
                             c.answer, PromptButtons::OkCancel);
        const bool closed = window->close();
        EXPECT_TRUE(prompt.done());
        EXPECT_EQ(closed, c.closes);
        if (c.closes) {
            // Closed at once, without a word to the unit.
            ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
            // A short wait gives a late stop request time to reach the unit before the count is
            // compared.
            QTest::qWait(300);
            EXPECT_EQ(unit->count("stop ignored"), stopsBefore);
        } else {
            // Cancel: the disconnect is tried once more and the window stays.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return button("Command_AutoDisConnect")->isEnabled(); }, 30000));
            EXPECT_FALSE(window.isNull());
            EXPECT_GT(unit->count("stop ignored"), stopsBefore);
            // After Cancel the window is still alive, so it is deleted here before the next case
            // opens a new one.
            delete window.data();
        }
    }
}

// Killing the simulator mid-stream must raise the lost-connection message, log it and return to
// state 0, leaving only disconnect enabled.
TEST_F(AnalogWindow, LostUnitIsReportedAndLeavesDisconnectEnabled) {
    openWindow();
    ASSERT_TRUE(connectToUnit());
    // Waits until the oldest data number is above 0, so samples are flowing before the unit is
    // killed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->stores().Ch0.getOldestDataNo() > 0; }, 10000));
    prompt.expectMessage("Korvex(" + address + ")との接続が切断されました。",
                         address + " 接続エラー", PromptIcon::Exclamation);
    unit->kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.done(); }, 10000));
    EXPECT_EQ(log(), "接続が切断されました");
    EXPECT_EQ(window->ConnectState(), 0);
    EXPECT_TRUE(button("Command_AutoDisConnect")->isEnabled());
    EXPECT_FALSE(button("Command_AutoConnect")->isEnabled());
}

// The unit never starts its command task: the connect fails.
class AnalogWindowThatCannotStart : public AnalogWindow {
  protected:
    // Replaces the base SetUp, so no rate or name option is passed to this variant.
    void SetUp() override { ASSERT_EQ(startUnit({"--variant", "task-never-starts"}), ""); }
};

// With the command task never starting, the connect ends idle with connect enabled again, and a
// later close succeeds at once.
TEST_F(AnalogWindowThatCannotStart, FailedConnectIsIdleAgainAndClosesAtOnce) {
    openWindow();
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    button("Command_AutoConnect")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return log() == "CMNDSの起動に失敗。接続に失敗しました"; }, 20000));
    EXPECT_EQ(window->ConnectState(), 0);
    EXPECT_TRUE(button("Command_AutoConnect")->isEnabled());
    EXPECT_FALSE(button("Command_AutoDisConnect")->isEnabled());
    EXPECT_TRUE(prompt.done());
    EXPECT_TRUE(window->close());  // nothing to stop on the unit
}

// Two units without an A/D task: a connect starts the command task, then fails.
class AnalogWindowWithoutAdc : public AnalogWindow {
  protected:
    // second is a further address served by the same simulator. This variant runs without the A/D
    // task.
    void SetUp() override {
        second = testsupport::UnitSimProcess::addressForCurrentTest(1);
        ASSERT_EQ(startUnit({"--variant", "no-adc", "--analog", second}), "");
    }
    QString second;
};

// The window's section stays on the fixture's address while the boxes name the second unit, so the
// connect is tried against the second. Its command task was started, so Flg_CmndsRunning stays set
// and disconnectAddress names the second unit. Close then stops only that task, and the first
// address sees no task at all.
TEST_F(AnalogWindowWithoutAdc, CloseAfterAHalfFailedConnectStopsThatUnitsTaskAndCloses) {
    // The window's section is the first unit; the boxes name the second.
    openWindow();
    const QStringList parts = second.split('.');
    window->setAddressFields({parts[0], parts[1], parts[2], parts[3]});
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    button("Command_AutoConnect")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return log() == "ADCの起動に失敗。接続に失敗しました"; }, 30000))
        << log().toStdString();
    EXPECT_EQ(window->ConnectState(), 0);
    EXPECT_TRUE(window->Flg_CmndsRunning());
    EXPECT_EQ(window->getSectionIP(), address);
    EXPECT_EQ(window->connection().disconnectAddress(), second);

    EXPECT_FALSE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 30000))
        << unit->output().toStdString();
    EXPECT_EQ(unit->count(second + " task command started"), 1);
    EXPECT_EQ(unit->count(second + " task command stopped"), 1);
    EXPECT_EQ(unit->count(address + " task"), 0) << unit->output().toStdString();
    EXPECT_TRUE(prompt.done());
}

// The boxes are read-only while connecting. Writing them mid-sequence through setAddressFields
// does not change the target: the section, the session address, the stored Addr4 and the last box
// all end up at the fixture's address.
TEST_F(AnalogWindow, OneConnectUsesTheAddressTakenAtItsStart) {
    openWindow();
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    button("Command_AutoConnect")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->ConnectState() == 1; }, 5000));
    // Not typeable meanwhile; another window may still write the boxes.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) {
        EXPECT_TRUE(lineEdit(box)->isReadOnly()) << box;
    }
    window->setAddressFields({"127", "0", "0", "250"});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectState() == 2 && log().isEmpty(); }, 20000))
        << log().toStdString() << unit->output().toStdString();
    EXPECT_EQ(window->getSectionIP(), address);
    EXPECT_EQ(window->connection().session().connectionAddress(), address);
    EXPECT_EQ(lineEdit("Text4")->text(), address.section('.', 3));
    EXPECT_EQ(settings::getIniValue("UnitName", address, settings::iniFilePath()), "試験機");
    EXPECT_EQ(settings::getIniValue("Addr4", "IP_ADDRESS", settings::iniFilePath()),
              address.section('.', 3));
    EXPECT_TRUE(unit->waitFor(address + " session login ok"));
    EXPECT_TRUE(lineEdit("Text1")->isReadOnly());

    ASSERT_TRUE(disconnectFromUnit());
    // Disconnecting makes the address boxes editable again.
    EXPECT_FALSE(lineEdit("Text1")->isReadOnly());
    EXPECT_TRUE(prompt.done());
}

// The unit takes the login on each connection and drops the session every 20 samples.
class AnalogWindowDroppedByTheUnit : public AnalogWindow {
  protected:
    // Replaces the base SetUp: rate 50 as before, but no name, a login on each connection and a
    // drop every 20 samples.
    void SetUp() override {
        ASSERT_EQ(startUnit({"--rate", "50", "--require-login", "--drop-after", "20"}), "");
    }
};

TEST_F(AnalogWindowDroppedByTheUnit, ReconnectLogsInAgainAndSamplesKeepComing) {
    openWindow();
    ASSERT_TRUE(connectToUnit()) << log().toStdString();
    // With a drop every 20 samples, more than 30 received samples needs at least one reconnect, so
    // a second login must show in the unit's output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->receivedSampleCount() > 30; }, 20000))
        << log().toStdString() << unit->output().toStdString();
    EXPECT_GE(unit->count(address + " session login ok"), 2) << unit->output().toStdString();
    EXPECT_EQ(window->ConnectState(), 2);
    ASSERT_TRUE(disconnectFromUnit());
    // After a disconnect by the user, the session's reconnect timer must not still be running.
    EXPECT_FALSE(window->connection().session().reconnectTimer().isActive());
    EXPECT_TRUE(prompt.done());
}

// Without a unit: the window alone.
// A unit that sends a short burst as fast as it can and then nothing.
class AnalogWindowBurst : public ::testing::Test, protected analogtest::AnalogWindowFixture {
  protected:
    // A run of 600 lines at rate 1000, ended by --count, so the last sample stays the newest one
    // once the stream stops.
    static constexpr int kLines = 600;
    void SetUp() override {
        ASSERT_EQ(startUnit({"--rate", "1000", "--count", QString::number(kLines)}), "");
    }
};

// The panels take a new value with every chunk but set each label at most once per frame: no
// label is ever given the text it already shows, and the last sample of a burst is shown.
TEST_F(AnalogWindowBurst, PanelsShowTheLastSampleAndNeverRepeatAText) {
    // The panels take a new value with every chunk but set each label at most once per frame.
    openWindow();
    auto* updater = window->findChild<monitor::LabelUpdater*>();
    ASSERT_NE(updater, nullptr);
    QHash<QLabel*, QString> shown;
    int changes = 0;
    // Records every label text the updater reports. A label reported twice must have a different
    // text the second time, which catches any repeated text. The lambda runs in the updater's
    // context for the whole test.
    QObject::connect(updater, &monitor::LabelUpdater::textChanged, updater, [&](QLabel* l) {
        const auto before = shown.find(l);
        if (before != shown.end()) {
            EXPECT_NE(l->text(), *before) << l->objectName().toStdString();
        }
        shown[l] = l->text();
        ++changes;
    });
    // Shows the big scale-data view so its labels are checked as well.
    trigger("mnuView_BigViewScaleData");
    ASSERT_TRUE(connectToUnit()) << log().toStdString() << unit->output().toStdString();
    // A count equal to kLines means the whole run arrived. The updater must then have nothing
    // pending, so the last frame's texts are already on the labels.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->receivedSampleCount() == kLines; }, 20000))
        << window->receivedSampleCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater->hasPending(); }, 1000));

    analog::AnalogStores& stores = window->stores();
    for (int ch = 0; ch < 2; ++ch) {
        const analog::KorvexChannelClass& s = stores.channel(ch);
        const QString name = QStringLiteral("Label_Ch%1LatestVal").arg(ch);
        auto item = [&](int i) { return label((name + QString::number(i)).toLatin1())->text(); };
        EXPECT_EQ(item(0), s.getTimeStamp(0)) << ch;
        // Values are formatted through analog::panelNumber and formatBigView, so the comparison
        // follows the panels' own number format rather than QString::number.
        EXPECT_EQ(item(1), analog::panelNumber(s.getData(0))) << ch;
        EXPECT_EQ(item(2), analog::panelNumber(s.getScaleData(0))) << ch;
        EXPECT_EQ(item(3), QString::number(s.getNumOfAlert())) << ch;
        EXPECT_EQ(label(QStringLiteral("Label_BigViewScaleDataCh%1").arg(ch).toLatin1())->text(),
                  analog::formatBigView(item(2)))
            << ch;
    }
    EXPECT_GT(changes, 0);
    EXPECT_TRUE(disconnectFromUnit()) << log().toStdString();
}

// Starts a unit with no extra options. None of the tests below connect to it.
class AnalogWindowIdle : public ::testing::Test, protected analogtest::AnalogWindowFixture {
  protected:
    void SetUp() override { ASSERT_EQ(startUnit(), ""); }
};

TEST_F(AnalogWindowIdle, FirstStartWithoutSettingsShowsTheDefaultUnit) {
    unit.reset();
    testsupport::TempFolders fresh;  // no settings file at all
    openWindow();
    EXPECT_EQ(lineEdit("Text1")->text() + "." + lineEdit("Text2")->text() + "." +
                  lineEdit("Text3")->text() + "." + lineEdit("Text4")->text(),
              "192.168.251.1");
    EXPECT_EQ(label("Label_UnitName")->text(), "---");
    EXPECT_EQ(label("Label_SectionIP")->text(), "192.168.251.1");
    const QString ini = settings::iniFilePath();
    for (const auto& [key, value] : {std::pair{"Addr1", "192"}, std::pair{"Addr2", "168"},
                                     std::pair{"Addr3", "251"}, std::pair{"Addr4", "1"}}) {
        EXPECT_EQ(settings::getIniValue(key, "IP_ADDRESS", ini), value) << key;
    }
    EXPECT_FALSE(button("Command_AutoDisConnect")->isEnabled());
    EXPECT_TRUE(action("mnuView_Channel_0Only")->isChecked());
    EXPECT_TRUE(action("mnuViewNumOfDataIs100")->isChecked());
    EXPECT_TRUE(action("mnuView_UpdateInterval_Index2")->isChecked());
    EXPECT_FALSE(action("mnuView_Channel")->isEnabled());
    EXPECT_FALSE(action("mnuFile_SaveGraph")->isEnabled());
    // Timers and the socket carry their names too, for tools that look them up.
    for (const char* name :
         {"Timer_AutoConnect", "Timer_AutoDisConnect", "Timer_WinsockSend", "Timer_KeepPlotting"}) {
        // Looking up each timer and the socket by object name shows that they carry their names.
        EXPECT_NE(window->findChild<QTimer*>(name), nullptr) << name;
    }
    EXPECT_NE(window->findChild<QTcpSocket*>("Winsock1"), nullptr);
    // The chart area says what will appear there.
    EXPECT_TRUE(label("Label_ChartHint")->isVisible());
    EXPECT_EQ(label("Label_ChartHint")->text(), "接続するとグラフが表示されます");
    delete window.data();
}

// A Custom mode is ticked only when a usable range for channel 0 is stored too. Opening the window
// never writes a mode key where none was stored.
TEST_F(AnalogWindowIdle, LoadingASectionShowsItsRangeModeWithoutStoringOne) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: no key
        bool withRange;
        bool custom;  // "ユーザー設定" ticked
    };
    const Case cases[] = {
        {"no mode stored", nullptr, false, false},
        {"custom without a usable range", "CUSTOM", false, false},
        {"custom with a range", "CUSTOM", true, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folders object, then the Addr keys point the window at this
        // test's address so it loads that section.
        testsupport::TempFolders fresh;
        const QString ini = settings::iniFilePath();
        const QStringList parts = address.split('.');
        for (int i = 0; i < 4; ++i) {
            settings::writePrivateProfileString("IP_ADDRESS", "Addr" + QString::number(i + 1),
                                                parts[i], ini);
        }
        if (c.stored)
            settings::writePrivateProfileString(address, "mnuView_YAxis_DataScale", c.stored, ini);
        if (c.withRange) {
            settings::writePrivateProfileString(address, "YAxis_DataScale_Text_Maximum_Ch(0)",
                                                "500", ini);
            settings::writePrivateProfileString(address, "YAxis_DataScale_Text_Minimum_Ch(0)",
                                                "-500", ini);
        }
        openWindow();
        EXPECT_EQ(action("mnuView_YAxis_DataScale_Custom")->isChecked(), c.custom) << c.name;
        EXPECT_EQ(action("mnuView_YAxis_DataScale_Auto")->isChecked(), !c.custom) << c.name;
        // A missing key reads back as settings::kIniError, so in the no-mode case this proves the
        // window stored nothing.
        EXPECT_EQ(settings::getIniValue("mnuView_YAxis_DataScale", address, ini),
                  c.stored ? QString(c.stored) : settings::kIniError)
            << c.name;
        delete window.data();
    }
}

// The group-box title doubles the ampersand so Qt shows it as a character rather than a shortcut
// marker. The label and the window title keep the plain A&B.
TEST_F(AnalogWindowIdle, AnAmpersandInTheUnitNameIsShownAsItIs) {
    settings::writePrivateProfileString(address, "UnitName", "A&B", settings::iniFilePath());
    openWindow();
    EXPECT_EQ(window->findChild<QGroupBox*>("Frame1")->title(),
              "ユニット名：A&&B(" + address + ")");
    EXPECT_EQ(label("Label_UnitName")->text(), "A&B");
    EXPECT_EQ(window->windowTitle(), "IPアドレスでプロットする - A&B(" + address + ")");
    delete window.data();
}

// dialogOf makes a top-level QWidget owned by the given window and named like a settings dialog.
// Closing one monitor window must close only its own dialog, so theirs stays visible.
TEST_F(AnalogWindowIdle, ClosingAWindowClosesOnlyTheDialogsItOpened) {
    // Settings dialogs are windows owned by the monitor window that opened them.
    auto dialogOf = [](QWidget* opener) {
        auto* dialog = new QWidget(opener, Qt::Window);
        dialog->setObjectName("Form_SettingWatch");
        dialog->show();
        return QPointer<QWidget>(dialog);
    };
    openWindow();
    // A second window, built directly with the same prompt, owns the other dialog.
    QPointer<analog::Form_PlotWithIPAddr> other = new analog::Form_PlotWithIPAddr(&prompt);
    other->show();
    const QPointer<QWidget> mine = dialogOf(window);
    const QPointer<QWidget> theirs = dialogOf(other);

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(theirs && theirs->isVisible());
    // mine may be deleted (null) or only hidden, and both count as closed.
    EXPECT_TRUE(!mine || !mine->isVisible());
    delete other.data();
}

TEST_F(AnalogWindowIdle, SectionSwitchAnswers) {
    const QString ini = settings::iniFilePath();
    settings::writePrivateProfileString("127.0.9.9", "UnitName", "第二工場", ini);
    settings::writePrivateProfileString("127.0.9.9", "Text_Memo_Ch(0)", "一行目\n二行目", ini);
    settings::writePrivateProfileString("127.0.9.9", "Text_BigViewCh(1)", "", ini);
    openWindow();

    struct Case {
        std::optional<QString> answer;
        const char* message;  // nullptr: none
        const char* title;
    };
    // Each refused answer leaves the section unchanged. Cancel (nullopt) and an empty answer are
    // silent. Three parts, five parts or a non-digit part bring an input error. KFJ, in either
    // letter case, brings a message of its own.
    const Case refused[] = {
        {std::nullopt, nullptr, nullptr},
        {QString(), nullptr, nullptr},
        {"127.0.9", "入力が不正です。", "入力エラー"},
        {"127.0.9.9.1", "入力が不正です。", "入力エラー"},
        {"127.0.x.9", "IPアドレスを半角数字で入力してください。", "入力エラー"},
        {"KFJ", "Hello!", "Thank you for using me."},
        {"kfj", "Hello!", "Thank you for using me."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.answer.value_or("(cancel)").toStdString());
        prompt.expectInput("切り替える画面を、IPアドレスを入力して指定してください。",
                           "画面の切り替え", c.answer);
        if (c.message) {
            prompt.expectMessage(
                c.message, c.title,
                QString(c.title) == "入力エラー" ? PromptIcon::Critical : PromptIcon::None);
        }
        trigger("mnuFile_ChangeSectionIP");
        EXPECT_TRUE(prompt.done());
        EXPECT_EQ(window->getSectionIP(), address);
    }

    prompt.expectInput("切り替える画面を、IPアドレスを入力して指定してください。", "画面の切り替え",
                       QString("127.0.9.9"));
    // The switch loads the new section's settings. The boxes take the new address and the memo
    // keeps its line break. The empty stored title stays empty while channel 0's missing one shows
    // 入力0, and every latest-value cell goes back to ---.
    trigger("mnuFile_ChangeSectionIP");
    EXPECT_TRUE(prompt.done());
    EXPECT_EQ(window->getSectionIP(), "127.0.9.9");
    EXPECT_EQ(label("Label_SectionIP")->text(), "127.0.9.9");
    EXPECT_EQ(lineEdit("Text3")->text(), "9");
    EXPECT_EQ(label("Label_UnitName")->text(), "第二工場");
    EXPECT_EQ(log(), "IPアドレス127.0.9.9の設定ファイルを読み込み、画面を切り替えました");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Text_Memo_Ch0")->toPlainText(), "一行目\n二行目");
    EXPECT_EQ(lineEdit("Text_BigViewCh0")->text(), "入力0");
    EXPECT_EQ(lineEdit("Text_BigViewCh1")->text(), "");
    for (int ch = 0; ch < 2; ++ch) {
        for (int item = 0; item < 4; ++item) {
            EXPECT_EQ(
                label(QStringLiteral("Label_Ch%1LatestVal%2").arg(ch).arg(item).toLatin1())->text(),
                "---");
        }
    }
    delete window.data();
}

// Each answer goes through the same input prompt. The data size and the custom tick change only
// for accepted answers: 3.5 gives 4 and 2.5 gives 2, while 0, 10001 and -5 fail the 1 to 10000
// range.
TEST_F(AnalogWindowIdle, CustomDataCountAnswers) {
    openWindow();
    const QString prompted = "表示するデータ数を入力してください。\r\n(最大値：10000)";
    const QString title = "表示するデータ数の入力";
    const QString digits = "入力が正しくありません。半角数字で入力してください。";
    const QString range = "入力が正しくありません。1～10000の範囲の整数で入力してください。";
    struct Case {
        std::optional<QString> answer;
        QString message;  // empty: none
        QString messageTitle;
        int dataSize;       // of the stores afterwards
        bool customTicked;  // "ユーザー設定" ticked afterwards
    };
    const Case cases[] = {
        {"0", range, "入力エラー", 100, false},
        {"10001", range, "入力エラー", 100, false},
        {"-5", range, "入力エラー", 100, false},
        {"abc", digits, "入力エラー", 100, false},
        {"KFJ", "Hello!", "Thank you for using me.", 100, false},
        {"99999999999", {}, {}, 100, false},  // beyond 32 bits: dropped silently
        {std::nullopt, {}, {}, 100, false},
        {"2.5", {}, {}, 2, true},  // halves round to even
        {"10000", {}, {}, 10000, true},
        {"3.5", {}, {}, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)").toStdString());
        prompt.expectInput(prompted, title, c.answer);
        if (!c.message.isEmpty()) {
            prompt.expectMessage(
                c.message, c.messageTitle,
                c.messageTitle == "入力エラー" ? PromptIcon::Critical : PromptIcon::None);
        }
        trigger("mnuViewNumOfDataIsUserCustom");
        EXPECT_TRUE(prompt.done());
        // All three stores must take the same size, including ChAll.
        EXPECT_EQ(window->stores().Ch0.getDataSize(), c.dataSize) << "Ch0";
        EXPECT_EQ(window->stores().Ch1.getDataSize(), c.dataSize) << "Ch1";
        EXPECT_EQ(window->stores().ChAll.getDataSize(), c.dataSize) << "ChAll";
        EXPECT_EQ(action("mnuViewNumOfDataIsUserCustom")->isChecked(), c.customTicked);
        EXPECT_EQ(action("mnuViewNumOfDataIs100")->isChecked(), !c.customTicked);
    }
    // Choosing a fixed count afterwards unticks the custom item.
    trigger("mnuViewNumOfDataIs20");
    EXPECT_EQ(window->stores().ChAll.getDataSize(), 20);
    EXPECT_FALSE(action("mnuViewNumOfDataIsUserCustom")->isChecked());
    delete window.data();
}

// The redraw timer starts at 3000 ms. Each of the seven interval items sets it to its seconds
// times 1000 and ticks only itself; for example, Index4 gives 10 s, which is 10000 ms.
TEST_F(AnalogWindowIdle, MenusTickOneItemAndSetTheRedrawInterval) {
    openWindow();
    auto* timer = window->findChild<QTimer*>("Timer_KeepPlotting");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 3000);
    const int seconds[] = {1, 2, 3, 5, 10, 30, 60};
    for (int i = 0; i < 7; ++i) {
        trigger(QStringLiteral("mnuView_UpdateInterval_Index%1").arg(i).toLatin1());
        EXPECT_EQ(timer->interval(), seconds[i] * 1000) << i;
        for (int j = 0; j < 7; ++j) {
            EXPECT_EQ(action(QStringLiteral("mnuView_UpdateInterval_Index%1").arg(j).toLatin1())
                          ->isChecked(),
                      i == j)
                << i << " " << j;
        }
    }
    // Choosing AfterScaling for Ch1 sets its data type to 1 and ticks only that item, while Ch0
    // keeps type 0 with its first item ticked.
    const char* const kinds[] = {"_ChangeData_BeforeScaling", "_ChangeData_AfterScaling",
                                 "_ChangeData_AvgData", "_ChangeData_AvgScaleData"};
    trigger("mnuSettingCh1_ChangeData_AfterScaling");
    EXPECT_EQ(window->stores().Ch1.getDataType(), 1);
    EXPECT_EQ(window->stores().Ch0.getDataType(), 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(action(QByteArray("mnuSettingCh1") + kinds[k])->isChecked(), k == 1) << k;
        EXPECT_EQ(action(QByteArray("mnuSettingCh0") + kinds[k])->isChecked(), k == 0) << k;
    }
    // Without averaging the average kinds cannot be chosen.
    EXPECT_FALSE(action("mnuSettingCh0_ChangeData_AvgData")->isEnabled());
    delete window.data();
}

// The top-level widgets are recorded before the trigger, so the new window is the one form not in
// that set. shell::opener() must then name this window.
TEST_F(AnalogWindowIdle, AnotherWindowStartsFromTheLastAddressWithThisOneAsOpener) {
    openWindow();
    const QWidgetList existing = QApplication::topLevelWidgets();
    const QSet<QWidget*> before(existing.begin(), existing.end());
    trigger("mnuFile_WakeUpAnother");
    analog::Form_PlotWithIPAddr* another = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<analog::Form_PlotWithIPAddr*>(w);
        if (form && !before.contains(w)) another = form;
    }
    ASSERT_NE(another, nullptr);
    EXPECT_EQ(shell::opener(), window.data());
    EXPECT_TRUE(another->isVisible());
    EXPECT_EQ(another->getSectionIP(), address);
    EXPECT_TRUE(another->findChild<QPushButton*>("Command_AutoConnect")->isEnabled());
    delete another;
    delete window.data();
}

// The memo holds line breaks, an empty line and markup-like text. A new window must read it back
// unchanged as plain text, and the empty memo must stay empty.
TEST_F(AnalogWindowIdle, MemosWithLineBreaksSurviveSaveAndReload) {
    openWindow();
    auto* memo0 = window->findChild<QPlainTextEdit*>("Text_Memo_Ch0");
    auto* memo1 = window->findChild<QPlainTextEdit*>("Text_Memo_Ch1");
    memo0->setPlainText("ライン1の温度\n点検: 毎週月曜\n\n<b>太字ではない</b>");
    memo1->setPlainText("");
    button("Command_Save_Memo")->click();
    EXPECT_EQ(log(), "メモを保存しました");
    delete window.data();

    openWindow();
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Text_Memo_Ch0")->toPlainText(),
              "ライン1の温度\n点検: 毎週月曜\n\n<b>太字ではない</b>");
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("Text_Memo_Ch1")->toPlainText(), "");
    delete window.data();
}

// makeReadOnly returns the file's bytes beforehand, so the later comparison shows the refused save
// left the file untouched. The permissions are restored at the end.
TEST_F(AnalogWindowIdle, MemosTheSettingsFileRefusesAreNotReportedAsSaved) {
    openWindow();
    window->findChild<QPlainTextEdit*>("Text_Memo_Ch0")->setPlainText("点検: 毎週月曜");
    const QString ini = settings::iniFilePath();
    const QByteArray before = testsupport::makeReadOnly(ini);
    button("Command_Save_Memo")->click();
    EXPECT_EQ(log(),
              "メモを保存できませんでした: 設定ファイルに書き込めません（読み取り専用）: " + ini);
    EXPECT_EQ(testsupport::fileBytes(ini), before);
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    delete window.data();
}

// The title is saved by the close itself, then read back both from the INI file and by a new
// window.
TEST_F(AnalogWindowIdle, BigViewTitlesAreSavedWhenTheWindowCloses) {
    openWindow();
    lineEdit("Text_BigViewCh0")->setText("炉内温度");
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 5000));
    EXPECT_EQ(settings::getIniValue("Text_BigViewCh(0)", address, settings::iniFilePath()),
              "炉内温度");
    openWindow();
    EXPECT_EQ(lineEdit("Text_BigViewCh0")->text(), "炉内温度");
    delete window.data();
}

}  // namespace
