// The counter monitor window: its first start and menus without a unit, then against simulated
// counter units on loopback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "app/MainWindows.h"
#include "counter/ui/AndonPanel.h"
#include "monitor/LabelUpdater.h"
#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"
#include "shell/Form_Start.h"
#include "shell/Opener.h"
#include "tests/counter/ui/CounterWindowFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using counter::CounterDisplay;
using platform::PromptIcon;

// The ini in use for the current test.
QString ini() {
    return settings::iniFilePath();
}

QString stored(const QString& section, const QString& key) {
    return settings::getIniValue(key, section, ini());
}

// --- without a unit

class CounterWindowAtStart : public ::testing::Test, protected countertest::CounterWindowFixture {
  protected:
    // The settings section of the unit the window points at.
    QString section() const { return "(CT)" + window->getSectionIP(); }
    bool checked(const char* name) const { return action(name)->isChecked(); }
    // The timer runs only while a refresh interval is chosen.
    bool timerActive() const {
        return window->findChild<QTimer*>("Timer_KeepPlotting")->isActive();
    }
};

TEST_F(CounterWindowAtStart, FreshSettingsShowTheDefaultUnitOnTheAndonPanel) {
    openWindow();
    // With fresh settings the window takes the default address and stores it one octet per Addr
    // key.
    EXPECT_EQ(window->getSectionIP(), "192.168.251.1");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(stored("(CT)IP_ADDRESS", "Addr" + QString::number(i)),
                  QString("192.168.251.1").split('.')[i - 1]);
    }
    EXPECT_EQ(window->findChild<QLineEdit*>("Text1")->text(), "192");
    EXPECT_EQ(window->getUnitName(), "---");
    EXPECT_EQ(window->windowTitle(), "IPアドレスでプロットする - ---(192.168.251.1)");
    // While idle, only connecting is offered.
    EXPECT_FALSE(button("Command_AutoDisConnect")->isEnabled());
    EXPECT_TRUE(button("Command_AutoConnect")->isEnabled());

    // Display kind 3, the Andon panel, is the default, with the chart hidden.
    EXPECT_EQ(window->display(), CounterDisplay::Andon);
    EXPECT_TRUE(window->findChild<counter::AndonPanel*>("Frame_Andon")->isVisible());
    EXPECT_FALSE(window->findChild<platform::ChartView*>("MSChart1")->isVisible());
    EXPECT_TRUE(checked("mnuView_Change_Graph_Type3"));
    // Item 3 stands for 100 samples.
    EXPECT_TRUE(checked("mnuView_NumOfData_Index3"));
    EXPECT_EQ(window->stores().channel(0).getDataSize(), 100);
    EXPECT_TRUE(checked("mnuView_YAxis_DataScale_Auto"));
    EXPECT_TRUE(checked("mnuView_UpdateInterval_Index0"));
    EXPECT_FALSE(timerActive());  // refreshed on every reception instead
    // The axis menus act on the all-inputs chart only.
    EXPECT_FALSE(action("mnuView_XAxis")->isEnabled());
    EXPECT_FALSE(action("mnuView_YAxis")->isEnabled());
    EXPECT_EQ(window->findChild<QLineEdit*>("Text_Ch0")->text(), "入力0");
    EXPECT_EQ(label("Label_NowValueCh1")->text(), "---");
    // The settings dialogs come with the window; the unit search only once the program has
    // set it up.
    for (const char* name :
         {"mnuTargetValSetting", "mnuSettingLogging", "mnuView_YAxis_DataScale_Custom"}) {
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(action("mnuSearchKvx")->isEnabled());
    // Both results-with-target charts exist, asking for targets.
    EXPECT_EQ(window->chartView(CounterDisplay::TargetInput0).chartTitle(),
              "  目標値を設定してください  ");
    EXPECT_TRUE(prompt.done());
}

TEST_F(CounterWindowAtStart, StoredChoicesAreShownAndEachNewChoiceIsStored) {
    const QString unitSection = "(CT)192.168.251.1";
    // Choices stored before the window opens are what it reads at start.
    settings::writePrivateProfileString(unitSection, "mnuView_NumOfData", "CUSTOM_250", ini());
    settings::writePrivateProfileString(unitSection, "mnuView_Change_Graph_Type", "0", ini());
    settings::writePrivateProfileString(unitSection, "mnuView_YAxis_DataScale", "CUSTOM_-5_50",
                                        ini());
    settings::writePrivateProfileString(unitSection, "Text_Ch(1)", "第2ライン", ini());
    openWindow();
    EXPECT_TRUE(checked("mnuView_NumOfData_Custom"));
    EXPECT_FALSE(checked("mnuView_NumOfData_Index3"));
    // The custom 250 applies to both inputs.
    EXPECT_EQ(window->stores().channel(0).getDataSize(), 250);
    EXPECT_EQ(window->stores().channel(1).getDataSize(), 250);
    // Kind 0 is the all-inputs chart, the only display with the axis menus enabled.
    EXPECT_EQ(window->display(), CounterDisplay::AllInputs);
    EXPECT_TRUE(action("mnuView_XAxis")->isEnabled());
    EXPECT_TRUE(checked("mnuView_YAxis_DataScale_Custom"));
    EXPECT_EQ(
        window->chartView(CounterDisplay::AllInputs).axisRange(platform::ChartView::Axis::Primary),
        std::make_pair(-5.0, 50.0));
    EXPECT_EQ(window->findChild<QLineEdit*>("Text_Ch1")->text(), "第2ライン");

    // Each display enables the axis menus only for the all-inputs chart.
    struct Case {
        int kind;
        bool axisMenus;
    };
    // Each choice checks exactly its own item of the four, stores its kind, and enables the axis
    // menus only for kind 0. This order leaves kind 3 chosen at the end.
    for (const Case& c : {Case{2, false}, Case{0, true}, Case{1, false}, Case{3, false}}) {
        const QByteArray item = "mnuView_Change_Graph_Type" + QByteArray::number(c.kind);
        trigger(item.constData());
        EXPECT_EQ(static_cast<int>(window->display()), c.kind);
        EXPECT_EQ(action("mnuView_XAxis")->isEnabled(), c.axisMenus) << c.kind;
        EXPECT_EQ(action("mnuView_YAxis")->isEnabled(), c.axisMenus) << c.kind;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(checked(("mnuView_Change_Graph_Type" + QByteArray::number(k)).constData()),
                      k == c.kind);
        }
        EXPECT_EQ(stored(unitSection, "mnuView_Change_Graph_Type"), QString::number(c.kind));
    }

    trigger("mnuView_UpdateInterval_Index4");  // 5秒
    EXPECT_TRUE(timerActive());
    // The interval is in milliseconds: 5000 for 5 s.
    EXPECT_EQ(window->findChild<QTimer*>("Timer_KeepPlotting")->interval(), 5000);
    EXPECT_EQ(stored(unitSection, "mnuView_UpdateInterval_Index"), "4");
    EXPECT_FALSE(checked("mnuView_UpdateInterval_Index0"));
    // Item 0 refreshes on each reception, so the timer stops.
    trigger("mnuView_UpdateInterval_Index0");
    EXPECT_FALSE(timerActive());

    // Item 1 is 20 samples. It is stored as its bare index and unchecks the custom item.
    trigger("mnuView_NumOfData_Index1");
    EXPECT_EQ(window->stores().channel(0).getDataSize(), 20);
    EXPECT_FALSE(checked("mnuView_NumOfData_Custom"));
    EXPECT_EQ(stored(unitSection, "mnuView_NumOfData"), "1");
    trigger("mnuView_YAxis_DataScale_Auto");
    EXPECT_TRUE(checked("mnuView_YAxis_DataScale_Auto"));
    EXPECT_FALSE(checked("mnuView_YAxis_DataScale_Custom"));
    EXPECT_EQ(stored(unitSection, "mnuView_YAxis_DataScale"), "AUTO");
    // The call passes 900 then 100, and the stored form is CUSTOM_100_900, with the lower bound
    // first.
    EXPECT_TRUE(window->Update_YAxis_DataScale(900, 100).ok());
    EXPECT_TRUE(checked("mnuView_YAxis_DataScale_Custom"));
    EXPECT_EQ(stored(unitSection, "mnuView_YAxis_DataScale"), "CUSTOM_100_900");
    EXPECT_TRUE(prompt.done());
}

TEST_F(CounterWindowAtStart, CustomDataSizeTakesOneToTenThousandAndExplainsAnythingElse) {
    openWindow();
    const QString digits = "入力が正しくありません。半角数字で入力してください。";
    const QString range = "入力が正しくありません。1～10000の範囲の整数で入力してください。";
    struct Case {
        std::optional<QString> answer;
        QString message;  // "" for none
        QString title;
        int size;  // data size afterwards
    };
    // Text, an empty answer and Cancel all give the digits message, and 0 and 10001 give the range
    // message. "KFJ" gives a message of its own with no icon. Only 250 changes the size.
    const Case cases[] = {
        {"abc", digits, "入力エラー", 100},
        {"", digits, "入力エラー", 100},
        {std::nullopt, digits, "入力エラー", 100},
        {"0", range, "入力エラー", 100},
        {"10001", range, "入力エラー", 100},
        {"KFJ", "Hello!", "Thank you for using me.", 100},
        {"250", "", "", 250},
    };
    for (const Case& c : cases) {
        // Cancel shows in the trace as "(Cancel)".
        SCOPED_TRACE(c.answer.value_or("(Cancel)").toStdString());
        prompt.expectInput("表示するデータ数を入力してください。\r\n(最大値：10000)",
                           "表示するデータ数の入力", c.answer);
        // The message is queued after the input box, the order in which the menu asks them.
        if (!c.message.isEmpty()) {
            prompt.expectMessage(c.message, c.title,
                                 c.answer == "KFJ" ? PromptIcon::None : PromptIcon::Critical);
        }
        trigger("mnuView_NumOfData_Custom");
        EXPECT_TRUE(prompt.done());
        EXPECT_EQ(window->stores().channel(0).getDataSize(), c.size);
        // A refused answer keeps item 3 checked and the custom item unchecked.
        EXPECT_EQ(checked("mnuView_NumOfData_Custom"), c.size == 250);
        EXPECT_EQ(checked("mnuView_NumOfData_Index3"), c.size == 100);
    }
    // Only the accepted count is stored.
    EXPECT_EQ(stored(section(), "mnuView_NumOfData"), "CUSTOM_250");
}

TEST_F(CounterWindowAtStart, AnIdleWindowClosesAtOnceAndKeepsItsInputNames) {
    openWindow();
    auto* name = window->findChild<QLineEdit*>("Text_Ch0");
    name->clear();
    QTest::keyClicks(name, "Line A");
    // An idle window's close returns true, and the window is deleted shortly after.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    // The typed name is stored on closing; the untouched input keeps its default name.
    EXPECT_EQ(stored("(CT)192.168.251.1", "Text_Ch(0)"), "Line A");
    EXPECT_EQ(stored("(CT)192.168.251.1", "Text_Ch(1)"), "入力1");
}

TEST_F(CounterWindowAtStart, OpenedFromAnAnalogWindowItConnectsOnlyToAUnitUsedBefore) {
    // No counter unit was ever used: the default address is no unit to reach, and the
    // loopback guard would fail this test at once if the window tried.
    auto* analogWindow = new analog::Form_PlotWithIPAddr(&prompt);
    shell::setOpener(analogWindow);
    openWindow();
    // Gives any connect the window might start time to begin.
    QTest::qWait(300);
    // State 0: not connected.
    EXPECT_EQ(window->ConnectState(), 0);
    EXPECT_TRUE(button("Command_AutoConnect")->isEnabled());
    EXPECT_EQ(log(), "接続するKorvexのIPアドレスを入力してください");
    delete analogWindow;
    EXPECT_TRUE(prompt.done());
}

// --- against simulated units

// Frames stamped from Monday 2026-12-14 09:10:00 on, one second apart.
const QStringList kClock = {"--rate", "20", "--clock", "2026-12-14T09:10:00", "--clock-step", "1"};

// Notes, for each message shown, whether the unit had seen the command session open by then.
class SessionWatchingPrompt final : public platform::UserPrompt {
  public:
    // Forwards every call to inner. For message alone, it first notes whether the unit's output
    // yet holds a session-open line.
    SessionWatchingPrompt(platform::UserPrompt& inner, const testsupport::UnitSimProcess& unit)
        : inner_(inner), unit_(unit) {}
    // One entry per message shown, in order.
    QList<bool> sessionOpenAtMessage;

    platform::PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                                   platform::PromptButtons buttons) override {
        sessionOpenAtMessage << (unit_.count("session open from") > 0);
        return inner_.message(text, title, icon, buttons);
    }
    std::optional<QString> input(const QString& t, const QString& ti, const QString& i) override {
        return inner_.input(t, ti, i);
    }
    std::optional<QString> pickFolder(const QString& d, bool b, const QString& s) override {
        return inner_.pickFolder(d, b, s);
    }
    std::optional<QString> openFile(const QString& t, const QString& f, const QString& x) override {
        return inner_.openFile(t, f, x);
    }
    std::optional<QString> saveFile(const QString& t, const QString& p, const QString& f) override {
        return inner_.saveFile(t, p, f);
    }
    std::optional<platform::LoginAnswer> login(const QString& t, const QString& x,
                                               const QString& u) override {
        return inner_.login(t, x, u);
    }

  private:
    // Both are held by reference, so the wrapped prompt and the unit must outlive this object.
    platform::UserPrompt& inner_;
    const testsupport::UnitSimProcess& unit_;
};

class CounterWindow : public ::testing::Test, protected countertest::CounterWindowFixture {
  protected:
    void SetUp() override {
        // One unit per test, at the address made for the current test, running on the simulated
        // clock.
        ASSERT_EQ(startUnits({testsupport::UnitSimProcess::addressForCurrentTest()}, kClock), "");
        // Start 09:00 and one target of 50 at 10:30, written before any window reads them.
        writeTargets(address, "09:00", {{"10:30", 50}});
    }
    // Waits up to 10 s for the window's count of received frames to reach count.
    bool waitForFrames(quint64 count) {
        return QTest::qWaitFor([&] { return window->receivedFrameCount() >= count; }, 10000);
    }
    QStringList filesIn(const QString& dir) const {
        // Only CSV files count as written logs.
        return QDir(dir).entryList({"*.csv"}, QDir::Files);
    }
};

TEST_F(CounterWindow, ConnectFillsTheAndonPanelAndChartsAndDisconnectWritesTheWaitingLogs) {
    const QString resultsDir = folders.documents() + "/results/";
    const QString targetDir = folders.documents() + "/target/";
    QDir().mkpath(resultsDir);
    QDir().mkpath(targetDir);
    const QString section = "(CT)" + address;
    // Input 0's target datalog is switched on in the unit section before the window opens, so the
    // window reads it at start.
    settings::writePrivateProfileString(section, "Ch(0)_Check_TargetDatalog", "1", ini());
    settings::writePrivateProfileString(section, "Ch(0)_Text_TargetDatalogOutput", targetDir,
                                        ini());
    // The wrapper goes in before openWindow, which hands the window windowPrompt.
    SessionWatchingPrompt watching(prompt, *unit);
    windowPrompt = &watching;
    openWindow();
    // The unit works 08:00 to 17:00; nothing was stored yet.
    ASSERT_TRUE(connectToUnit(true)) << log().toStdString() << unit->output().toStdString();
    EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
    // The question came before the session opened: no frame met half-loaded settings.
    EXPECT_EQ(watching.sessionOpenAtMessage, QList<bool>{false});
    // Answering OK stored the unit's schedule, which starts at hour 8.
    EXPECT_EQ(stored(section, "Worktime_Radio_Work"), "1");
    EXPECT_EQ(stored(section, "Worktime_Start_h"), "8");
    EXPECT_EQ(window->getSectionIP(), address);
    EXPECT_EQ(stored(section, "UnitName"), window->getUnitName());
    EXPECT_TRUE(unit->waitFor(address + " session login ok"));

    // Results logging for input 0, as the logging dialog starts it.
    window->setLoggingSetting_CheckLog(0, 1);
    window->setLoggingSetting_CSVDataSize(0, 5000);
    window->updateLogDataSize(0, 5000);
    window->setLogData_OutputDir_CountVal(0, resultsDir);
    window->setFlag_InLogging(true);
    EXPECT_TRUE(label("Label_LoggingNow")->isVisible());

    ASSERT_TRUE(waitForFrames(10));
    // Refreshed on every reception: the panel shows the newest sample (with the next frame).
    window->findChild<monitor::LabelUpdater*>()->flush();
    const counter::CTChannelClass& ch0 = window->stores().channel(0);
    EXPECT_EQ(label("Label_NowValueCh0")->text(), QString::number(ch0.getResults(0)));
    // 10:30, worth 50, is the only target and still ahead.
    EXPECT_EQ(label("Label_TargetValueCh0")->text(), "50");
    EXPECT_EQ(label("Label_Timestamp")->text(),
              QString::fromLatin1(ch0.getTimeStamp(0).data(), ch0.getTimeStamp(0).size()));
    // The simulated clock starts at 09:10, so the early stamps hold ")09:1".
    EXPECT_TRUE(label("Label_Timestamp")->text().contains(")09:1"));

    trigger("mnuView_Change_Graph_Type0");
    const platform::ChartView& all = window->chartView(CounterDisplay::AllInputs);
    // 100 rows, the default sample count.
    EXPECT_EQ(all.rowCount(), 100);
    EXPECT_FALSE(std::isnan(all.cell(0, 0)));
    EXPECT_EQ(all.columnCount(), 4);  // both target lines while connected
    // Column 2 is input 0's target line, 50 at the first row.
    EXPECT_EQ(all.cell(0, 2), 50);
    trigger("mnuView_Change_Graph_Type1");
    const platform::ChartView& target0 = window->chartView(CounterDisplay::TargetInput0);
    EXPECT_EQ(target0.rowCount(), 91);              // 09:00 to 10:30
    EXPECT_FALSE(std::isnan(target0.cell(10, 0)));  // 09:10, the first result

    // Disconnecting writes the waiting logs, one CSV in each folder. It also hides the logging
    // label, ends logging, empties the stores and stops the unit's command task.
    ASSERT_TRUE(disconnectFromUnit()) << log().toStdString();
    EXPECT_EQ(filesIn(resultsDir).size(), 1u) << resultsDir.toStdString();
    EXPECT_EQ(filesIn(targetDir).size(), 1u) << targetDir.toStdString();
    EXPECT_FALSE(label("Label_LoggingNow")->isVisible());
    EXPECT_FALSE(window->getFlag_InLogging());
    EXPECT_TRUE(window->stores().channel(0).getTimeStamp(0).empty());
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"));
    // A reconnect to the same unit goes on with the day's chart.
    const double first = target0.cell(10, 0);
    // No login this time, as it is asked once per window.
    ASSERT_TRUE(connectToUnit(false, false)) << log().toStdString();
    EXPECT_EQ(target0.cell(10, 0), first);
    EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
}

TEST_F(CounterWindow, ExitWritesTheWaitingLogsBeforeTheStoresAreEmptied) {
    const QString resultsDir = folders.documents() + "/results/";
    QDir().mkpath(resultsDir);
    openWindow();
    ASSERT_TRUE(connectToUnit(true));
    window->setLoggingSetting_CheckLog(1, 1);
    window->setLoggingSetting_CSVDataSize(1, 5000);
    window->updateLogDataSize(1, 5000);
    window->setLogData_OutputDir_CountVal(1, resultsDir);
    window->setFlag_InLogging(true);
    ASSERT_TRUE(waitForFrames(6));
    // Exit writes input 1's waiting log before the stores are emptied.
    trigger("mnuFile_Exit");
    EXPECT_EQ(filesIn(resultsDir).size(), 1u);
    // The unit's tasks are stopped before the window goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 20000))
        << unit->output().toStdString();
    // The command task is stopped exactly once.
    EXPECT_EQ(unit->count(address + " task command stopped"), 1);
    EXPECT_TRUE(prompt.done());
}

TEST_F(CounterWindow, WithARefreshIntervalTheDisplaysChangeOnlyOnTheTimer) {
    openWindow();
    // A 5 s refresh is chosen before connecting.
    trigger("mnuView_UpdateInterval_Index4");  // 5秒
    ASSERT_TRUE(connectToUnit(true));
    ASSERT_TRUE(waitForFrames(20));
    // The test expects 20 frames to arrive before the first 5 s tick, so the panel is still
    // unrefreshed.
    EXPECT_EQ(label("Label_NowValueCh0")->text(), "---");  // frames came, no refresh yet
    // Waits up to 7 s, longer than one interval, for the first refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return label("Label_NowValueCh0")->text() != "---"; }, 7000));
    const QString shown = label("Label_NowValueCh0")->text();
    // The test expects no tick within the next 20 frames, so the shown value stays.
    ASSERT_TRUE(waitForFrames(window->receivedFrameCount() + 20));
    EXPECT_EQ(label("Label_NowValueCh0")->text(), shown);
}

TEST_F(CounterWindow, OpenedFromAnAnalogWindowItConnectsToTheLastCounterUnitAtOnce) {
    auto analogWindow = std::make_unique<analog::Form_PlotWithIPAddr>(&prompt);
    shell::setOpener(analogWindow.get());
    // Opened from an analog window, the counter window connects on its own, so the login and the
    // schedule question are queued before it opens.
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    expectScheduleQuestion();
    openWindow();
    // Waits until the window is connected (state 2) with an empty log.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->ConnectState() == 2 && log().isEmpty(); }, 15000))
        << log().toStdString() << unit->output().toStdString();
    EXPECT_EQ(window->getSectionIP(), address);
    EXPECT_TRUE(prompt.done());
    // Cleared before analogWindow is destroyed at the end of the test.
    shell::setOpener(nullptr);
}

TEST_F(CounterWindow, CloseWhileConnectedDisconnectsFirstThenCloses) {
    openWindow();
    ASSERT_TRUE(connectToUnit(true));
    // Closing while connected is refused at first; the window disconnects and then closes itself.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 15000))
        << unit->output().toStdString();
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"));
    EXPECT_TRUE(prompt.done());
}

class CounterWindowTwoUnits : public CounterWindow {
  protected:
    void SetUp() override {
        // The second unit's address for this test.
        second = testsupport::UnitSimProcess::addressForCurrentTest(1);
        ASSERT_EQ(
            startUnits({testsupport::UnitSimProcess::addressForCurrentTest(), second}, kClock), "");
        writeTargets(address, "09:00", {{"10:30", 50}});
        writeTargets(second, "09:00", {{"12:00", 300}});
        // The first unit's schedule is known; the second's is not.
        const QString section = "(CT)" + address;
        for (const auto& [key, value] :
             QList<QPair<QString, QString>>{{"Worktime_Radio_Work", "1"},
                                            {"Worktime_Start_h", "8"},
                                            {"Worktime_Start_m", "0"},
                                            {"Worktime_End_h", "17"},
                                            {"Worktime_End_m", "0"},
                                            {"Worktime_Work_Week", "62"}}) {
            settings::writePrivateProfileString(section, key, value, ini());
        }
    }
    QString second;
};

TEST_F(CounterWindowTwoUnits, MovingToAnotherUnitShowsOnlyItsTargetsAndItsSchedule) {
    openWindow();
    ASSERT_TRUE(connectToUnit()) << log().toStdString();  // no schedule question
    ASSERT_TRUE(waitForFrames(4));
    const platform::ChartView& target0 = window->chartView(CounterDisplay::TargetInput0);
    trigger("mnuView_Change_Graph_Type1");
    // 91 rows: 09:00 to 10:30 from the first unit's targets.
    ASSERT_EQ(target0.rowCount(), 91);

    // Typing into the boxes while connected moves nothing.
    const QStringList parts = second.split('.');
    // Only the address boxes change; the section stays the connected unit's.
    window->setAddressFields({parts[0], parts[1], parts[2], parts[3]});
    EXPECT_EQ(window->getSectionIP(), address);

    // The search window's way of moving a connected window.
    expectScheduleQuestion();
    // With sequence-connect set, the auto disconnect is followed by a connect to the address in
    // the boxes.
    window->setFlg_SequenceConnect(true);
    window->Run_TimerAutoDisConnect();
    // Waits up to 20 s for the move to end with the window on the second unit, connected, with an
    // empty log.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->getSectionIP() == second && window->ConnectState() == 2 &&
                   log().isEmpty();
        },
        20000))
        << log().toStdString() << unit->output().toStdString();
    // The first unit's command task was stopped on the way.
    EXPECT_TRUE(unit->output().contains(address + " task command stopped"));
    EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
    // The question for the second unit was answered OK, so its schedule is now stored.
    EXPECT_EQ(stored("(CT)" + second, "Worktime_Radio_Work"), "1");

    // Only the second unit's targets, and none of the first unit's results.
    EXPECT_EQ(target0.rowCount(), 181);  // 09:00 to 12:00
    EXPECT_EQ(target0.rowLabel(180), "12:00");
    EXPECT_EQ(target0.rowLabel(90), "");
    // Row 180 holds the second unit's 300.
    EXPECT_EQ(target0.cell(180, 1), 300);
    // Row 90, 10:30, held the first unit's target and is now empty.
    EXPECT_TRUE(std::isnan(target0.cell(90, 1)));
    // -1: input 0's chart has no actual results.
    EXPECT_EQ(window->stores().chart(0).firstActualResultsIndex(), -1);
    ASSERT_TRUE(waitForFrames(window->receivedFrameCount() + 4));
    window->findChild<monitor::LabelUpdater*>()->flush();
    // Once new frames arrive, the panel shows the second unit's target.
    EXPECT_EQ(label("Label_TargetValueCh0")->text(), "300");
}

}  // namespace

namespace {

// --- the way in: the start window and "画面をもうひとつ起動する"

class CounterWindowOpening : public ::testing::Test, protected countertest::CounterWindowFixture {
  protected:
    ~CounterWindowOpening() override {
        // Collected first: deleting a window also deletes the top-level widgets it owns, which
        // the list would still name.
        QList<QPointer<QWidget>> others;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Counter windows other than the fixture's own are matched by object name.
            if (w->objectName() == "Form_PlotWithIPAddr_verCT" && w != window.data()) others << w;
        }
        for (const QPointer<QWidget>& w : others) delete w.data();
    }
    // The visible counter windows among the top-level widgets.
    static QList<counter::Form_PlotWithIPAddr_verCT*> counterWindows() {
        QList<counter::Form_PlotWithIPAddr_verCT*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* c = qobject_cast<counter::Form_PlotWithIPAddr_verCT*>(w)) {
                if (c->isVisible()) found << c;
            }
        }
        return found;
    }
};

TEST_F(CounterWindowOpening, TheStartWindowOffersCounterWindows) {
    // The start window, built with the program's window factories and the test's prompt.
    auto start = std::make_unique<shell::Form_Start>(korvexapp::mainWindowFactories(), &prompt);
    start->show();
    auto* button = start->findChild<QPushButton*>("Command_CT");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "カウンターKorvex");
    button->click();
    // Each click opens a window of its own.
    button->click();
    const auto windows = counterWindows();
    ASSERT_EQ(windows.size(), 2);  // two independent windows
    EXPECT_NE(windows[0], windows[1]);
    // Deleted here so that none outlive the test.
    for (auto* w : windows) delete w;
}

TEST_F(CounterWindowOpening, AnotherWindowIsACounterWindowOfTheLastUnit) {
    openWindow();
    // Opens a second counter window on the same unit.
    trigger("mnuFile_WakeUpAnother");
    const auto windows = counterWindows();
    ASSERT_EQ(windows.size(), 2);
    counter::Form_PlotWithIPAddr_verCT* another = windows[0] == window ? windows[1] : windows[0];
    EXPECT_EQ(another->getSectionIP(), window->getSectionIP());
    // The first window becomes the opener of the window it opened.
    EXPECT_EQ(shell::opener(), window.data());
}

}  // namespace
