/*
 * Tests the start window, Form_Start: its captions, which entries show for which window factories,
 * the windows each entry opens and the opener they see, reuse of one search window, windows
 * outliving the start window, the home-page menus and the modal about box. OpenedWindows stands in
 * for the window factories, making plain QWidgets and noting shell::opener() at each call. The
 * fixture holds the start window through a QPointer and clears the opener in TearDown, so no test
 * leaves one behind for the next.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <vector>

#include "shell/Form_Start.h"
#include "shell/Opener.h"
#include "shell/ProgramInfo.h"
#include "shell/frmAbout.h"
#include "tests/shell/RecordingLauncher.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using shelltest::RecordingLauncher;
using testsupport::ScriptedPrompt;

// Factories that make plain windows and note the opener at the moment of each call, as a
// loading window would take it.
struct OpenedWindows {
    struct Opened {
        QString kind;
        // A QPointer becomes null when the window deletes itself on close, which the tests use to
        // tell closed windows apart.
        QPointer<QWidget> window;
        QWidget* opener = nullptr;
    };

    shell::WindowFactory factory(const QString& kind) {
        // The callable captures this, so the OpenedWindows must outlive every use of it. Each call
        // makes a new self-deleting window named after kind and records the opener at that moment.
        return [this, kind] {
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setObjectName(kind);
            opened.push_back({kind, window, shell::opener()});
            return window;
        };
    }

    shell::WindowFactories all() {
        // The brace order must follow the member order of WindowFactories, which the tests name as
        // counter, csv and search.
        return {factory(QStringLiteral("analog")), factory(QStringLiteral("counter")),
                factory(QStringLiteral("csv")), factory(QStringLiteral("search"))};
    }

    ~OpenedWindows() {
        // Deletes the windows still open. data() is null for those already gone, and deleting null
        // does nothing.
        for (const Opened& o : opened) delete o.window.data();
    }

    std::vector<Opened> opened;
};

class FormStart : public ::testing::Test {
  protected:
    // The window deletes itself when closed; tests that close it drop the pointer.
    shell::Form_Start& makeStart(shell::WindowFactories factories) {
        // The previous start window is not deleted here, so a test that makes several deletes each
        // one first.
        start_ = new shell::Form_Start(std::move(factories), &prompt_, &launcher_);
        start_->show();
        return *start_;
    }

    void TearDown() override {
        // Deleting through data() does nothing if the window already deleted itself. Resetting the
        // opener keeps a stale pointer from reaching the next test.
        delete start_.data();
        shell::setOpener(nullptr);
    }

    QAbstractButton* button(const char* name) const {
        return start_->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const {
        return start_->findChild<QAction*>(QString::fromLatin1(name));
    }
    QWidget* widget(const char* name) const {
        return start_->findChild<QWidget*>(QString::fromLatin1(name));
    }

    OpenedWindows windows_;
    ScriptedPrompt prompt_;
    RecordingLauncher launcher_;
    QPointer<shell::Form_Start> start_;
};

TEST_F(FormStart, CaptionsOfTheWindowAndItsEntries) {
    makeStart(windows_.all());
    EXPECT_EQ(start_->windowTitle(), QStringLiteral("Korvexデータグラフ化ツール"));
    const struct {
        const char* name;
        QString text;
    } buttons[] = {
        {"Command_ANALOG", QStringLiteral("アナログKorvex")},
        {"Command_CT", QStringLiteral("カウンターKorvex")},
        {"Command1", QStringLiteral("CSVファイルでプロット")},
    };
    for (const auto& b : buttons) {
        ASSERT_NE(button(b.name), nullptr) << b.name;
        EXPECT_EQ(button(b.name)->text(), b.text) << b.name;
    }
    const struct {
        const char* name;
        QString text;
    } actions[] = {
        {"mnuSearchKvx", QStringLiteral("Korvex探索(&S)")},
        {"mnuHelp_VersionInfo", QStringLiteral("バージョン情報(&A)")},
        {"mnuHelp_HomePage_Firefox", QStringLiteral("Firefoxで開く")},
        {"mnuHelp_HomePage_Chrome", QStringLiteral("Google Chromeで開く")},
        {"mnuHelp_HomePage_IE", QStringLiteral("Internet Explorerで開く")},
    };
    for (const auto& a : actions) {
        ASSERT_NE(action(a.name), nullptr) << a.name;
        EXPECT_EQ(action(a.name)->text(), a.text) << a.name;
    }
}

TEST_F(FormStart, EntriesOfWindowsThatDoNotExistAreHidden) {
    const struct {
        const char* registered;
        bool counter, csv, search;
    } cases[] = {
        {"analog only", false, false, false},
        {"all", true, true, true},
    };
    for (const auto& c : cases) {
        shell::WindowFactories factories = windows_.all();
        // A null factory hides the entry that would use it. The analog entry has no such case and
        // always shows.
        if (!c.counter) factories.counter = nullptr;
        if (!c.csv) factories.csv = nullptr;
        if (!c.search) factories.search = nullptr;
        makeStart(std::move(factories));
        EXPECT_TRUE(button("Command_ANALOG")->isVisible()) << c.registered;
        EXPECT_EQ(button("Command_CT")->isVisible(), c.counter) << c.registered;
        // For CSV a whole tab widget is hidden, not a single button.
        EXPECT_EQ(widget("SSTab_CSV")->isVisible(), c.csv) << c.registered;
        EXPECT_EQ(action("mnuSearchKvx")->isVisible(), c.search) << c.registered;
        delete start_.data();
    }
}

TEST_F(FormStart, MonitorButtonsOpenANewWindowEachTimeWithTheStartWindowAsOpener) {
    makeStart(windows_.all());
    const struct {
        const char* button;
        const char* kind;
    } cases[] = {{"Command_ANALOG", "analog"}, {"Command_CT", "counter"}};
    for (const auto& c : cases) {
        // Clearing per case makes the count cover only the two clicks.
        windows_.opened.clear();
        button(c.button)->click();
        button(c.button)->click();
        ASSERT_EQ(windows_.opened.size(), 2u) << c.button;
        for (const auto& o : windows_.opened) {
            EXPECT_EQ(o.kind, QString::fromLatin1(c.kind)) << c.button;
            EXPECT_EQ(o.opener, start_.data()) << c.button;
            ASSERT_FALSE(o.window.isNull());
            EXPECT_TRUE(o.window->isVisible()) << c.button;
            // Each window is top-level and not modal, and each click makes a new one, checked by
            // the differing pointers below.
            EXPECT_TRUE(o.window->isWindow()) << "opened without owner";
            EXPECT_FALSE(o.window->isModal());
        }
        EXPECT_NE(windows_.opened[0].window, windows_.opened[1].window) << c.button;
    }
}

TEST_F(FormStart, CsvButtonOpensAWindowWithoutTakingTheOpener) {
    makeStart(windows_.all());
    QWidget other;
    other.show();
    // The CSV entry neither sets nor clears the opener, so the one set here must still be in place
    // after the click.
    shell::setOpener(&other);
    button("Command1")->click();
    ASSERT_EQ(windows_.opened.size(), 1u);
    EXPECT_EQ(windows_.opened[0].kind, QStringLiteral("csv"));
    EXPECT_TRUE(windows_.opened[0].window->isVisible());
    EXPECT_EQ(shell::opener(), &other);
}

TEST_F(FormStart, SearchMenuBringsItsOpenSearchWindowBackInsteadOfOpeningAnother) {
    makeStart(windows_.all());
    action("mnuSearchKvx")->trigger();
    action("mnuSearchKvx")->trigger();
    ASSERT_EQ(windows_.opened.size(), 1u);
    EXPECT_EQ(windows_.opened[0].kind, QStringLiteral("search"));
    EXPECT_EQ(windows_.opened[0].opener, start_.data());

    // Closing the search window deletes it. The menu then opens a new one instead of reusing the
    // old.
    windows_.opened[0].window->close();
    action("mnuSearchKvx")->trigger();
    ASSERT_EQ(windows_.opened.size(), 2u) << "the first one was closed";
    EXPECT_TRUE(windows_.opened[1].window->isVisible());
}

TEST_F(FormStart, SearchMenuIgnoresASearchWindowAMonitorWindowOpened) {
    OpenedWindows elsewhere;
    // A search window made by another factory set is not this start window's own, so the first
    // trigger still opens one.
    QPointer<QWidget> shared = elsewhere.factory(QStringLiteral("search"))();
    shared->show();
    makeStart(windows_.all());
    action("mnuSearchKvx")->trigger();
    EXPECT_EQ(windows_.opened.size(), 1u);
}

TEST_F(FormStart, ClosingTheStartWindowLeavesTheOtherWindowsOpen) {
    makeStart(windows_.all());
    button("Command_ANALOG")->click();
    start_->close();
    // Closing only posts a deferred delete. Sending the posted DeferredDelete events carries it
    // out, so start_ becomes null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(start_.isNull());
    ASSERT_EQ(windows_.opened.size(), 1u);
    ASSERT_FALSE(windows_.opened[0].window.isNull());
    EXPECT_TRUE(windows_.opened[0].window->isVisible());
    // Once the start window is gone, the opener is cleared rather than left pointing at it.
    EXPECT_EQ(shell::opener(), nullptr) << "the opener closed";
}

TEST_F(FormStart, HomePageMenusOpenTheMakersPageInTheirBrowser) {
    makeStart(windows_.all());
    const QString page = shell::kMakerHomePage.toString();
    const struct {
        const char* menu;
        QString launch;
    } cases[] = {
        {"mnuHelp_HomePage_Firefox", QStringLiteral("firefox ") + page},
        {"mnuHelp_HomePage_Chrome", QStringLiteral("google-chrome ") + page},
        {"mnuHelp_HomePage_IE", QStringLiteral("default ") + page},
    };
    for (const auto& c : cases) {
        launcher_.launches.clear();
        action(c.menu)->trigger();
        EXPECT_EQ(launcher_.launches, QStringList{c.launch}) << c.menu;
    }
}

TEST_F(FormStart, VersionMenuShowsTheAboutBoxModalAndOwnedByTheStartWindow) {
    makeStart(windows_.all());
    bool aboutBoxShown = false;
    QWidget* seenParent = nullptr;
    // trigger() blocks while the modal box runs its own event loop. This zero-delay timer fires
    // inside that loop, records the active modal widget and its parent, then accepts the box so
    // trigger() returns. If no box opens, the timer fires later and aboutBoxShown stays false.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<shell::frmAbout*>(QApplication::activeModalWidget());
        if (!box) return;
        aboutBoxShown = true;
        seenParent = box->parentWidget();
        box->accept();
    });
    action("mnuHelp_VersionInfo")->trigger();
    ASSERT_TRUE(aboutBoxShown) << "no about box was shown modally";
    // The box's parent must be the start window itself.
    EXPECT_EQ(seenParent, start_.data());
}

}  // namespace
