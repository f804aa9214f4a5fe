// "接続" through the program's own search services: when the window the search works for has
// been hidden, the program opens a new analog window, which takes the unit and connects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "analog/ui/AnalogDialogs.h"
#include "app/MainWindows.h"
#include "counter/ui/CounterDialogs.h"
#include "discovery/ui/MonitorSearchOpener.h"
#include "discovery/ui/SharedSearchWindow.h"
#include "monitor/SharedDialogs.h"
#include "settings/IniFileMdl.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using testsupport::UnitSimProcess;

// Windows the program opens use its own dialogs: the unit's root login is filled in, any other
// modal dialog is noted and closed.
class ModalLoginAnswerer : public QObject {
  public:
    ModalLoginAnswerer() {
        connect(&timer_, &QTimer::timeout, this, &ModalLoginAnswerer::look);
        timer_.start(50);
    }

    int logins = 0;
    QStringList others;

  private:
    void look() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        auto* user = dialog->findChild<QLineEdit*>(QStringLiteral("Text_LoginUser"));
        auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("Text_LoginPassword"));
        if (user && password) {
            user->setText(QStringLiteral("root"));
            password->setText(QStringLiteral("root"));
            ++logins;
            dialog->accept();
            return;
        }
        QString text = dialog->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            text += QStringLiteral(": ") + box->text();
        others << text;
        dialog->reject();
    }

    QTimer timer_;
};

analog::Form_PlotWithIPAddr* otherAnalogWindow(const QWidget* known) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<analog::Form_PlotWithIPAddr*>(w);
        if (window && window != known) return window;
    }
    return nullptr;
}

TEST(SearchHandOver, AHiddenTargetHandsTheUnitToANewAnalogWindowOfTheProgram) {
    analogtest::AnalogWindowFixture f;
    const QString unit = UnitSimProcess::addressForCurrentTest(0);
    f.unit = std::make_unique<UnitSimProcess>();
    const QString port = QString::number(analogtest::AnalogWindowFixture::kWebPort);
    ASSERT_EQ(f.unit->start({"--analog", unit, "--web-port", port}, true), "");
    const QString ini = settings::iniFilePath();
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", port, ini);
    settings::writePrivateProfileString("NETWORK", "SearchBroadcastAddress", "127.255.255.255",
                                        ini);

    (void)korvexapp::mainWindowFactories();  // the program's dialogs and search services
    f.openWindow();                          // idle; the search window works for it
    f.trigger("mnuSearchKvx");
    QPointer<discovery::Form_SearchedUnits> search = discovery::openSharedSearchWindow();
    ASSERT_TRUE(search && search->isVisible());
    f.window->hide();

    auto* list = search->findChild<QTreeWidget*>("ListView1");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !list->findItems(unit, Qt::MatchExactly).isEmpty(); }, 10000));
    ModalLoginAnswerer answerer;
    list->setCurrentItem(list->findItems(unit, Qt::MatchExactly).first());
    search->findChild<QPushButton*>("Command_Connect")->click();

    QPointer<analog::Form_PlotWithIPAddr> fresh;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            fresh = otherAnalogWindow(f.window);
            return fresh && fresh->getSectionIP() == unit && fresh->ConnectState() == 2 &&
                   fresh->findChild<QLabel*>("Label_Log")->text().isEmpty();
        },
        30000))
        << answerer.others.join('\n').toStdString();
    EXPECT_TRUE(fresh->isVisible());
    const auto fields = fresh->addressFields();
    EXPECT_EQ(QStringList(fields.begin(), fields.end()).join('.'), unit);
    EXPECT_EQ(answerer.logins, 1);
    EXPECT_TRUE(answerer.others.isEmpty()) << answerer.others.join('\n').toStdString();
    EXPECT_EQ(search->target(), &discovery::searchOpenerOf(*fresh)) << "the next hand-over";
    EXPECT_TRUE(search->isVisible()) << "the search window stays open";
    EXPECT_TRUE(f.window->isHidden());
    EXPECT_EQ(f.window->ConnectState(), 0) << "the hidden window is left alone";

    // Deleted, not closed, so the unit's tasks are left as they are; the shared search window
    // goes with the window it works for.
    delete fresh.data();
    EXPECT_TRUE(QTest::qWaitFor([&] { return search.isNull(); }, 2000));
    monitor::setSearchWindowOpener({});
    delete search.data();
}

}  // namespace
