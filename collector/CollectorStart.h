#pragma once

#include <QStringList>
#include <optional>

#include "collector/CollectorConfig.h"
#include "collector/Credentials.h"
#include "mqtt/BrokerSettings.h"

namespace collector {

// Everything a collector reads before it runs, checked at once.
struct CollectorSetup {
    CollectorConfig config;
    std::optional<mqtt::BrokerSettings> broker;
    std::optional<Credentials> credentials;  // nullopt: no credentials file
    QStringList errors;                      // any error: nothing runs
    QStringList notes;                       // worth a line in the log, not an error
};

// The client id the collector's clients start with when the "MQTT" section names none.
QString defaultCollectorClientId();

CollectorSetup readCollectorSetup();

}  // namespace collector
