// Every window and dialog is usable from the keyboard: Tab reaches every control and comes
// back round, nothing traps Tab, menu mnemonics are unique, and each dialog has a default
// button and closes on Escape. Dialogs are taken from the registries at run time, so a
// dialog registered later is covered without changing this test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "analog/ui/AnalogDialogs.h"
#include "analog/ui/Form_PlotWithIPAddr.h"
#include "app/MainWindows.h"
#include "counter/ui/CounterDialogs.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "csvview/ui/Form_PlotWithCsv.h"
#include "discovery/ui/Form_SearchedUnits.h"
#include "settings/IniFileMdl.h"
#include "shell/Form_Start.h"
#include "shell/frmAbout.h"
#include "tests/desktop/WindowCatalogue.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using desktoptest::WindowCatalogue;

QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("<none>");
    QString name = w->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(w->metaObject()->className());
    return name;
}

// Controls Tab should reach: shown, enabled, taking focus by Tab, in this window.
QList<QWidget*> tabbable(QWidget& window) {
    QList<QWidget*> result;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // isVisible is false when any ancestor is hidden, and the window() check drops controls of
        // nested top-level windows that findChildren also returns.
        if (w->window() != &window || !w->isVisible() || !w->isEnabled()) continue;
        // A widget with a focus proxy passes its focus on to the proxy, so only the proxy is
        // expected to show up in the walk.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        result << w;
    }
    return result;
}

// Presses Tab from the focused control until focus comes back to it (or gives up).
struct TabWalk {
    QList<QWidget*> visited;
    bool cameBack = false;
};

// Stops at the first press that clears focus, leaves the window or lands on a control already
// seen, so cameBack is true only if that last landing was the starting control. The limit bounds a
// walk that keeps finding new controls: 8 expected controls allow 13 presses.
TabWalk walkTab(QWidget& window, int limit) {
    TabWalk walk;
    QWidget* first = QApplication::focusWidget();
    if (!first) return walk;
    walk.visited << first;
    for (int i = 0; i < limit; ++i) {
        // Each press goes to whatever holds focus now, so the walk continues from where the
        // previous press landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        walk.cameBack = now == first;
        if (!now || now->window() != &window || walk.visited.contains(now)) break;
        walk.visited << now;
    }
    return walk;
}

// One mnemonic letter per caption, unique among the captions of one menu level.
void checkMnemonics(const QString& where, const QList<QAction*>& actions) {
    // Keyed by the upper-cased letter; the value is the first caption that used it, so the failure
    // message can name both captions.
    QMap<QChar, QString> seen;
    for (QAction* action : actions) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const QString text = action->text();
        // Takes the character after the first "&" that is followed by something other than "&",
        // upper-cased, so "&File" and "&format" both claim F and fail.
        const qsizetype amp = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (amp >= 0) {
            const QChar key = text.at(amp + 1).toUpper();
            EXPECT_FALSE(seen.contains(key))
                << where.toStdString() << ": \"" << text.toStdString() << "\" and \""
                << seen.value(key).toStdString() << "\" share &" << QString(key).toStdString();
            seen.insert(key, text);
        }
        // A submenu is checked as its own level, with its path joined by "/" for messages, so its
        // letters are never compared with those of this level.
        if (QMenu* sub = action->menu()) checkMnemonics(where + u'/' + text, sub->actions());
    }
}

class KeyboardTest : public ::testing::Test {
  protected:
    // Points the search broadcast at the loopback broadcast address before each test, so a search
    // started by a catalogued window uses loopback.
    void SetUp() override {
        settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress",
                                            QStringLiteral("127.255.255.255"),
                                            settings::iniFilePath());
    }
    testsupport::TempFolders folders;
    // Handed to every catalogued window; the dialog test expects it to report done once every
    // dialog has been escaped.
    testsupport::ScriptedPrompt prompt;
};

TEST_F(KeyboardTest, TabReachesEveryControlAndComesBackRound) {
    WindowCatalogue catalogue(prompt);
    for (const auto& entry : catalogue.all()) {
        QWidget& window = *entry.window;
        const QString name = entry.name;
        window.show();
        // Tab and focusWidget act on the active window, so the test waits until the window is
        // really active before it collects controls.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << name.toStdString();
        const QList<QWidget*> expected = tabbable(window);
        ASSERT_FALSE(expected.isEmpty()) << name.toStdString();
        // The walk starts from the first control in findChildren order, not from the control the
        // window would focus on its own.
        expected.first()->setFocus(Qt::TabFocusReason);
        // Five spare presses beyond the control count leave room for a walk that goes round once
        // to land back on its start.
        const TabWalk walk = walkTab(window, static_cast<int>(expected.size()) + 5);
        for (QWidget* w : expected) {
            EXPECT_TRUE(walk.visited.contains(w))
                << name.toStdString() << ": Tab never reaches " << nameOf(w).toStdString();
        }
        // Reading order: within one container, Tab never jumps back up to a control that
        // lies wholly above the one before it.
        for (qsizetype i = 1; i < walk.visited.size(); ++i) {
            const QWidget* a = walk.visited.at(i - 1);
            const QWidget* b = walk.visited.at(i);
            // Geometry is relative to the parent, so only siblings are compared. With a at y 100
            // to 120 and b at y 40 to 60, 60 < 100 fails; controls side by side pass.
            if (a->parentWidget() != b->parentWidget()) continue;
            EXPECT_FALSE(b->geometry().bottom() < a->geometry().top())
                << name.toStdString() << ": Tab goes up from " << nameOf(a).toStdString() << " to "
                << nameOf(b).toStdString();
        }
        EXPECT_TRUE(walk.cameBack) << name.toStdString() << ": Tab does not come back round after "
                                   << nameOf(walk.visited.last()).toStdString() << " (at "
                                   << nameOf(QApplication::focusWidget()).toStdString() << ")";
        // Hidden again so the next window can become active on its own.
        window.hide();
    }
}

TEST_F(KeyboardTest, MenuMnemonicsAreUniqueAndOpenTheirMenus) {
    WindowCatalogue catalogue(prompt);
    for (const auto& entry : catalogue.all()) {
        auto* main = qobject_cast<QMainWindow*>(entry.window);
        // Windows that are not main windows, or have no menu widget, are skipped; a menu widget
        // that is there must be a QMenuBar.
        if (!main || !main->menuWidget()) continue;
        auto* bar = qobject_cast<QMenuBar*>(main->menuWidget());
        ASSERT_NE(bar, nullptr) << entry.name.toStdString();
        checkMnemonics(entry.name, bar->actions());
        main->show();
        QApplication::setActiveWindow(main);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        for (QAction* action : bar->actions()) {
            const QString text = action->text();
            const qsizetype amp = text.indexOf(u'&');
            if (!action->isVisible() || !action->isEnabled() || amp < 0) continue;
            // Alt plus the lower-case letter is sent to the window; a letter outside Latin-1
            // converts to 0.
            const char letter = text.at(amp + 1).toLower().toLatin1();
            QTest::keyClick(main, letter, Qt::AltModifier);
            QWidget* popup = QApplication::activePopupWidget();
            if (action->menu()) {
                EXPECT_EQ(popup, action->menu())
                    << entry.name.toStdString() << ": Alt+" << letter << " does not open \""
                    << text.toStdString() << "\"";
            }
            // Escape closes the popup, and anything still open is closed directly, so the next Alt
            // press starts from a closed menu bar.
            if (popup) QTest::keyClick(popup, Qt::Key_Escape);
            if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        }
        main->hide();
    }
}

TEST_F(KeyboardTest, DialogsHaveADefaultButtonAndCloseOnEscape) {
    WindowCatalogue catalogue(prompt);
    int dialogs = 0;
    for (const auto& entry : catalogue.all()) {
        auto* dialog = qobject_cast<QDialog*>(entry.window);
        if (!dialog) continue;
        ++dialogs;
        dialog->show();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog)) << entry.name.toStdString();
        QStringList defaults;
        for (auto* button : dialog->findChildren<QPushButton*>()) {
            // Only buttons whose top-level window is this dialog count, so defaults of nested
            // windows are not mixed in; exactly one must be default.
            if (button->isDefault() && button->window() == dialog) defaults << nameOf(button);
        }
        EXPECT_EQ(defaults.size(), 1) << entry.name.toStdString() << ": default buttons "
                                      << defaults.join(u',').toStdString();
        // Escape goes to the focused control, or to the dialog when nothing has focus; QDialog
        // rejects on Escape, which hides it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog,
                        Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible())
            << entry.name.toStdString() << ": Escape does not cancel the dialog";
    }
    // Fails a catalogue with no dialogs, which would otherwise pass without checking anything.
    EXPECT_GT(dialogs, 0);
    EXPECT_TRUE(prompt.done());
}

}  // namespace
