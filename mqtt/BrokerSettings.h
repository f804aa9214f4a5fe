#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mqtt {

// The broker the unit sessions publish to: the "MQTT" section of the settings file. The
// password is never there (see the collector's credentials file).
struct BrokerSettings {
    QString host;         // "Host"; empty: nothing is published
    quint16 port = 1883;  // "Port"
    QString clientId;     // "ClientId"; each unit's client adds "-<unit address>"
    QString topicPrefix;  // "TopicPrefix", default "korvex"
    bool tls = false;     // "Tls" = 1
    QString caFile;       // "CaFile", for TLS
    QString userName;     // "UserName"; empty: no login
};

struct BrokerSettingsRead {
    // nullopt with no errors: no broker configured (an empty or missing section).
    std::optional<BrokerSettings> settings;
    // One message a bad key (in Japanese, naming the key and its value); with errors the
    // settings are nullopt too, so nothing is published.
    QStringList errors;
};

// `defaultClientId` is used when "ClientId" is empty (the program and the collector differ,
// so both may watch a unit at once). An empty or missing "Host" means no broker, whatever the
// other keys hold. A stored "ERROR" counts as missing.
BrokerSettingsRead readBrokerSettings(const QString& defaultClientId);

}  // namespace mqtt
