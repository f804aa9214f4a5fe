/*
 * Reads and writes single keys of the program's ini file by section and key, and tells whether a
 * value that was read is the library's error marker.
 */
#include "monitor/SettingKeys.h"

#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace monitor {

QString readKey(const QString& section, const QString& key) {
    return settings::getIniValue(key, section, settings::iniFilePath());
}

void writeKey(const QString& section, const QString& key, const QString& value) {
    settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

bool isMissing(const QString& value) {
    return value == settings::kIniError;
}

}  // namespace monitor
