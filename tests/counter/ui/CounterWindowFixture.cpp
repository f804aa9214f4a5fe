/*
 * Helpers for the counter window tests. They start simulated units and keep the first address,
 * open the window through windowPrompt, queue the prompts a connect will ask before pressing
 * connect, and write input 0 target lists into a unit's settings section. Expectations are queued
 * in the order the window asks them, so each must be set before the action that triggers it.
 */
#include "tests/counter/ui/CounterWindowFixture.h"

#include "settings/IniFileMdl.h"

namespace countertest {

QString CounterWindowFixture::startUnits(const QStringList& addresses, const QStringList& extra,
                                         bool answerSearch) {
    // The first address is the unit the tests connect to and whose section they read.
    address = addresses.first();
    QStringList args = {"--web-port", QString::number(kWebPort)};
    for (const QString& a : addresses) args << "--counter" << a;
    args << extra;
    return startUnitSim(args, kWebPort, "(CT)IP_ADDRESS", answerSearch);
}

void CounterWindowFixture::openWindow() {
    openWindowWith(windowPrompt);
}

bool CounterWindowFixture::connectToUnit(bool scheduleQuestion, bool login) {
    // The login is queued ahead of the schedule question, the order in which they are asked.
    if (login) prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    if (scheduleQuestion) expectScheduleQuestion();
    return pressConnect();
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
    // Target keys are numbered from 2 upward, one per pair in list order.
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
