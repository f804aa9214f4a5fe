// The search against simulated units on loopback, and "接続" moving a connected analog window.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "analog/ui/AnalogDialogs.h"
#include "counter/ui/CounterDialogs.h"
#include "discovery/ui/MonitorSearchOpener.h"
#include "discovery/ui/SharedSearchWindow.h"
#include "monitor/SharedDialogs.h"
#include "settings/IniFileMdl.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/counter/ui/CounterWindowFixture.h"
#include "tests/shell/RecordingLauncher.h"
#include "tests/support/QtPrinters.h"

namespace {

using testsupport::UnitSimProcess;

// The list's row of an address, -1 while there is none. Other tests' units may answer too.
int rowOf(QTreeWidget& list, const QString& address) {
    // Column 0 holds the address, and every row is scanned, so rows of other tests' units do no
    // harm.
    for (int r = 0; r < list.topLevelItemCount(); ++r) {
        if (list.topLevelItem(r)->text(0) == address) return r;
    }
    return -1;
}

QStringList rowTexts(QTreeWidget& list, int r) {
    QStringList texts;
    // Reads columns 0 to 4 of row r, which must be a valid row, so callers pass a row found by
    // rowOf.
    for (int c = 0; c < 5; ++c) texts << list.topLevelItem(r)->text(c);
    return texts;
}

TEST(SearchHandOver, ListsSimulatedUnitsAndMovesAConnectedAnalogWindow) {
    analogtest::AnalogWindowFixture f;
    const QString first = UnitSimProcess::addressForCurrentTest(0);
    const QString second = UnitSimProcess::addressForCurrentTest(1);
    const QString counter = UnitSimProcess::addressForCurrentTest(2);
    // The three addresses must differ, or one unit's row could satisfy more than one of the waits
    // below.
    ASSERT_EQ(QSet<QString>({first, second, counter}).size(), 3);
    f.unit = std::make_unique<UnitSimProcess>();
    const QString port = QString::number(analogtest::AnalogWindowFixture::kWebPort);
    // start returns an empty string on success; any other text is printed by the failed assertion.
    ASSERT_EQ(f.unit->start(
                  {"--analog", first, "--analog", second, "--counter", counter, "--web-port", port},
                  true),
              "");
    const QString ini = settings::iniFilePath();
    // The window reaches the simulator through the web port written here.
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", port, ini);
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", "127.255.255.255",
                                        ini);
    const QStringList parts = first.split('.');
    // Writes the first unit's address as Addr1 to Addr4, one octet each, so the window opens
    // pointed at it.
    for (int i = 0; i < 4; ++i) {
        settings::writePrivateProfileString("IP_ADDRESS", "Addr" + QString::number(i + 1), parts[i],
                                            ini);
    }
    f.address = first;

    shelltest::RecordingLauncher launcher;
    discovery::SearchWindowServices services;
    services.prompt = &f.prompt;
    services.launcher = &launcher;
    // The search menu now opens the shared search window for the calling window. services is
    // captured by reference, so the opener is cleared at the end before services and launcher go
    // out of scope.
    monitor::setSearchWindowOpener([&services](monitor::MonitorWindow& opener) {
        return discovery::sharedSearchWindow(discovery::searchOpenerOf(opener), services);
    });
    f.openWindow();
    // The search window learns from the window's buttons whether it connects or moves it.
    const discovery::SearchOpener& opener = discovery::searchOpenerOf(*f.window);
    // Before connecting only Connect is enabled; after connecting only Disconnect is, which is
    // what the search window reads.
    EXPECT_TRUE(opener.connectEnabled());
    EXPECT_FALSE(opener.disconnectEnabled());
    ASSERT_TRUE(f.connectToUnit()) << f.log().toStdString();
    ASSERT_EQ(f.window->getSectionIP(), first);
    EXPECT_FALSE(opener.connectEnabled());
    EXPECT_TRUE(opener.disconnectEnabled());

    f.trigger("mnuSearchKvx");
    QPointer<discovery::Form_SearchedUnits> search = discovery::openSharedSearchWindow();
    ASSERT_TRUE(search && search->isVisible());
    // The title names the address of the window the search works for.
    EXPECT_TRUE(search->windowTitle().contains(first)) << search->windowTitle().toStdString();
    auto* list = search->findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return rowOf(*list, first) >= 0 && rowOf(*list, second) >= 0 &&
                   rowOf(*list, counter) >= 0;
        },
        10000));
    const auto name = [](const char* kind, const QString& address) {
        return QStringLiteral("KVX-%1%2").arg(kind).arg(address.section('.', 3), 3, '0');
    };
    // mid(2) keeps columns 2 to 4: the unit name, the model and the type.
    EXPECT_EQ(rowTexts(*list, rowOf(*list, second)).mid(2),
              (QStringList{name("A", second), "QSL-TM41A1 (0-20mA)", "TypeA41"}));
    EXPECT_EQ(rowTexts(*list, rowOf(*list, counter)).mid(2),
              (QStringList{name("C", counter), "QSL-TM31CT", "TypeA31"}));

    list->setCurrentItem(list->topLevelItem(rowOf(*list, second)));
    search->findChild<QPushButton*>("Command_Connect")->click();
    // Waits up to 20 s for the same window to be on the second unit, connected (state 2), with
    // Disconnect enabled and an empty log.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return f.window && f.window->getSectionIP() == second &&
                   f.window->ConnectState() == 2 &&
                   f.button("Command_AutoDisConnect")->isEnabled() && f.log().isEmpty();
        },
        20000))
        << f.log().toStdString();
    // The simulator's output shows that the first unit's task was stopped and the second unit's
    // task started.
    EXPECT_GE(f.unit->count(first + " task command stopped"), 1) << f.unit->output().toStdString();
    EXPECT_GE(f.unit->count(second + " task command started"), 1);
    EXPECT_TRUE(search->isVisible()) << "the search window stays open";
    EXPECT_TRUE(f.prompt.done());

    // The window it works for goes (deleted, so the unit's tasks are left as they are): the
    // shared search window goes with it.
    delete f.window.data();
    // The search window must be destroyed within 2 s of its target.
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isNull(); }, 2000));
    monitor::setSearchWindowOpener({});
    // search.data() is null once the window is gone, and deleting null does nothing, so this only
    // matters when the wait failed.
    delete search.data();
}

// The counter window's search menu: "接続" moves it from one counter unit to another (the
// second unit's schedule is new, so the window asks before it loads it).
TEST(SearchHandOver, MovesAConnectedCounterWindow) {
    countertest::CounterWindowFixture f;
    const QString first = UnitSimProcess::addressForCurrentTest(0);
    const QString second = UnitSimProcess::addressForCurrentTest(1);
    // Starts both counter units at rate 20; an empty string means they started.
    ASSERT_EQ(f.startUnits({first, second}, {"--rate", "20"}, true), "");
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", "127.255.255.255",
                                        settings::iniFilePath());

    shelltest::RecordingLauncher launcher;
    discovery::SearchWindowServices services;
    services.prompt = &f.prompt;
    services.launcher = &launcher;
    monitor::setSearchWindowOpener([&services](monitor::MonitorWindow& opener) {
        return discovery::sharedSearchWindow(discovery::searchOpenerOf(opener), services);
    });
    f.openWindow();
    ASSERT_TRUE(f.connectToUnit(true)) << f.log().toStdString();
    ASSERT_EQ(f.window->getSectionIP(), first);

    f.trigger("mnuSearchKvx");
    QPointer<discovery::Form_SearchedUnits> search = discovery::openSharedSearchWindow();
    ASSERT_TRUE(search && search->isVisible());
    EXPECT_TRUE(search->windowTitle().contains(first)) << search->windowTitle().toStdString();
    auto* list = search->findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowOf(*list, second) >= 0; }, 10000));

    // The schedule question is scripted before the click, because the window asks it during the
    // move.
    f.expectScheduleQuestion();
    list->setCurrentItem(list->topLevelItem(rowOf(*list, second)));
    search->findChild<QPushButton*>("Command_Connect")->click();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return f.window && f.window->getSectionIP() == second &&
                   f.window->ConnectState() == 2 && f.log().isEmpty();
        },
        20000))
        << f.log().toStdString();
    EXPECT_GE(f.unit->count(first + " task command stopped"), 1) << f.unit->output().toStdString();
    // On failure, prints every question the prompt was asked.
    EXPECT_TRUE(f.prompt.done()) << f.prompt.asked().join('\n').toStdString();

    // Same teardown as the analog test: delete the window, wait for the search window to go, then
    // clear the opener before services leaves scope.
    delete f.window.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isNull(); }, 2000));
    monitor::setSearchWindowOpener({});
    delete search.data();
}

}  // namespace
