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
    const auto folder = [&](const char* name) {
        const QString path = folders.root() + '/' + QLatin1String(name);
        QDir().mkpath(path);
        return path;
    };
    const StreamFolders f{
        folder("alerts-in0"),   folder("alerts-in0-unused"), folder("alerts-in1"),
        folder("log-in0-data"), folder("log-in0-scaled"),    folder("unused0"),
        folder("unused1"),      folder("log-in1-scaled"),    folder("log-in1-avgscaled")};
    const QString s = address;
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"Check_NmlAvg_Ch(1)", "1"},
             {"Text_NmlAvg_Ch(1)", "2"},
             {"Check_Ch0UpLimit", "1"},
             {"Option_Ch0UpLimit(0)", "True"},
             {"Ch0UpLimitDataVal", "1.5"},
             {"Check_Ch0CSV", "1"},
             {"Text_Ch0CSVDataSize", "5"},
             {"Combo_Ch0CSVDataType", "0"},
             {"Ch0CSVOutputDir", f.alert0},
             {"Check_Ch1LowLimit", "1"},
             {"Option_Ch1LowLimit(1)", "True"},
             {"Ch1LowLimitScaleDataVal", "5"},
             {"Check_Ch1UseAvg", "1"},
             {"Check_Ch1CSV", "1"},
             {"Text_Ch1CSVDataSize", "4"},
             {"Combo_Ch1CSVDataType", "1"},
             {"Ch1CSVOutputDir", f.alert1},
             {"Check_Log_Ch(0)", "1"},
             {"Check_LogDataType_Data_Ch(0)", "1"},
             {"Check_LogDataType_ScaleData_Ch(0)", "1"},
             {"Text_LogDataSize_Ch(0)", "4"},
             {"Text_LogOutputDir_Data_Ch(0)", f.log0Data},
             {"Text_LogOutputDir_ScaleData_Ch(0)", f.log0Scaled},
             {"Check_Log_Ch(1)", "1"},
             {"Check_LogDataType_ScaleData_Ch(1)", "1"},
             {"Check_LogDataType_NmlAvgScaleData_Ch(1)", "1"},
             {"Text_LogDataSize_Ch(1)", "3"},
             {"Text_LogOutputDir_ScaleData_Ch(1)", f.log1Scaled},
             {"Text_LogOutputDir_NmlAvgScaleData_Ch(1)", f.log1AvgScaled},
         }) {
        ASSERT_TRUE(put(s, key, value)) << key.toStdString();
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
    for (int c = 0; c < 2; ++c) {
        const QString ch = QString::number(c);
        ASSERT_TRUE(writeDayTargets(section, day, c, dirs.target[c]));
        ASSERT_TRUE(put(section, "Check_Log_Ch(" + ch + ")", "1"));
        ASSERT_TRUE(put(section, "Text_LogDataSize_Ch(" + ch + ")", QString::number(kLogRows)));
        ASSERT_TRUE(put(section, settings::dataLogFolderKey("Dir_CountVal", c), dirs.results[c]));
    }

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
