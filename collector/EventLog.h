#pragma once

#include <QString>

namespace collector {

// One line per event on standard error, "<local time> <who> <text>", where journald keeps it
// for a service. Line breaks in the text become " / ".
void logEvent(const QString& who, const QString& text);

}  // namespace collector
