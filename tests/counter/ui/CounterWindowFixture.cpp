#include "tests/counter/ui/CounterWindowFixture.h"

#include <gtest/gtest.h>

#include <QTest>

#include "settings/IniFileMdl.h"

namespace countertest {

CounterWindowFixture::~CounterWindowFixture() {
    // Deleted, not closed: a close would try to stop the unit's tasks.
    delete window.data();
}

QString CounterWindowFixture::startUnits(const QStringList& addresses, const QStringList& extra) {
    address = addresses.first();
    unit = std::make_unique<testsupport::UnitSimProcess>();
    QStringList args = {"--web-port", QString::number(kWebPort)};
    for (const QString& a : addresses) args << "--counter" << a;
    args << extra;
    const QString started = unit->start(args);
    if (!started.isEmpty()) return started;
    const QString ini = settings::iniFilePath();
    settings::writePrivateProfileString("NETWORK", "UnitWebPort", QString::number(kWebPort), ini);
    const QStringList parts = address.split('.');
    for (int i = 0; i < 4; ++i) {
        settings::writePrivateProfileString("(CT)IP_ADDRESS", "Addr" + QString::number(i + 1),
                                            parts[i], ini);
    }
    return {};
}

void CounterWindowFixture::openWindow() {
    window = new counter::Form_PlotWithIPAddr_verCT(windowPrompt);
    window->setPageTimeoutMs(3000);
    window->show();
}

bool CounterWindowFixture::connectToUnit(bool scheduleQuestion, bool login) {
    if (login) prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    if (scheduleQuestion) expectScheduleQuestion();
    button("Command_AutoConnect")->click();
    return QTest::qWaitFor(
        [&] {
            return window && window->getConnectState() == 2 &&
                   button("Command_AutoDisConnect")->isEnabled() && log().isEmpty();
        },
        15000);
}

bool CounterWindowFixture::disconnectFromUnit() {
    button("Command_AutoDisConnect")->click();
    return QTest::qWaitFor([&] { return log() == "接続を切断しました"; }, 15000);
}

QPushButton* CounterWindowFixture::button(const char* name) const {
    return window->findChild<QPushButton*>(name);
}

QLabel* CounterWindowFixture::label(const char* name) const {
    return window->findChild<QLabel*>(name);
}

QAction* CounterWindowFixture::action(const char* name) const {
    return window->findChild<QAction*>(name);
}

void CounterWindowFixture::trigger(const char* name) const {
    QAction* a = action(name);
    EXPECT_NE(a, nullptr) << name;
    if (a) a->trigger();
}

void CounterWindowFixture::expectScheduleQuestion() {
    prompt.expectMessage(
        "前回接続したときから、Korvex本体の動作スケジュール設定が変更されています\r\n"
        "新しい設定を読み込んでもよろしいですか？",
        "スケジュール設定の変更", platform::PromptIcon::Exclamation, platform::PromptAnswer::Ok,
        platform::PromptButtons::OkCancel);
}

void CounterWindowFixture::writeTargets(const QString& address, const QString& start,
                                        const QList<QPair<QString, int>>& targets) {
    const QString ini = settings::iniFilePath();
    const QString section = "(CT)" + address;
    settings::writePrivateProfileString(section, "Ch(0)_ListView_StartTime", start, ini);
    int row = 2;
    for (const auto& [time, value] : targets) {
        settings::writePrivateProfileString(
            section, QStringLiteral("Ch(0)_ListView_Time(%1)").arg(row), time, ini);
        settings::writePrivateProfileString(
            section, QStringLiteral("Ch(0)_ListView_TargetValue(%1)").arg(row),
            QString::number(value), ini);
        ++row;
    }
}

}  // namespace countertest
