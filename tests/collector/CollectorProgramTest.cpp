// korvex-collector as a program: --check, and a SIGTERM that runs the unit's disconnect
// sequence and ends with 0. The program is copied beside the test's settings file.
#include <gtest/gtest.h>

#include <signal.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <algorithm>

#include "collector/Credentials.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/AnalogStreamScenario.h"
#include "tests/support/MosquittoBroker.h"
#include "tests/support/MqttSubscriber.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace {

// The same port goes to the collector through the NETWORK UnitWebPort key and to the simulator
// through --web-port, so the two meet.
constexpr int kWebPort = 18093;

// Writes one key into the settings file at iniFilePath. It returns false on failure, so callers
// can ASSERT on it.
bool put(const QString& section, const QString& key, const QString& value) {
    return settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

// Creates the folder if needed and truncates any earlier file. Permissions are set after the
// write. The result is true only if the open succeeds, the full length is written and the
// permissions are applied. The permissions matter because --check refuses a file that others may
// read.
bool writeCredentials(const QByteArray& text, QFileDevice::Permissions permissions) {
    const QString path = collector::credentialsPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text) == text.size() && file.setPermissions(permissions);
}

// The program beside the settings file, with the test's folders as its home.
class CollectorProgram {
  public:
    // Any earlier copy is removed first, because QFile::copy does not overwrite an existing file.
    // XDG_CONFIG_HOME and HOME point into the test's folders, so the program finds the test's
    // settings and credentials. The channels are kept separate, so stderr, where the log is read,
    // is not mixed with stdout.
    explicit CollectorProgram(const testsupport::TempFolders& folders) {
        path_ = folders.program() + "/korvex-collector";
        QFile::remove(path_);
        QFile::copy(QStringLiteral(COLLECTOR_PROGRAM), path_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", folders.config());
        env.insert("HOME", folders.root());
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::SeparateChannels);
    }
    // Kills a process that is still running, so a failed test leaves none behind.
    ~CollectorProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    void start(const QStringList& arguments) { process_.start(path_, arguments); }
    // Exit code, or -1 when it did not end in time.
    int waitForExit(int timeoutMs) {
        // qWaitFor keeps the event loop running while it polls the process state.
        if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, timeoutMs)) {
            return -1;
        }
        // Reads stderr once more after exit, so the last lines written before the end reach the
        // log.
        log_ += QString::fromUtf8(process_.readAllStandardError());
        // A crash or kill also gives -1, the same as a timeout.
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    bool waitForLog(const QString& fragment, int timeoutMs) {
        return QTest::qWaitFor(
            [&] {
                // Appends to everything read so far, so a fragment split across two reads is still
                // found.
                log_ += QString::fromUtf8(process_.readAllStandardError());
                return log_.contains(fragment);
            },
            timeoutMs);
    }
    // Sends SIGTERM to the process id. The exit is then observed through waitForExit.
    void terminate() { ::kill(static_cast<pid_t>(process_.processId()), SIGTERM); }
    const QString& log() const { return log_; }

  private:
    QString path_;
    QProcess process_;
    QString log_;
};

// exitCode and logged are the expected exit status and a fragment the log must contain.
struct CheckCase {
    const char* name;
    const char* unitEntry;
    const char* credentials;  // nullptr: no file
    QFileDevice::Permissions permissions;
    int exitCode;
    const char* logged;
};

// Gives gtest the case name to print for a failing parameter.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Owner read and write only, the mode that chmod 600 sets.
const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

class CollectorCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(CollectorCheck, ValidatesTheConfigurationAndExits) {
    const CheckCase& c = GetParam();
    testsupport::TempFolders folders;
    ASSERT_TRUE(put("COLLECTOR", "Unit(1)", c.unitEntry));
    if (c.credentials != nullptr) {
        ASSERT_TRUE(writeCredentials(c.credentials, c.permissions));
    }
    CollectorProgram program(folders);
    program.start({"--check"});
    EXPECT_EQ(program.waitForExit(30000), c.exitCode) << program.log().toStdString();
    EXPECT_TRUE(program.log().contains(QString::fromUtf8(c.logged))) << program.log().toStdString();
    // Whatever the outcome, the secret written into the credentials file must never reach the log.
    EXPECT_FALSE(program.log().contains("s3cret")) << program.log().toStdString();
}

// A valid entry with owner-only credentials exits 0. A missing credentials file also exits 0 but
// is mentioned in the log. An unknown kind exits 2 and is named. Credentials readable by group and
// others exit 2 with a chmod 600 hint. The last lambda uses each case's name as the test name
// suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectorCheck,
    testing::Values(CheckCase{"Valid", "127.0.0.2,analog,log", "root = s3cret\n", kOwnerOnly, 0,
                              "ユニット 1台"},
                    CheckCase{"NoCredentialsFile", "127.0.0.2,counter", nullptr, kOwnerOnly, 0,
                              "資格情報ファイル"},
                    CheckCase{"BadKind", "127.0.0.2,thermo", nullptr, kOwnerOnly, 2, "thermo"},
                    CheckCase{"CredentialsOthersMayRead", "127.0.0.2,analog", "root = s3cret\n",
                              kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther, 2,
                              "chmod 600"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// The simulator runs first. The collector must log its connection and the simulator must report
// the started adc task before SIGTERM, so the signal arrives during a running stream. A stopped
// task seen on the simulator after exit 0 shows that the disconnect sequence ran before the
// program ended.
TEST(CollectorProgramRun, SigtermStopsTheUnitsTasksAndExitsZero) {
    testsupport::TempFolders folders;
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    ASSERT_TRUE(put("COLLECTOR", "Unit(1)", address + ",analog"));
    ASSERT_TRUE(writeCredentials("root = root\n", kOwnerOnly));
    testsupport::UnitSimProcess sim;
    ASSERT_EQ(
        sim.start({"--analog", address, "--web-port", QString::number(kWebPort), "--rate", "50"}),
        "");

    CollectorProgram program(folders);
    program.start({});
    ASSERT_TRUE(program.waitForLog("接続しました", 30000)) << program.log().toStdString();
    ASSERT_TRUE(sim.waitFor("task adc started"));
    program.terminate();
    EXPECT_EQ(program.waitForExit(30000), 0) << program.log().toStdString();
    EXPECT_TRUE(sim.waitFor("task adc stopped")) << sim.output().toStdString();
    EXPECT_TRUE(program.log().contains("接続を切断しました")) << program.log().toStdString();
    EXPECT_TRUE(program.log().contains("終了しました")) << program.log().toStdString();
}

}  // namespace

namespace {

// Every file under `folder` but `except` that holds one of the texts.
QStringList filesHolding(const QString& folder, const QString& except,
                         const std::vector<QByteArray>& texts) {
    // Hidden files are included and subfolders are walked.
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Paths are compared in canonical form, so `except` matches even when given through a
        // relative path or a symlink.
        if (QFileInfo(path).canonicalFilePath() == QFileInfo(except).canonicalFilePath()) continue;
        QFile file(path);
        // Files that cannot be opened are skipped.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        for (const QByteArray& text : texts) {
            // A path is added once for each text it holds, so a file holding both secrets appears
            // twice.
            if (bytes.contains(text)) found << path;
        }
    }
    return found;
}

// Each secret is distinct and unusual, so finding it anywhere points to a single source.
TEST(CollectorProgramRun, NoPasswordAppearsInAFileALogLineOrAMessage) {
    const QByteArray unitSecret = "Unit-S3cret-7781";
    const QByteArray brokerSecret = "Broker-S3cret-9902";
    testsupport::TempFolders folders;
    // The broker accepts only the user plant with brokerSecret, so the collector can publish only
    // if it read the mqtt line of the credentials file.
    testsupport::MosquittoBroker broker("plant", brokerSecret);
    ASSERT_EQ(broker.start(), "");
    const QString address = testsupport::UnitSimProcess::addressForCurrentTest();
    ASSERT_TRUE(put("NETWORK", "UnitWebPort", QString::number(kWebPort)));
    ASSERT_TRUE(put("COLLECTOR", "Unit(1)", address + ",analog,log"));
    ASSERT_TRUE(put("MQTT", "Host", "127.0.0.1"));
    ASSERT_TRUE(put("MQTT", "Port", QString::number(broker.port())));
    ASSERT_TRUE(put("MQTT", "UserName", "plant"));
    // The unit's section gets stream folders with log set, so the run writes data files that the
    // final scan must check.
    const e2etest::StreamFolders out = e2etest::makeStreamFolders(folders.root() + "/out");
    for (const auto& [key, value] : e2etest::streamSectionKeys(out)) {
        ASSERT_TRUE(put(address, key, value));
    }
    ASSERT_TRUE(
        writeCredentials("root = " + unitSecret + "\nmqtt = " + brokerSecret + "\n", kOwnerOnly));
    testsupport::UnitSimProcess sim;
    // The simulated unit demands unitSecret, so a connection proves the root line was used.
    ASSERT_EQ(sim.start({"--analog", address, "--web-port", QString::number(kWebPort), "--rate",
                         "100", "--root-password", unitSecret}),
              "");
    testsupport::MqttSubscriber subscriber("secrets-test", "korvex/#");
    ASSERT_EQ(subscriber.connect(broker.port(), "plant", brokerSecret), "");

    CollectorProgram program(folders);
    program.start({});
    ASSERT_TRUE(program.waitForLog("接続しました", 30000)) << program.log().toStdString();
    // At least 100 messages must arrive before the stop, so the publishing path has carried real
    // data.
    ASSERT_TRUE(subscriber.waitForCount(100)) << program.log().toStdString();
    program.terminate();
    ASSERT_EQ(program.waitForExit(30000), 0) << program.log().toStdString();
    // Waits for an offline status message, which the subscriber receives only after the shutdown.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto messages = subscriber.messages();
            return std::any_of(messages.begin(), messages.end(), [](const auto& m) {
                return m.topic.endsWith("/status") && m.payload == "offline";
            });
        },
        10000));

    const std::vector<QByteArray> secrets{unitSecret, brokerSecret};
    for (const QByteArray& secret : secrets) {
        EXPECT_FALSE(program.log().toUtf8().contains(secret)) << program.log().toStdString();
        for (const testsupport::ReceivedMessage& m : subscriber.messages()) {
            EXPECT_FALSE(m.topic.contains(secret) || m.payload.contains(secret));
        }
    }
    // Without written files the scan below would pass trivially.
    EXPECT_GT(e2etest::sortedFiles(out.log0Data).size(), 0) << "nothing was written";
    // The whole test root is scanned, which covers settings, logs and data files.
    EXPECT_EQ(filesHolding(folders.root(), collector::credentialsPath(), secrets), QStringList());
}

}  // namespace
