#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/ProfileFile.h"

namespace settings {

// The value a read yields for a missing key; a stored "ERROR" reads the same.
inline const QString kIniError = QStringLiteral("ERROR");

// "INI_FILE.ini" beside the program, or in the user's configuration folder when the program's
// folder cannot hold it (platform::settingsFilePath).
QString iniFilePath();

// Reads key of section; a missing key yields "ERROR" and is stored with that value, so after
// any read the file holds an entry for the key.
QString getIniValue(const QString& key, const QString& section, const QString& file);

// The profile-string write: creates file and section when missing, replaces or appends the key;
// no value (nullopt) deletes the key. Owners ignore the result by design (a failed write shows
// as the old value on the next read); it is there for those that report it.
bool writePrivateProfileString(const QString& section, const QString& key,
                               const std::optional<QString>& value, const QString& file);

// Many profile-string writes and deletions under one lock and one rewrite of the file, with
// the bytes the single writes would leave. False when nothing could be written.
bool writePrivateProfileStrings(const std::vector<platform::ProfileChange>& changes,
                                const QString& file);

inline bool deleteIniKey(const QString& section, const QString& key, const QString& file) {
    return writePrivateProfileString(section, key, std::nullopt, file);
}

}  // namespace settings
