#include "settings/IniFileMdl.h"

#include "platform/AppFolders.h"
#include "platform/ProfileFile.h"

namespace settings {

QString iniFilePath() {
    return platform::settingsFilePath(platform::appFolders());
}

QString getIniValue(const QString& key, const QString& section, const QString& file) {
    // Read and write-back happen under one lock: a key another window writes meanwhile is
    // never replaced by "ERROR". An unchanged key is not rewritten.
    platform::Status status = platform::Status::success();
    const std::optional<QString> value =
        platform::ProfileFile(file).readOrCreate(section, key, kIniError, &status);
    return value.value_or(kIniError);
}

bool writePrivateProfileString(const QString& section, const QString& key,
                               const std::optional<QString>& value, const QString& file) {
    const platform::ProfileFile profile(file);
    const platform::Status status =
        value ? profile.write(section, key, *value) : profile.remove(section, key);
    return status.ok();
}

bool writePrivateProfileStrings(const std::vector<platform::ProfileChange>& changes,
                                const QString& file) {
    return platform::ProfileFile(file).writeBatch(changes).ok();
}

}  // namespace settings
