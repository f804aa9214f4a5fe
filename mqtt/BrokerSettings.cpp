#include "mqtt/BrokerSettings.h"

#include <QHash>

#include "platform/ProfileFile.h"
#include "settings/IniFileMdl.h"
#include "settings/UnitKeys.h"

namespace mqtt {

namespace {

const QString kSection = QStringLiteral("MQTT");

QString badValue(const QString& key, const QString& value) {
    return QStringLiteral("%1 の %2 が正しくありません: %3").arg(kSection, key, value);
}

// The port as plain decimal digits: "+1883" or "0x75b" would read differently elsewhere.
std::optional<quint16> parsePort(const QString& text) {
    if (text.isEmpty() || text.size() > 5) return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    const uint value = text.toUInt();
    if (value < 1 || value > 65535) return std::nullopt;
    return static_cast<quint16>(value);
}

// A prefix that holds a wildcard or an empty level would make topics no broker accepts or
// that subscribers cannot tell apart.
bool validPrefix(const QString& prefix) {
    return !prefix.isEmpty() && !prefix.contains(u'+') && !prefix.contains(u'#') &&
           !prefix.startsWith(u'/') && !prefix.endsWith(u'/');
}

}  // namespace

BrokerSettingsRead readBrokerSettings(const QString& defaultClientId) {
    // One read of the section, without the read's "ERROR" write-back: a program that never
    // publishes should not find an MQTT section planted in its settings file.
    const QHash<QString, QString> values =
        platform::ProfileFile(settings::iniFilePath()).readSection(kSection);
    const auto present = [&](const char* key) {
        const auto it = values.constFind(QString::fromLatin1(key).toCaseFolded());
        return it != values.constEnd() && !settings::isMissing(*it);
    };
    const auto value = [&](const char* key) {
        return present(key) ? values.value(QString::fromLatin1(key).toCaseFolded()).trimmed()
                            : QString();
    };

    BrokerSettingsRead read;
    BrokerSettings broker;
    broker.host = value("Host");
    if (broker.host.isEmpty()) return read;

    if (const QString text = value("Port"); !text.isEmpty()) {
        if (const std::optional<quint16> port = parsePort(text)) {
            broker.port = *port;
        } else {
            read.errors << badValue(QStringLiteral("Port"), text);
        }
    }
    broker.clientId = value("ClientId");
    if (broker.clientId.isEmpty()) broker.clientId = defaultClientId;

    broker.topicPrefix = QStringLiteral("korvex");
    if (present("TopicPrefix")) {
        broker.topicPrefix = value("TopicPrefix");
        if (!validPrefix(broker.topicPrefix)) {
            read.errors << badValue(QStringLiteral("TopicPrefix"), broker.topicPrefix);
        }
    }

    const QString tls = value("Tls");
    if (tls == u"1") {
        broker.tls = true;
    } else if (!tls.isEmpty() && tls != u"0") {
        read.errors << badValue(QStringLiteral("Tls"), tls);
    }
    broker.caFile = value("CaFile");
    if (broker.tls && broker.caFile.isEmpty()) {
        read.errors << QStringLiteral("%1 の Tls が 1 のときは CaFile が必要です").arg(kSection);
    }
    broker.userName = value("UserName");

    if (read.errors.isEmpty()) read.settings = broker;
    return read;
}

}  // namespace mqtt
