// Whole unit sessions without a screen (the program runs with a core application only, so a
// widget would abort it): an analog and a counter session connect to simulated units through
// their web pages, log by what their unit sections hold, disconnect, and leave the same files
// byte for byte as the windows do.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include "analog/session/AnalogMonitor.h"
#include "counter/core/CounterStores.h"
#include "counter/session/CounterMonitor.h"
#include "monitor/core/UnitAddressSettings.h"
#include "settings/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/AnalogStreamScenario.h"
#include "tests/e2e/CounterDayScenario.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

using namespace e2etest;

monitor::AddressFields fieldsOf(const QString& address) {
    const QStringList parts = address.split(u'.');
    return {parts.value(0), parts.value(1), parts.value(2), parts.value(3)};
}

bool put(const QString& section, const QString& key, const QString& value) {
    return settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

// Connects, waits until `records` records were processed, disconnects and waits until the
// unit's tasks are stopped.
void runSession(monitor::UnitSession& unit, quint64 records,
                const std::function<quint64()>& received, testsupport::UnitSimProcess& sim) {
    QStringList statuses;
    QObject::connect(&unit, &monitor::UnitSession::statusChanged,
                     [&statuses](const QString& text) { statuses << text; });
    unit.connectUnit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received() >= records; }, 30000))
        << received() << " records\n"
        << statuses.join('\n').toStdString() << '\n'
        << sim.output().toStdString();
    unit.disconnectUnit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statuses.contains("接続を切断しました"); }, 15000))
        << statuses.join('\n').toStdString();
    EXPECT_EQ(received(), records);
    EXPECT_FALSE(statuses.join('\n').contains("できませんでした"))
        << statuses.join('\n').toStdString();
}

TEST(HeadlessSession, AnAnalogUnitLeavesTheAlertAndDataLogFilesOfItsSection) {
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    constexpr int kWebPort = 18290;
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(sim.start({"--analog", address, "--web-port", QString::number(kWebPort), "--sequence",
                         writeSequence(folders.root()), "--count",
                         QString::number(kLeadLines + kSampleLines), "--rate", kRate}),
              "");

    // What the three settings dialogs save for the stream's case.
    const StreamFolders f = makeStreamFolders(folders.root());
    for (const auto& [key, value] : streamSectionKeys(f)) {
        ASSERT_TRUE(put(address, key, value)) << key.toStdString();
    }

    testsupport::ScriptedPrompt prompt;
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    analog::AnalogMonitor unit(prompt);
    unit.useAddress(fieldsOf(address));
    unit.setOutputClock([] { return kClock; });
    unit.setDataCount(1000);
    unit.loadUnitSettings();
    unit.beginLoggingFromSection();
    ASSERT_NO_FATAL_FAILURE(runSession(
        unit, kSampleLines, [&] { return unit.receivedSampleCount(); }, sim));
    EXPECT_TRUE(prompt.done());
    expectWritten(expectedFiles(f));
}

TEST(HeadlessSession, ACounterUnitLeavesTheResultsLogsOfAWholeDay) {
    const DayCase& day = kCases[0];
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    const QString section = monitor::kCounterSections.unitSection(address);
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    const DayFolders dirs = makeDayFolders(folders.root());
    ASSERT_TRUE(writeDaySection(section, day, dirs));

    const int frames = 2 * day.samplesPerInput;
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(sim.start(dayUnitArguments(day, address)), "");

    testsupport::ScriptedPrompt prompt;
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    // A unit met for the first time: its schedule differs from the none stored.
    prompt.expectMessage(
        "前回接続したときから、Korvex本体の動作スケジュール設定が変更されています\r\n"
        "新しい設定を読み込んでもよろしいですか？",
        "スケジュール設定の変更", platform::PromptIcon::Exclamation, platform::PromptAnswer::Ok,
        platform::PromptButtons::OkCancel);
    counter::CounterMonitor unit(prompt);
    unit.useAddress(fieldsOf(address));
    unit.setOutputClock([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); });
    unit.setDataSize(500);
    unit.beginLoggingFromSection();
    ASSERT_NO_FATAL_FAILURE(runSession(
        unit, static_cast<quint64>(frames), [&] { return unit.receivedFrameCount(); }, sim));
    EXPECT_TRUE(prompt.done());

    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        expectDayFiles(day, c, dirs.results[c], dirs.target[c]);
    }
}

}  // namespace
