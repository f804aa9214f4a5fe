#pragma once

#include <QString>

namespace monitor {

// One key of one section of the program's settings file.
QString readKey(const QString& section, const QString& key);
void writeKey(const QString& section, const QString& key, const QString& value);
// The value `readKey` gives for a key that is not there.
bool isMissing(const QString& value);

}  // namespace monitor
