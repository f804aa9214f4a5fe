// The collector's units against simulated units: two analog units and a counter unit, run by
// the collector's own classes, leave the files the windows leave for the same streams.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <set>

#include "analog/session/AnalogMonitor.h"
#include "collector/Collector.h"
#include "counter/session/CounterMonitor.h"
#include "monitor/core/UnitAddressSettings.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/AnalogStreamScenario.h"
#include "tests/e2e/CounterDayScenario.h"
#include "tests/support/MosquittoBroker.h"
#include "tests/support/MqttSubscriber.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

using namespace e2etest;

// Writes one key into the settings file at iniFilePath, so that readCollectorConfig picks it up.
bool put(const QString& section, const QString& key, const QString& value) {
    return settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

// Analog sessions count samples. Any other session is treated as a counter session and counts
// frames.
quint64 received(collector::UnitRunner& unit) {
    if (auto* analog = qobject_cast<analog::AnalogMonitor*>(&unit.session())) {
        return analog->receivedSampleCount();
    }
    return qobject_cast<counter::CounterMonitor*>(&unit.session())->receivedFrameCount();
}

// One received message: its raw topic and its payload parsed as a JSON object.
struct Published {
    QByteArray topic;
    QJsonObject json;
};

// What the subscriber received on topics of `unit` under "korvex/<unit>/<kind>/", in order.
std::vector<Published> publishedOf(const testsupport::MqttSubscriber& subscriber,
                                   const QString& unit, const char* kind) {
    // The trailing slash keeps the match to one kind. For example, a topic under the unit's analog
    // kind matches, while the unit's status topic does not.
    const QByteArray prefix = "korvex/" + unit.toUtf8() + '/' + kind + '/';
    std::vector<Published> found;
    for (const testsupport::ReceivedMessage& m : subscriber.messages()) {
        if (m.topic.startsWith(prefix)) {
            found.push_back({m.topic, QJsonDocument::fromJson(m.payload).object()});
        }
    }
    return found;
}

// Every sequence number of the unit's messages from 1 to the last arrived (a repeat is allowed).
void expectEverySequenceNumber(const testsupport::MqttSubscriber& subscriber, const QString& unit,
                               std::size_t messages) {
    // A set drops repeats. A size of `messages` with 1 as the smallest and `messages` as the
    // largest means each number from 1 to `messages` arrived. For example, 4 messages need exactly
    // {1, 2, 3, 4}. The numbers are shared across the analog, alert and counter topics of one
    // unit.
    std::set<qint64> seen;
    for (const char* kind : {"analog", "alert", "counter"}) {
        for (const Published& p : publishedOf(subscriber, unit, kind)) {
            seen.insert(p.json.value("seq").toInteger());
        }
    }
    ASSERT_EQ(seen.size(), messages);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), static_cast<qint64>(messages));
}

// The samples of the stream in order, with the unit's values, and the alerts of both inputs:
// input 0 opens above 1.5 at 10:00:04 and 10:00:06, input 1 when its average falls below 5.
void expectAnalogMessages(const testsupport::MqttSubscriber& subscriber, const QString& unit) {
    const std::vector<Published> samples = publishedOf(subscriber, unit, "analog");
    // Two messages per pair of kStream, one for each input, so kSampleLines messages in all.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kSampleLines));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // i / 2 picks the pair and i % 2 the input: message 5 is pair 2, input 1.
        const Pair& pair = kStream[i / 2];
        const int input = static_cast<int>(i % 2);
        const QJsonObject& m = samples[i].json;
        SCOPED_TRACE(samples[i].topic.toStdString() + " " + pair.time);
        EXPECT_EQ(samples[i].topic,
                  "korvex/" + unit.toUtf8() + "/analog/" + QByteArray::number(input));
        EXPECT_EQ(m.value("unit").toString(), unit);
        EXPECT_EQ(m.value("time").toString(), QLatin1String(pair.time));
        EXPECT_TRUE(m.value("time_iso").toString().contains(QLatin1String(pair.time)));
        EXPECT_DOUBLE_EQ(m.value("data").toDouble(),
                         QString(input == 0 ? pair.data0 : pair.data1).toDouble());
        EXPECT_DOUBLE_EQ(m.value("scaled").toDouble(),
                         QString(input == 0 ? pair.scaled0 : pair.scaled1).toDouble());
        // Only input 1's messages carry normal_average.
        EXPECT_EQ(m.contains("normal_average"), input == 1);
    }
    std::vector<std::string> alerts;
    for (const Published& p : publishedOf(subscriber, unit, "alert")) {
        // Each alert is summarised as input, event, limit and time. The input is the last
        // character of the topic.
        alerts.push_back(p.topic.right(1).toStdString() + ' ' +
                         p.json.value("event").toString().toStdString() + ' ' +
                         p.json.value("limit").toString().toStdString() + ' ' +
                         p.json.value("time").toString().toStdString());
    }
    EXPECT_EQ(alerts,
              (std::vector<std::string>{"0 open upper 10:00:04", "0 close upper 10:00:05",
                                        "0 open upper 10:00:06", "1 open lower 10:00:06",
                                        "0 close upper 10:00:07", "1 close lower 10:00:10"}));
    // Samples and alerts of one unit draw from one sequence, so their counts add up.
    expectEverySequenceNumber(subscriber, unit, samples.size() + alerts.size());
}

// Two analog simulators play the same sequence file and a counter simulator plays the first day
// case. One Collector runs all three units with logging on. The test waits until each unit has
// received what its simulator sends, then stops the collector. It checks the simulators' task
// stops, the published messages and the files written.
TEST(CollectorRun, TwoAnalogUnitsAndACounterUnitLeaveTheWindowsFilesAndPublishWhatTheySee) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    testsupport::MosquittoBroker broker;
    ASSERT_EQ(broker.start(), "");
    ASSERT_TRUE(put("MQTT", "Host", "127.0.0.1"));
    ASSERT_TRUE(put("MQTT", "Port", QString::number(broker.port())));
    testsupport::MqttSubscriber subscriber("collector-run-test", "korvex/#");
    ASSERT_EQ(subscriber.connect(broker.port()), "");
    // Both analog simulators play this file.
    const QString sequence = writeSequence(folders.root());

    struct AnalogUnit {
        QString address;
        StreamFolders folders;
        testsupport::UnitSimProcess sim;
    };
    AnalogUnit analogUnits[2];
    for (int i = 0; i < 2; ++i) {
        AnalogUnit& unit = analogUnits[i];
        // Index i gives each analog unit its own address, and index 2 below gives the counter's.
        unit.address = testsupport::UnitSimProcess::addressForCurrentTest(i);
        unit.folders = makeStreamFolders(folders.root() + "/analog" + QString::number(i));
        for (const auto& [key, value] : streamSectionKeys(unit.folders)) {
            ASSERT_TRUE(put(unit.address, key, value)) << key.toStdString();
        }
        // The simulator sends the lead lines and then the sample lines. Only the sample lines are
        // expected to be counted.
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
    // The counter's settings go under the section that kCounterSections derives from its address.
    ASSERT_TRUE(writeDaySection(monitor::kCounterSections.unitSection(counterAddress), day, dirs));
    testsupport::UnitSimProcess counterSim;
    ASSERT_EQ(counterSim.start(dayUnitArguments(day, counterAddress)), "");
    ASSERT_TRUE(put("COLLECTOR", "Unit(3)", counterAddress + ",counter,log"));

    const collector::CollectorConfig config = collector::readCollectorConfig();
    ASSERT_TRUE(config.errors.isEmpty()) << config.errors.join('\n').toStdString();
    QString error;
    // Credentials are parsed from text here rather than read from a file.
    const std::optional<collector::Credentials> credentials =
        collector::Credentials::parse("root = root\n", &error);
    ASSERT_TRUE(credentials) << error.toStdString();

    collector::Collector run(config, credentials);
    ASSERT_EQ(run.units().size(), 3u);
    // A fixed output clock makes the written files comparable with the expected ones.
    for (const auto& unit : run.units()) unit->session().setOutputClock([] { return kClock; });
    // Each analog unit expects kSampleLines. The counter expects two inputs times samplesPerInput
    // frames.
    const std::size_t wanted[] = {kSampleLines, kSampleLines,
                                  static_cast<std::size_t>(2 * day.samplesPerInput)};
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
    // finished may already have been emitted before wait starts, hence the count check. Its first
    // argument must be true.
    ASSERT_TRUE(finished.wait(30000) || finished.count() == 1);
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    // The units' tasks were stopped by their disconnect sequences.
    for (AnalogUnit& unit : analogUnits) EXPECT_TRUE(unit.sim.waitFor("task adc stopped"));
    EXPECT_TRUE(counterSim.waitFor("task stream stopped"));

    // The counts must equal the wanted numbers exactly, so nothing extra arrived before the stop.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(received(*run.units()[i]), wanted[i]);

    // Samples, alerts and results of all three units, and each unit online then offline.
    const std::size_t analogMessages = kSampleLines + 6;
    // Per analog unit: its samples, its six alerts, and online plus offline, counted for two
    // units. Then the counter's results and its two status messages.
    const std::size_t all = 2 * (analogMessages + 2) + wanted[2] + 2;
    EXPECT_TRUE(subscriber.waitForCount(all)) << subscriber.count() << " of " << all;
    for (AnalogUnit& unit : analogUnits) {
        SCOPED_TRACE(unit.address.toStdString());
        expectAnalogMessages(subscriber, unit.address);
    }
    const std::vector<Published> results = publishedOf(subscriber, counterAddress, "counter");
    ASSERT_EQ(results.size(), wanted[2]);
    for (const Published& p : results) {
        const QJsonObject& m = p.json;
        // Each counter result must equal count times coefficient, and difference must equal result
        // minus target.
        EXPECT_EQ(m.value("result").toInteger(),
                  m.value("count").toInteger() * m.value("coefficient").toInteger());
        EXPECT_EQ(m.value("difference").toInteger(),
                  m.value("result").toInteger() - m.value("target").toInteger());
        EXPECT_FALSE(m.value("time_iso").toString().isEmpty())
            << m.value("time").toString().toStdString();
    }
    expectEverySequenceNumber(subscriber, counterAddress, results.size());
    for (const QString& unit : {analogUnits[0].address, analogUnits[1].address, counterAddress}) {
        std::vector<QByteArray> states;
        for (const testsupport::ReceivedMessage& m : subscriber.messages()) {
            if (m.topic == "korvex/" + unit.toUtf8() + "/status") states.push_back(m.payload);
        }
        // Exactly one online followed by one offline, with no repeat from a reconnect.
        EXPECT_EQ(states, (std::vector<QByteArray>{"online", "offline"})) << unit.toStdString();
    }
    for (AnalogUnit& unit : analogUnits) {
        SCOPED_TRACE(unit.address.toStdString());
        // The analog files are compared with those the windows leave for the same stream.
        expectWritten(expectedFiles(unit.folders));
    }
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        expectDayFiles(day, c, dirs.results[c], dirs.target[c]);
    }
}

TEST(CollectorRun, ABrokerRestartInTheMiddleOfAStreamLosesNoMessage) {
    testsupport::TempFolders folders;
    constexpr int kLines = 1200;  // six seconds at the rate below
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    ASSERT_TRUE(put("COLLECTOR", "Unit(1)", address + ",analog"));
    testsupport::MosquittoBroker broker;
    ASSERT_EQ(broker.start(), "");
    ASSERT_TRUE(put("MQTT", "Host", "127.0.0.1"));
    ASSERT_TRUE(put("MQTT", "Port", QString::number(broker.port())));
    testsupport::MqttSubscriber subscriber("broker-restart-test", "korvex/+/analog/#");
    ASSERT_EQ(subscriber.connect(broker.port()), "");
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(sim.start({"--analog", address, "--web-port", QString::number(kWebPort), "--rate",
                         "100", "--count", QString::number(kLines)}),
              "");

    QString error;
    collector::Collector run(collector::readCollectorConfig(),
                             collector::Credentials::parse("root = root\n", &error));
    ASSERT_EQ(run.units().size(), 1u);
    run.start();
    auto* unit = qobject_cast<analog::AnalogMonitor*>(&run.units()[0]->session());
    ASSERT_TRUE(subscriber.waitForCount(100));
    // The broker stops after at least 100 messages have arrived. The test then waits for 200 more
    // samples while the broker is down, so those samples must be held and published after the
    // restart.
    broker.stop();
    const quint64 atStop = unit->receivedSampleCount();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return unit->receivedSampleCount() >= atStop + 200; }, 30000));
    ASSERT_EQ(broker.start(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return unit->receivedSampleCount() >= kLines; }, 30000))
        << unit->receivedSampleCount();
    // No message was dropped while the broker was away.
    EXPECT_EQ(unit->publisher()->link().droppedCount(), 0u);

    // Every sample's number arrives (QoS 1 may repeat one whose acknowledgement was lost).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::set<qint64> seen;
            for (const QByteArray& payload : subscriber.payloads()) {
                seen.insert(QJsonDocument::fromJson(payload).object().value("seq").toInteger());
            }
            // The set holds kLines numbers ranging from 1 to kLines, so each sample's number
            // arrived at least once.
            return seen.size() == static_cast<std::size_t>(kLines) && *seen.begin() == 1 &&
                   *seen.rbegin() == kLines;
        },
        30000))
        << subscriber.count() << " messages";
    QSignalSpy finished(&run, &collector::Collector::finished);
    run.stop();
    // The last check is an EXPECT, so a slow stop is reported without hiding the results above.
    EXPECT_TRUE(finished.wait(30000) || finished.count() == 1);
}

// The collector starts before anything answers at the address. It must keep retrying until the
// simulator appears.
TEST(CollectorRun, AUnitThatIsNotThereYetIsConnectedOnceItAppears) {
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    ASSERT_TRUE(put("COLLECTOR", "Unit(1)", address + ",analog"));
    QString error;
    collector::Collector run(collector::readCollectorConfig(),
                             collector::Credentials::parse("root = root\n", &error));
    run.start();
    // The first attempts fail: nothing answers at the address.
    QTest::qWait(1500);
    auto* unit = qobject_cast<analog::AnalogMonitor*>(&run.units()[0]->session());
    EXPECT_FALSE(unit->connected());
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(sim.start({"--analog", address, "--web-port", QString::number(kWebPort)}), "");
    // Any received sample shows that a later attempt connected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return unit->receivedSampleCount() > 0; }, 30000));

    QSignalSpy finished(&run, &collector::Collector::finished);
    run.stop();
    ASSERT_TRUE(finished.wait(30000) || finished.count() == 1);
    // The true argument of finished and the stopped task show a normal disconnect after the late
    // connection.
    EXPECT_TRUE(finished.at(0).at(0).toBool());
    EXPECT_TRUE(sim.waitFor("task adc stopped"));
}

}  // namespace
