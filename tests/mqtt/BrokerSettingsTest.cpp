/*
 * Checks readBrokerSettings on the MQTT section of the settings file. For each table row, the keys
 * are written into a fresh settings folder and read once. The result then gives either every field
 * or the list of errors. Without a usable Host (missing, blank or "ERROR"), the result is
 * unconfigured with no error, even if other keys are bad. With a Host, each bad key adds one error
 * naming the key and its value, and reading never changes the file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <utility>
#include <vector>

#include "mqtt/BrokerSettings.h"
#include "settings/UnitKeys.h"
#include "tests/support/TempFolders.h"

namespace {

using Keys = std::vector<std::pair<const char*, const char*>>;

// One table row. The member defaults are the values expected from a host-only configuration.
struct SettingsCase {
    const char* name;
    Keys keys;
    bool configured;
    // When configured: port, client id, prefix, tls, CA file, user.
    quint16 port = 1883;
    const char* clientId = "korvex-app";
    const char* prefix = "korvex";
    bool tls = false;
    const char* caFile = "";
    const char* userName = "";
    // Otherwise the one error, or empty for "nothing configured".
    const char* error = "";
};

// A case whose settings are refused with `error`.
SettingsCase bad(const char* name, Keys keys, const char* error) {
    // For refused rows only `error` is compared; the other expected fields are cleared anyway.
    SettingsCase c{name, std::move(keys), false};
    c.port = 0;
    c.clientId = "";
    c.prefix = "";
    c.error = error;
    return c;
}

TEST(BrokerSettings, ReadsTheMqttSectionAndNamesEveryBadKeyWithItsValue) {
    // Ports from 1 to 65535 pass and an empty port gives 1883. A prefix is refused if it is blank,
    // contains + or #, or starts or ends with "/". Tls must be 0 or 1, and 1 needs a CaFile. A
    // blank prefix is reported with an empty value.
    const SettingsCase cases[] = {
        {"no section", {}, false},
        {"host missing, other keys set", {{"Port", "1884"}, {"Tls", "yes"}}, false},
        {"host empty", {{"Host", " "}, {"Port", "abc"}}, false},
        {"host stored as ERROR by an earlier read", {{"Host", "ERROR"}}, false},
        {"host only: defaults", {{"Host", "broker.plant"}}, true},
        {"every key",
         {{"Host", "127.0.0.1"},
          {"Port", "8883"},
          {"ClientId", "line-3"},
          {"TopicPrefix", "plant/line3"},
          {"Tls", "1"},
          {"CaFile", "/etc/ssl/plant-ca.pem"},
          {"UserName", "korvex"}},
         true,
         8883,
         "line-3",
         "plant/line3",
         true,
         "/etc/ssl/plant-ca.pem",
         "korvex"},
        {"empty client id takes the default", {{"Host", "h"}, {"ClientId", ""}}, true},
        {"Tls 0 is off", {{"Host", "h"}, {"Tls", "0"}}, true},
        {"lowest port", {{"Host", "h"}, {"Port", "1"}}, true, 1},
        {"highest port", {{"Host", "h"}, {"Port", "65535"}}, true, 65535},
        bad("port not a number", {{"Host", "h"}, {"Port", "abc"}},
            "MQTT の Port が正しくありません: abc"),
        bad("port zero", {{"Host", "h"}, {"Port", "0"}}, "MQTT の Port が正しくありません: 0"),
        bad("port too high", {{"Host", "h"}, {"Port", "65536"}},
            "MQTT の Port が正しくありません: 65536"),
        bad("port with sign", {{"Host", "h"}, {"Port", "+1883"}},
            "MQTT の Port が正しくありません: +1883"),
        {"port empty takes the default", {{"Host", "h"}, {"Port", ""}}, true},
        bad("prefix blank", {{"Host", "h"}, {"TopicPrefix", "  "}},
            "MQTT の TopicPrefix が正しくありません: "),
        bad("prefix with +", {{"Host", "h"}, {"TopicPrefix", "a/+/b"}},
            "MQTT の TopicPrefix が正しくありません: a/+/b"),
        bad("prefix with #", {{"Host", "h"}, {"TopicPrefix", "a/#"}},
            "MQTT の TopicPrefix が正しくありません: a/#"),
        bad("prefix starts with /", {{"Host", "h"}, {"TopicPrefix", "/a"}},
            "MQTT の TopicPrefix が正しくありません: /a"),
        bad("prefix ends with /", {{"Host", "h"}, {"TopicPrefix", "a/"}},
            "MQTT の TopicPrefix が正しくありません: a/"),
        bad("Tls neither 0 nor 1", {{"Host", "h"}, {"Tls", "yes"}},
            "MQTT の Tls が正しくありません: yes"),
        bad("Tls without CA file", {{"Host", "h"}, {"Tls", "1"}},
            "MQTT の Tls が 1 のときは CaFile が必要です"),
    };
    for (const SettingsCase& c : cases) {
        // Every assertion below is labelled with the row's name.
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no keys carry over from the previous row.
        testsupport::TempFolders folders;
        for (const auto& [key, value] : c.keys) {
            ASSERT_TRUE(settings::writeKey("MQTT", key, value).ok());
        }
        // The argument is the client id used when ClientId is empty or absent.
        const mqtt::BrokerSettingsRead read = mqtt::readBrokerSettings("korvex-app");
        ASSERT_EQ(read.settings.has_value(), c.configured) << read.errors.join('\n').toStdString();
        if (!c.configured) {
            // A non-empty error names the single message expected; otherwise no error may be
            // reported at all.
            if (*c.error) {
                EXPECT_EQ(read.errors, QStringList{QString::fromUtf8(c.error)});
            } else {
                EXPECT_TRUE(read.errors.isEmpty()) << read.errors.join('\n').toStdString();
            }
            continue;
        }
        // A configured read reports no errors alongside its settings.
        EXPECT_TRUE(read.errors.isEmpty());
        const mqtt::BrokerSettings& s = *read.settings;
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.clientId, QString::fromUtf8(c.clientId));
        EXPECT_EQ(s.topicPrefix, QString::fromUtf8(c.prefix));
        EXPECT_EQ(s.tls, c.tls);
        EXPECT_EQ(s.caFile, QString::fromUtf8(c.caFile));
        EXPECT_EQ(s.userName, QString::fromUtf8(c.userName));
    }
}

// Three of the four keys are bad (Port, TopicPrefix, Tls); all three are reported together rather
// than stopping at the first. Tls 2 is not 1, so no CaFile error is added.
TEST(BrokerSettings, EveryBadKeyIsNamedAtOnce) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(settings::writeKey("MQTT", "Host", "h").ok());
    ASSERT_TRUE(settings::writeKey("MQTT", "Port", "x").ok());
    ASSERT_TRUE(settings::writeKey("MQTT", "TopicPrefix", "#").ok());
    ASSERT_TRUE(settings::writeKey("MQTT", "Tls", "2").ok());
    const mqtt::BrokerSettingsRead read = mqtt::readBrokerSettings("korvex-app");
    EXPECT_FALSE(read.settings);
    EXPECT_EQ(read.errors.size(), 3) << read.errors.join('\n').toStdString();
}

// With no MQTT section, reading must write nothing; the file is compared byte for byte before and
// after.
TEST(BrokerSettings, ReadingLeavesTheSettingsFileAsItWas) {
    testsupport::TempFolders folders;
    ASSERT_TRUE(settings::writeKey("NETWORK", "UnitWebPort", "8080").ok());
    QFile file(folders.iniFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Only NETWORK is set, so the read reports no settings.
    EXPECT_FALSE(mqtt::readBrokerSettings("korvex-app").settings);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
