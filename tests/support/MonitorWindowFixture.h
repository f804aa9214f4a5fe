#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>

#include "settings/IniFileMdl.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace testsupport {

// A fresh settings folder, simulated units of the test's own on loopback, and a monitor window
// (analog or counter) of the test; the window kinds add their own steps.
template <class Window>
class MonitorWindowFixture {
  public:
    ~MonitorWindowFixture() {
        // Deleted, not closed: a close would try to stop the unit's tasks.
        delete window.data();
    }

    // Presses "切断" and waits for "接続を切断しました".
    bool disconnectFromUnit() {
        button("Command_AutoDisConnect")->click();
        return QTest::qWaitFor([&] { return log() == "接続を切断しました"; }, 15000);
    }

    QPushButton* button(const char* name) const {
        return window->template findChild<QPushButton*>(name);
    }
    QLabel* label(const char* name) const { return window->template findChild<QLabel*>(name); }
    QLineEdit* lineEdit(const char* name) const {
        return window->template findChild<QLineEdit*>(name);
    }
    QAction* action(const char* name) const { return window->template findChild<QAction*>(name); }
    QString log() const { return label("Label_Log")->text(); }
    // Triggers a menu item as a click does (a checkable item flips its tick first).
    void trigger(const char* name) const {
        QAction* a = action(name);
        EXPECT_NE(a, nullptr) << name;
        if (a) a->trigger();
    }

    TempFolders folders;
    ScriptedPrompt prompt;
    std::unique_ptr<UnitSimProcess> unit;
    QString address;
    QPointer<Window> window;

  protected:
    // Starts unitsim with `args` and points the settings at it before the window exists: the
    // web port and `address` as the last address in `addressSection`. Empty on success.
    QString startUnitSim(const QStringList& args, int webPort, const QString& addressSection,
                         bool answerSearch = false) {
        unit = std::make_unique<UnitSimProcess>();
        const QString started = unit->start(args, answerSearch);
        if (!started.isEmpty()) return started;
        const QString ini = settings::iniFilePath();
        settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(webPort),
                                            ini);
        const QStringList parts = address.split('.');
        for (int i = 0; i < 4; ++i) {
            settings::writePrivateProfileString(addressSection, "Addr" + QString::number(i + 1),
                                                parts[i], ini);
        }
        return {};
    }

    void openWindowWith(platform::UserPrompt* windowPrompt) {
        window = new Window(windowPrompt);
        window->setPageTimeoutMs(3000);
        window->show();
    }

    // Presses "接続" and waits until the session is connected.
    bool pressConnect() {
        button("Command_AutoConnect")->click();
        return QTest::qWaitFor(
            [&] {
                return window && window->ConnectState() == 2 &&
                       button("Command_AutoDisConnect")->isEnabled() && log().isEmpty();
            },
            15000);
    }
};

}  // namespace testsupport
