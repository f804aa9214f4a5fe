/*
 * Drives the unit-search window through its widgets with fake services: a ScriptedPrompt or
 * ClosingPrompt for message boxes, a RecordingLauncher for web pages, a FakeNetwork whose search
 * and notice sockets record sends and deliver answers, and FakeOpener targets that record the
 * calls a connect makes. Widgets and timers are found by object name, and tests shorten the
 * timers' intervals so the 15 s simple search and the two 15 s phases of a full search end within
 * the waits. Each window is shown to start its opening simple search, then fed answers, clicked
 * and inspected through its list rows, status line and result title.
 */
#include "discovery/ui/Form_SearchedUnits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <cerrno>

#include "discovery/ui/SharedSearchWindow.h"
#include "platform/Cp932.h"
#include "settings/IniFileMdl.h"
#include "tests/discovery/FakeDatagrams.h"
#include "tests/discovery/FakeOpener.h"
#include "tests/shell/RecordingLauncher.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using discovery::Form_SearchedUnits;
using discovery::SearchWindowMode;
using discoverytest::FakeNetwork;
using discoverytest::FakeOpener;
using discoverytest::unitAnswer;
using platform::PromptIcon;

const QString kNetworkTitle = QStringLiteral("ネットワークエラー");
const QString kNetworkText =
    QStringLiteral("ホストへの経路がありません。ネットワークに接続されているか確認してください。");
const QString kUnknownText = QStringLiteral("原因不明のエラーが起きました。");

class SearchWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", "127.255.255.255",
                                            settings::iniFilePath());
    }
    // TearDown runs before the members are destroyed, so the window goes while the prompt,
    // launcher, network and openers it points to still exist; deleting the null pointer of an
    // already removed window does nothing.
    void TearDown() override { delete window.data(); }

    // capacity is the most units the window keeps; AFullTableIgnoresNewAddresses passes 2.
    discovery::SearchWindowServices services(int capacity = 4096) {
        discovery::SearchWindowServices s;
        s.prompt = &prompt;
        s.launcher = &launcher;
        s.sockets = network.factory();
        s.capacity = capacity;
        s.openNewMonitor = [this]() -> discovery::SearchOpener* {
            fresh = std::make_unique<FakeOpener>(QStringLiteral("127.0.0.77"));
            return fresh.get();
        };
        return s;
    }

    // Shows the window and lets its first simple search start.
    Form_SearchedUnits& open(SearchWindowMode mode, discovery::SearchOpener* target,
                             int capacity = 4096) {
        window = new Form_SearchedUnits(mode, target, services(capacity));
        window->show();
        // The 10 ms wait lets the event loop run the start of the opening search after show.
        QTest::qWait(10);
        return *window;
    }

    template <typename T>
    T* child(const char* name) const {
        return window->findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QTimer* timer(const char* name) const { return child<QTimer>(name); }
    QTreeWidget* list() const { return child<QTreeWidget>("ListView1"); }
    QString log() const { return child<QLabel>("Label_Log")->text(); }
    QString result() const { return child<QGroupBox>("Frame_Result")->title(); }
    QStringList row(int i) const {
        QStringList texts;
        // Reads columns 0 to 4: address, MAC, name, model and type, in the header order
        // TheListHasItsFiveColumnsAfterEveryReset checks.
        for (int c = 0; c < 5; ++c) texts << list()->topLevelItem(i)->text(c);
        return texts;
    }
    void answer(const QByteArray& datagram) { network.search()->deliver(datagram); }
    // Lets the simple search of the window's opening end at once (150 steps of 100 = 15 s).
    bool finishFirstSearch() {
        timer("Timer_Search1")->setInterval(1);
        // Command_Search1 is enabled again only when the simple search has ended; false after 5 s.
        return QTest::qWaitFor([&] { return button("Command_Search1")->isEnabled(); }, 5000);
    }
    void select(int r) { list()->setCurrentItem(list()->topLevelItem(r)); }
    QStringList sentRequests() const {
        QStringList levels;
        // Byte 6 of each request holds its level: the opening search and a full search's first
        // phase give "1", "1", and the second phase adds "2".
        for (const auto& s : network.search()->sent) levels << QString::number(s.datagram[6]);
        return levels;
    }

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    shelltest::RecordingLauncher launcher;
    FakeNetwork network;
    std::unique_ptr<FakeOpener> fresh;
    // QPointer clears itself when the window is deleted, so tests can wait for window.isNull().
    QPointer<Form_SearchedUnits> window;
};

TEST_F(SearchWindow, FromTheStartWindowASimpleSearchRunsAtOnceWithoutConnect) {
    open(SearchWindowMode::FromStart, nullptr);
    EXPECT_EQ(window->windowTitle(), "Korvex探索");
    EXPECT_TRUE(button("Command_Connect")->isHidden());
    // The opening search sends one level-1 request without any click.
    EXPECT_EQ(sentRequests(), QStringList{"1"});
    EXPECT_EQ(network.search()->sent[0].address.toString(), "127.255.255.255");
    EXPECT_FALSE(button("Command_Search1")->isEnabled());
    EXPECT_FALSE(button("Command_Search2")->isEnabled());
    EXPECT_FALSE(action("mnuGoToKvx")->isEnabled());
    auto* progress = child<QProgressBar>("ProgressBar1");
    // The bar's maximum is the search length in ms.
    EXPECT_EQ(progress->maximum(), 15000);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(result(), "探索結果（0個のユニットが検知されました）");

    timer("Timer_Search1")->setInterval(1);  // 150 steps of 100 make the 15 s
    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "簡易探索を終了しました"; }, 5000));
    // Once the end-of-search log line shows, the step timer is stopped and both search buttons are
    // enabled again.
    EXPECT_FALSE(timer("Timer_Search1")->isActive());
    EXPECT_TRUE(button("Command_Search1")->isEnabled());
    EXPECT_TRUE(button("Command_Search2")->isEnabled());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->value(), 0);
}

TEST_F(SearchWindow, FullSearchRunsTwoPhasesAndAcknowledgesAnswersOfTheFirstOnly) {
    open(SearchWindowMode::Shared, nullptr);
    // An answer during the opening search, so the check after the click shows a new full search
    // empties the list.
    answer(unitAnswer("127.0.0.40", "OLD"));
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    ASSERT_TRUE(finishFirstSearch());

    // 400 ms phases keep phase 1 running while the answers below arrive.
    timer("Timer_SearchLevel1")->setInterval(400);
    timer("Timer_SearchLevel2")->setInterval(400);
    button("Command_Search2")->click();
    EXPECT_EQ(log(), "一次探索を開始します");
    EXPECT_EQ(list()->topLevelItemCount(), 0) << "a new search starts with an empty list";
    EXPECT_EQ(result(), "探索結果（0個のユニットが検知されました）");
    EXPECT_FALSE(button("Command_Connect")->isEnabled());
    // One request from the opening search, one from phase 1.
    EXPECT_EQ(sentRequests(), (QStringList{"1", "1"}));

    const QByteArray first = unitAnswer("127.0.0.41", "A", "02010014", "020000000041");
    answer(first);
    // The repeated address adds no row but is still acknowledged: one row, two notices.
    answer(unitAnswer("127.0.0.41", "A", "02010014", "0200000000FF"));  // same address again
    EXPECT_EQ(list()->topLevelItemCount(), 1);
    ASSERT_EQ(network.notice()->sent.size(), 2) << "every valid answer of phase 1";
    EXPECT_EQ(network.notice()->sent[0].datagram, discovery::buildUnitNotice(first));
    EXPECT_EQ(network.notice()->sent[0].address.toString(), "127.255.255.255");

    // The log line that marks phase 2, which has sent the level-2 request by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "二次探索を開始します"; }, 3000));
    EXPECT_EQ(sentRequests(), (QStringList{"1", "1", "2"}));
    EXPECT_LT(child<QProgressBar>("ProgressBar1")->value(), 15000);
    answer(unitAnswer("127.0.0.42", "B"));
    // Phase 2 lists answers but sends no notices for them.
    EXPECT_EQ(network.notice()->sent.size(), 2) << "no notices in phase 2";

    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "探索を終了しました。"; }, 3000));
    // Two units: the addresses ending in .41 and .42.
    EXPECT_EQ(result(), "探索結果（2個のユニットが検知されました）");
    EXPECT_TRUE(button("Command_Search2")->isEnabled());
    EXPECT_FALSE(timer("Timer_Search2")->isActive());
    EXPECT_FALSE(child<QProgressBar>("ProgressBar1")->isVisible());

    answer(unitAnswer("127.0.0.43", "LATE"));
    EXPECT_EQ(list()->topLevelItemCount(), 3) << "answers are taken after a search has ended";
    // Both sockets were made once with the window; no search made new ones.
    EXPECT_EQ(network.created(), 2) << "one search socket for the window's life";
}

// Lengths as the timers make them: ticks counted at the timers' own intervals, so the test
// need not wait 15 s.
TEST_F(SearchWindow, ASimpleSearchLasts15SecondsAFullSearchTwoPhasesOf15) {
    // Built without open() so the tick counter is connected before show starts the timer.
    window = new Form_SearchedUnits(SearchWindowMode::Shared, nullptr, services());
    QTimer* step = timer("Timer_Search1");
    ASSERT_EQ(step->interval(), 100);
    int steps = 0;
    QObject::connect(step, &QTimer::timeout, [&steps] { ++steps; });
    step->setInterval(1);
    window->show();  // the opening simple search starts
    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "簡易探索を終了しました"; }, 5000));
    // Each tick stands for 100 ms of the real interval, so the bounds allow 150 or 151 ticks.
    EXPECT_GE(steps * 100, 15000) << steps << " steps";
    EXPECT_LE(steps * 100, 15100) << steps << " steps";

    struct Phase {
        const char* name;
        int intervalMs;
        int fired = 0;
    };
    Phase phases[] = {{"Timer_SearchLevel1", 0}, {"Timer_SearchLevel2", 0}};
    // Records each phase timer's real interval before shortening it to 50 ms, so the ticks can be
    // scaled back.
    for (Phase& p : phases) {
        p.intervalMs = timer(p.name)->interval();
        QObject::connect(timer(p.name), &QTimer::timeout, [&p] { ++p.fired; });
        timer(p.name)->setInterval(50);
    }
    EXPECT_EQ(timer("Timer_Search2")->interval(), 100);
    button("Command_Search2")->click();
    // Phase 1 runs first; phase 2's timer is started only when phase 1 ends.
    EXPECT_TRUE(timer("Timer_SearchLevel1")->isActive());
    EXPECT_FALSE(timer("Timer_SearchLevel2")->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "探索を終了しました。"; }, 5000));
    for (const Phase& p : phases) {
        // Ticks times the real interval must make 15000 ms, e.g. one tick of a 15000 ms timer or
        // 150 ticks of 100 ms.
        EXPECT_EQ(p.fired * p.intervalMs, 15000) << p.name << ": one phase of 15 s";
    }
}

TEST_F(SearchWindow, TheListHasItsFiveColumnsAfterEveryReset) {
    const QStringList headers = {"IPアドレス", "MACアドレス", "ユニット名", "型式", "Type"};
    const int widthsTwips[] = {2000, 2000, 2500, 2000};  // the last one fills the rest
    open(SearchWindowMode::Shared, nullptr);
    for (const char* moment : {"on opening", "after a new search"}) {
        QStringList shown;
        for (int c = 0; c < list()->columnCount(); ++c) shown << list()->headerItem()->text(c);
        EXPECT_EQ(shown, headers) << moment;
        for (int c = 0; c < 4; ++c) {
            // Widths are given in twips at 15 twips per pixel, e.g. 2000 / 15 = 133 and 2500 / 15
            // = 166 pixels by integer division.
            EXPECT_EQ(list()->columnWidth(c), widthsTwips[c] / 15) << moment << ", column " << c;
        }
        EXPECT_EQ(list()->font().pointSize(), 12) << moment;
        // A long name widens its column before the reset, so the second pass would catch widths
        // not restored by a new search.
        answer(unitAnswer("127.0.0.45", "WWWWWWWWWWWWWWWWW"));
        ASSERT_TRUE(finishFirstSearch());
        // Starts the new search whose reset the second pass checks.
        button("Command_Search1")->click();
    }
}

TEST_F(SearchWindow, ColumnsFitTheirTextsOnceTheAnswersAreIn) {
    open(SearchWindowMode::Shared, nullptr);
    QList<int> before;
    for (int c = 0; c < 4; ++c) before << list()->columnWidth(c);
    answer(unitAnswer("127.0.0.46", "A"));
    answer(unitAnswer("127.0.0.47", "WWWWWWWWWWWWWWWWW", "02010009"));  // the longest model
    answer(unitAnswer("127.0.0.48", "B"));
    // Fitted when Qt's own fit over every row would not widen any column.
    const auto fitted = [&] {
        bool fits = true;
        for (int c = 0; c < 4; ++c) {
            const int width = list()->columnWidth(c);
            // Measures Qt's fit and then puts the width back, so the check leaves the widths it
            // checks unchanged.
            list()->resizeColumnToContents(c);
            fits = fits && list()->columnWidth(c) <= width;
            list()->setColumnWidth(c, width);
        }
        return fits;
    };
    // The fit is polled for up to 2 s rather than checked right after the deliveries.
    ASSERT_TRUE(QTest::qWaitFor(fitted, 2000));
    EXPECT_GT(list()->columnWidth(2), before[2]) << "the long name widened its column";
    // No column ends narrower than at opening.
    for (int c = 0; c < 4; ++c) EXPECT_GE(list()->columnWidth(c), before[c]) << "column " << c;
}

// The destination is read when a search starts: the notices of its first phase and its
// level-2 request go there, however often units answer.
TEST_F(SearchWindow, TheDestinationIsReadOnceForEachSearch) {
    open(SearchWindowMode::Shared, nullptr);
    ASSERT_TRUE(finishFirstSearch());
    // A 300 ms phase 1 keeps the answer below inside it, and a short phase 2 ends the search
    // quickly.
    timer("Timer_SearchLevel1")->setInterval(300);
    timer("Timer_SearchLevel2")->setInterval(50);
    button("Command_Search2")->click();
    // Written after the search has started, so neither this search's notice nor its level-2
    // request may go there.
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", "127.0.0.255",
                                        settings::iniFilePath());
    answer(unitAnswer("127.0.0.49", "A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log() == "探索を終了しました。"; }, 3000));
    ASSERT_EQ(network.notice()->sent.size(), 1);
    EXPECT_EQ(network.notice()->sent[0].address.toString(), "127.255.255.255");
    // Three requests: the opening search, phase 1 and level 2.
    ASSERT_EQ(network.search()->sent.size(), 3);
    EXPECT_EQ(network.search()->sent[2].address.toString(), "127.255.255.255") << "level 2";

    // A new simple search reads the new value.
    button("Command_Search1")->click();
    ASSERT_EQ(network.search()->sent.size(), 4);
    EXPECT_EQ(network.search()->sent[3].address.toString(), "127.0.0.255") << "the next search";
}

// A box opened while answers arrive would leave them waiting in the kernel; the status line
// says it instead, and the search goes on.
TEST_F(SearchWindow, ANoticeThatCannotBeSentIsReportedInTheStatusLine) {
    struct Case {
        int error;
        QString log;
    };
    const Case cases[] = {
        {EACCES, "エラー(13)：" + kUnknownText},
        {EHOSTUNREACH, kNetworkTitle + "：" + kNetworkText},
    };
    for (const Case& c : cases) {
        // Each case builds a new window whose sockets must be the ones checked.
        network.sockets.clear();
        open(SearchWindowMode::Shared, nullptr);
        ASSERT_TRUE(finishFirstSearch());
        // Only notices fail; the requests still go out.
        network.notice()->sendError = c.error;
        button("Command_Search2")->click();
        answer(unitAnswer("127.0.0.71", "A"));
        answer(unitAnswer("127.0.0.72", "B"));
        // The status line holds the title and text a box would show, joined by a full-width colon;
        // EACCES shows its number 13 with the unknown-error text.
        EXPECT_EQ(log(), c.log) << c.error;
        EXPECT_EQ(list()->topLevelItemCount(), 2) << c.error;
        EXPECT_EQ(network.notice()->sent.size(), 2) << c.error << ": each answer is acknowledged";
        // The phase-1 timer still runs: a failed notice does not stop the search.
        EXPECT_TRUE(timer("Timer_SearchLevel1")->isActive()) << c.error;
        delete window.data();
    }
    // No box was asked for in either case.
    EXPECT_TRUE(prompt.asked().isEmpty()) << prompt.asked().join('\n').toStdString();
}

TEST_F(SearchWindow, ListsUnitsAsPlainTextWithModelAndType) {
    open(SearchWindowMode::Shared, nullptr);
    // A name encoded with toCp932 that contains markup; the row must show it as plain text.
    answer(unitAnswer("127.0.0.50", platform::toCp932(u"第1工場<b>"), "02010018", "020000000050"));
    // Trailing NUL bytes are dropped from the shown name.
    answer(unitAnswer("127.0.0.51", QByteArray("UNIT1\0\0\0", 8), "0201001A", "020000000051"));
    answer(unitAnswer("127.0.0.52", "SHORT").left(39));
    QByteArray request = unitAnswer("127.0.0.53", "REQ");
    // Changing byte 3 makes the datagram something other than an answer, so it is dropped along
    // with the truncated one.
    request[3] = static_cast<char>(0xFF);
    answer(request);

    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(row(0), (QStringList{"127.0.0.50", "02:00:00:00:00:50", "第1工場<b>", "QSL-TM31CT",
                                   "TypeA31"}));
    EXPECT_EQ(row(1), (QStringList{"127.0.0.51", "02:00:00:00:00:51", "UNIT1",
                                   "QSL-WTM41A1 (0-20mA)", ""}));
    EXPECT_EQ(result(), "探索結果（2個のユニットが検知されました）");
    // The log names the last unit taken.
    EXPECT_EQ(log(), "127.0.0.51を発見しました");
    EXPECT_TRUE(button("Command_Connect")->isEnabled());
    EXPECT_TRUE(action("mnuGoToKvx")->isEnabled());
    // Sorting stays off, so rows keep their arrival order, which row(i) relies on.
    EXPECT_FALSE(list()->isSortingEnabled());
}

TEST_F(SearchWindow, AFullTableIgnoresNewAddresses) {
    open(SearchWindowMode::Shared, nullptr, 2);
    for (const char* address : {"127.0.0.60", "127.0.0.61", "127.0.0.62"}) {
        answer(unitAnswer(address, "U"));
    }
    EXPECT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_EQ(window->units().getNumUnit(), 2);
    EXPECT_EQ(result(), "探索結果（2個のユニットが検知されました）");
    // The log still names the address ending in .61, so the third address was dropped without a
    // row or a log line.
    EXPECT_EQ(log(), "127.0.0.61を発見しました");
}

TEST_F(SearchWindow, SendErrorsShowTheirMessages) {
    struct Case {
        const char* what;
        int error;
        const char* destination;
        QString title, text;
    };
    const Case cases[] = {
        {"no route to host", EHOSTUNREACH, "127.255.255.255", kNetworkTitle, kNetworkText},
        {"no network", ENETUNREACH, "127.255.255.255", kNetworkTitle, kNetworkText},
        {"refused", EACCES, "127.255.255.255", "エラー(13)", kUnknownText},
        {"destination not an address", 0, "255.255.255.0/24", "エラー(89)", kUnknownText},
    };
    for (const Case& c : cases) {
        settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress",
                                            QString::fromLatin1(c.destination),
                                            settings::iniFilePath());
        network.sockets.clear();
        window = new Form_SearchedUnits(SearchWindowMode::Shared, nullptr, services());
        // Set before show so the opening search's request is the one that fails.
        network.search()->sendError = c.error;
        prompt.expectMessage(c.text, c.title, PromptIcon::Exclamation);
        window->show();
        QTest::qWait(10);
        // done() confirms the box the prompt expected was asked for.
        EXPECT_TRUE(prompt.done()) << c.what;
        // After the box the simple search's timer still runs.
        EXPECT_TRUE(timer("Timer_Search1")->isActive()) << c.what << ": the search goes on";
        delete window.data();
    }
}

TEST_F(SearchWindow, ASocketThatCannotBindShowsTheBindsErrorNumber) {
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0));
    auto s = services();
    // A real socket on the port holder owns, so each socket the window makes fails to bind.
    s.sockets = [port = holder.localPort()] {
        return std::make_unique<platform::UdpDatagramSocket>(QHostAddress::LocalHost, port);
    };
    // The box shows EADDRINUSE's number.
    prompt.expectMessage(kUnknownText, "エラー(" + QString::number(EADDRINUSE) + ")",
                         PromptIcon::Exclamation);
    window = new Form_SearchedUnits(SearchWindowMode::Shared, nullptr, s);
    window->show();
    QTest::qWait(10);
    EXPECT_TRUE(prompt.done());
    // Nothing reached the held port.
    EXPECT_FALSE(holder.hasPendingDatagrams());
}

// Closes the search window from inside a message box, as a user or the window's target may.
class ClosingPrompt final : public platform::UserPrompt {
  public:
    // Deletes the watched window from inside the box and returns Ok, so the code that asked for
    // the box returns into a deleted window; AWindowClosedDuringAnErrorBoxIsLeftAlone checks each
    // search path that shows a box.
    platform::PromptAnswer message(const QString&, const QString&, platform::PromptIcon,
                                   platform::PromptButtons) override {
        ++messages;
        delete window.data();
        return platform::PromptAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> pickFolder(const QString&, bool, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    std::optional<platform::LoginAnswer> login(const QString&, const QString&,
                                               const QString&) override {
        return std::nullopt;
    }
    // QPointer turns null once the window is gone, so deleting a window that is already gone does
    // nothing.
    QPointer<QWidget> window;
    int messages = 0;
};

TEST_F(SearchWindow, AWindowClosedDuringAnErrorBoxIsLeftAlone) {
    ClosingPrompt closing;
    auto s = services();
    s.prompt = &closing;
    // Three ways to an error box: step 0 a failed simple-search request, step 1 a failed phase-1
    // request, step 2 the level-2 request sent by the phase timer.
    for (int step = 0; step < 3; ++step) {
        network.sockets.clear();
        window = new Form_SearchedUnits(SearchWindowMode::Shared, nullptr, s);
        closing.window = window.data();
        window->show();
        QTest::qWait(10);  // the first search: its request goes through
        ASSERT_TRUE(finishFirstSearch());
        if (step == 0) {
            network.search()->sendError = EACCES;
            button("Command_Search1")->click();  // the request fails, the box closes the window
        } else if (step == 1) {
            network.search()->sendError = EACCES;
            timer("Timer_SearchLevel1")->setInterval(1);
            button("Command_Search2")->click();  // fails at once
        } else {
            // 20 ms lets the click's phase-1 request go through before the error is set.
            timer("Timer_SearchLevel1")->setInterval(20);
            button("Command_Search2")->click();
            network.search()->sendError = EACCES;  // the level-2 request of the phase timer fails
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000)) << "step " << step;
    }
    // One box for each step.
    EXPECT_EQ(closing.messages, 3);
}

TEST_F(SearchWindow, ConnectAndWebPagesNeedASelectedRow) {
    FakeOpener opener;
    open(SearchWindowMode::Shared, &opener);
    answer(unitAnswer("127.0.0.80", "A"));
    answer(unitAnswer("127.0.0.81", "B"));
    ASSERT_TRUE(button("Command_Connect")->isEnabled());

    // Rows exist but none is selected, so connect and the page action do nothing.
    button("Command_Connect")->click();
    action("mnuGoToKvx_Firefox")->trigger();
    EXPECT_TRUE(opener.calls.isEmpty());
    EXPECT_TRUE(launcher.launches.isEmpty());

    select(1);
    action("mnuGoToKvx_Firefox")->trigger();
    action("mnuGoToKvx_GoogleChrome")->trigger();
    action("mnuGoToKvx_IE")->trigger();
    // Each menu action launches its browser with the selected row's address as an http URL; the
    // last one is recorded as the default program.
    EXPECT_EQ(launcher.launches,
              (QStringList{"firefox http://127.0.0.81", "google-chrome http://127.0.0.81",
                           "default http://127.0.0.81"}));

    list()->clearSelection();
    // Clearing the selection disables connect and the page menu.
    EXPECT_FALSE(button("Command_Connect")->isEnabled());
    EXPECT_FALSE(action("mnuGoToKvx")->isEnabled());
    select(0);
    EXPECT_TRUE(button("Command_Connect")->isEnabled());
    ASSERT_TRUE(finishFirstSearch());
    // A new search empties the list, and with it the selection and both controls.
    button("Command_Search1")->click();  // a new search
    EXPECT_FALSE(button("Command_Connect")->isEnabled());
    EXPECT_FALSE(action("mnuGoToKvx")->isEnabled());
}

TEST_F(SearchWindow, ConnectHandsTheAddressToItsTarget) {
    struct Case {
        const char* what;
        int state;
        bool visible;
        QStringList calls;
    };
    const Case cases[] = {
        {"idle window connects",
         0,
         true,
         {"setAddressFields 127.0.0.91", "Run_TimerAutoConnect", "bringToFront"}},
        {"connected window disconnects, then connects",
         2,
         true,
         {"setAddressFields 127.0.0.91", "setFlg_SequenceConnect 1", "Run_TimerAutoDisConnect",
          "bringToFront"}},
        {"a running connect keeps its address", 1, true, {"bringToFront"}},
        {"a hidden window is left alone", 0, false, {}},
    };
    for (const Case& c : cases) {
        FakeOpener opener;
        // The target's state picks the calls: 0 sets the address and starts auto-connect, 2 also
        // sets the sequence flag and starts auto-disconnect, 1 only brings the target to the
        // front.
        opener.state = c.state;
        opener.visible = c.visible;
        open(SearchWindowMode::Shared, &opener);
        answer(unitAnswer("127.0.0.90", "A"));
        answer(unitAnswer("127.0.0.91", "B"));
        select(1);
        button("Command_Connect")->click();
        EXPECT_EQ(opener.calls, c.calls) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what << ": the search window stays open";
        // A hidden target is skipped: openNewMonitor makes a new one, which gets the address and
        // auto-connect and becomes the target.
        if (!c.visible) {
            ASSERT_TRUE(fresh) << c.what;
            EXPECT_EQ(fresh->calls,
                      (QStringList{"setAddressFields 127.0.0.91", "Run_TimerAutoConnect"}));
            EXPECT_EQ(window->target(), fresh.get()) << "the new window is the target now";
        }
        delete window.data();
    }
}

TEST_F(SearchWindow, TheWindowAskedFromLastIsTheTargetAndItsClosingEndsTheSharedWindow) {
    auto first = std::make_unique<FakeOpener>(QStringLiteral("127.0.0.101"));
    auto second = std::make_unique<FakeOpener>(QStringLiteral("127.0.0.102"));
    const auto s = services();
    // The first request creates the shared window aimed at first, whose address its title shows.
    QPointer<Form_SearchedUnits> shared = discovery::sharedSearchWindow(*first, s);
    shared->show();
    EXPECT_TRUE(shared->windowTitle().contains("127.0.0.101"))
        << shared->windowTitle().toStdString();
    // A second request returns the same window and aims it at second.
    EXPECT_EQ(discovery::sharedSearchWindow(*second, s), shared.data());
    EXPECT_EQ(shared->target(), second.get());
    EXPECT_TRUE(shared->windowTitle().contains("127.0.0.102"))
        << shared->windowTitle().toStdString();

    // A FromStart window is separate from the shared one.
    window = new Form_SearchedUnits(SearchWindowMode::FromStart, nullptr, s);
    window->show();
    // first is no longer the target, so its destruction leaves the shared window open.
    first.reset();
    QTest::qWait(10);
    EXPECT_TRUE(shared && shared->isVisible()) << "another window's closing leaves it open";
    second.reset();
    // Destroying the target deletes the shared window, which nulls the QPointer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shared.isNull(); }, 2000));
    EXPECT_TRUE(window->isVisible()) << "the start window's search window stays";
}

}  // namespace
