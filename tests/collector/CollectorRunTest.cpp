// The collector's units against simulated units: two analog units and a counter unit, run by
// the collector's own classes, leave the files the windows leave for the same streams.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "analog/session/AnalogMonitor.h"
#include "collector/Collector.h"
#include "counter/session/CounterMonitor.h"
#include "monitor/core/UnitAddressSettings.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/AnalogStreamScenario.h"
#include "tests/e2e/CounterDayScenario.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

using namespace e2etest;

bool put(const QString& section, const QString& key, const QString& value) {
    return settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

quint64 received(collector::UnitRunner& unit) {
    if (auto* analog = qobject_cast<analog::AnalogMonitor*>(&unit.session())) {
        return analog->receivedSampleCount();
    }
    return qobject_cast<counter::CounterMonitor*>(&unit.session())->receivedFrameCount();
}

TEST(CollectorRun, TwoAnalogUnitsAndACounterUnitLeaveTheWindowsFiles) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    const QString sequence = writeSequence(folders.root());

    struct AnalogUnit {
        QString address;
        StreamFolders folders;
        testsupport::UnitSimProcess sim;
    };
    AnalogUnit analogUnits[2];
    for (int i = 0; i < 2; ++i) {
        AnalogUnit& unit = analogUnits[i];
        unit.address = testsupport::UnitSimProcess::addressForCurrentTest(i);
        unit.folders = makeStreamFolders(folders.root() + "/analog" + QString::number(i));
        for (const auto& [key, value] : streamSectionKeys(unit.folders)) {
            ASSERT_TRUE(put(unit.address, key, value)) << key.toStdString();
        }
        ASSERT_EQ(unit.sim.start({"--analog", unit.address, "--web-port", QString::number(kWebPort),
                                  "--sequence", sequence, "--count",
                                  QString::number(kLeadLines + kSampleLines), "--rate", kRate}),
                  "");
        ASSERT_TRUE(
            put("COLLECTOR", "Unit(" + QString::number(i + 1) + ")", unit.address + ",analog,log"));
    }

    const DayCase& day = kCases[0];
    const QString counterAddress = testsupport::UnitSimProcess::addressForCurrentTest(2);
    const DayFolders dirs = makeDayFolders(folders.root() + "/counter");
    ASSERT_TRUE(writeDaySection(monitor::kCounterSections.unitSection(counterAddress), day, dirs));
    testsupport::UnitSimProcess counterSim;
    ASSERT_EQ(counterSim.start(dayUnitArguments(day, counterAddress)), "");
    ASSERT_TRUE(put("COLLECTOR", "Unit(3)", counterAddress + ",counter,log"));

    const collector::CollectorConfig config = collector::readCollectorConfig();
    ASSERT_TRUE(config.errors.isEmpty()) << config.errors.join('\n').toStdString();
    QString error;
    const std::optional<collector::Credentials> credentials =
        collector::Credentials::parse("root = root\n", &error);
    ASSERT_TRUE(credentials) << error.toStdString();

    collector::Collector run(config, credentials);
    ASSERT_EQ(run.units().size(), 3u);
    for (const auto& unit : run.units()) unit->session().setOutputClock([] { return kClock; });
    const quint64 wanted[] = {kSampleLines, kSampleLines,
                              static_cast<quint64>(2 * day.samplesPerInput)};
    run.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (std::size_t i = 0; i < 3; ++i) {
                if (received(*run.units()[i]) < wanted[i]) return false;
            }
            return true;
        },
        60000))
        << received(*run.units()[0]) << ' ' << received(*run.units()[1]) << ' '
        << received(*run.units()[2]);

    QSignalSpy finished(&run, &collector::Collector::finished);
    run.stop();
    ASSERT_TRUE(finished.wait(30000) || finished.count() == 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // The units' tasks were stopped by their disconnect sequences.
    for (AnalogUnit& unit : analogUnits) EXPECT_FALSE(unit.sim.output().isEmpty());

    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(received(*run.units()[i]), wanted[i]);
    for (AnalogUnit& unit : analogUnits) {
        SCOPED_TRACE(unit.address.toStdString());
        expectWritten(expectedFiles(unit.folders));
    }
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        expectDayFiles(day, c, dirs.results[c], dirs.target[c]);
    }
}

}  // namespace
