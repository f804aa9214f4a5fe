#include "tests/analog/ui/AnalogWindowFixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include "settings/IniFileMdl.h"

namespace analogtest {

AnalogWindowFixture::~AnalogWindowFixture() {
    // Deleted, not closed: a close would try to stop the unit's tasks.
    delete window.data();
}

QString AnalogWindowFixture::startUnit(const QStringList& extra) {
    address = testsupport::UnitSimProcess::addressForCurrentTest();
    unit = std::make_unique<testsupport::UnitSimProcess>();
    QStringList args = {"--analog", address, "--web-port", QString::number(kWebPort)};
    for (const QString& arg : extra) args << QString(arg).replace("{address}", address);
    const QString started = unit->start(args);
    if (!started.isEmpty()) return started;
    const QString ini = settings::iniFilePath();
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(kWebPort), ini);
    const QStringList parts = address.split('.');
    for (int i = 0; i < 4; ++i) {
        settings::writePrivateProfileString("IP_ADDRESS", "Addr" + QString::number(i + 1), parts[i],
                                            ini);
    }
    return {};
}

void AnalogWindowFixture::openWindow() {
    window = new analog::Form_PlotWithIPAddr(&prompt);
    window->setPageTimeoutMs(3000);
    window->show();
}

bool AnalogWindowFixture::connectToUnit() {
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    button("Command_AutoConnect")->click();
    return QTest::qWaitFor(
        [&] {
            return window && window->ConnectState() == 2 &&
                   button("Command_AutoDisConnect")->isEnabled() && log().isEmpty();
        },
        15000);
}

bool AnalogWindowFixture::disconnectFromUnit() {
    button("Command_AutoDisConnect")->click();
    return QTest::qWaitFor([&] { return log() == "接続を切断しました"; }, 15000);
}

QPushButton* AnalogWindowFixture::button(const char* name) const {
    return window->findChild<QPushButton*>(name);
}

QLabel* AnalogWindowFixture::label(const char* name) const {
    return window->findChild<QLabel*>(name);
}

QLineEdit* AnalogWindowFixture::lineEdit(const char* name) const {
    return window->findChild<QLineEdit*>(name);
}

QAction* AnalogWindowFixture::action(const char* name) const {
    return window->findChild<QAction*>(name);
}

void AnalogWindowFixture::trigger(const char* name) const {
    QAction* a = action(name);
    EXPECT_NE(a, nullptr) << name;
    if (a) a->trigger();
}

}  // namespace analogtest
