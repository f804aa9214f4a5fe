/*
 * Reads and writes keys of the program's settings file: single writes go to the file at once,
 * while KeyWrites gathers changes and writes them in one batch on commit.
 */
#include "monitor/core/SettingKeys.h"

#include "platform/NumberText.h"
#include "platform/ProfileFile.h"
#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace monitor {

QString readKey(const QString& section, const QString& key) {
    return settings::getIniValue(key, section, settings::iniFilePath());
}

platform::Status writeKey(const QString& section, const QString& key, const QString& value) {
    return platform::ProfileFile(settings::iniFilePath()).write(section, key, value);
}

bool isMissing(const QString& value) {
    // A key is missing when the read returns the settings layer's error sentinel.
    return value == settings::kIniError;
}

void KeyWrites::write(const QString& section, const QString& key, const QString& value) {
    changes_.push_back({section, key, value});
}

platform::Status KeyWrites::commit() const {
    // With nothing gathered the file is not opened and the commit succeeds.
    if (changes_.empty()) return platform::Status::success();
    return platform::ProfileFile(settings::iniFilePath()).writeBatch(changes_);
}

// A missing value gives "100"; a value typedInt32Rounded accepts comes back as QString::number of
// the result, and any other text is returned as stored.
QString loadedLogDataSize(const QString& stored) {
    if (isMissing(stored)) return QStringLiteral("100");
    const std::optional<int> rows = platform::typedInt32Rounded(stored);
    return rows ? QString::number(*rows) : stored;
}

}  // namespace monitor
