#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "monitor/core/MonitorConnection.h"
#include "monitor/core/UnitAddressSettings.h"

namespace collector {

// One unit a collector watches: "Unit(n)" of the "COLLECTOR" section holds
// "<address>,<analog|counter>[,log]"; with "log" its data logging runs from the start, with
// the settings its unit section holds (what the logging dialog saved).
struct CollectorUnit {
    monitor::AddressFields address;
    monitor::UnitKind kind = monitor::UnitKind::Analog;
    bool logging = false;
};

struct CollectorConfig {
    std::vector<CollectorUnit> units;
    // One message a bad entry; a configuration with errors runs nothing.
    QStringList errors;
};

// "Unit(1)", "Unit(2)", … up to the first missing number.
CollectorConfig readCollectorConfig();

// One entry's text; the error names what is wrong.
std::optional<CollectorUnit> parseCollectorUnit(const QString& text, QString* error);

}  // namespace collector
