/*
 * Reads and writes keys of the settings file at iniFilePath. Single writes go to the file at once.
 * KeyWrites only gathers changes in order until commit writes them all in one batch.
 */
#include "settings/UnitKeys.h"

#include "platform/NumberText.h"
#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace settings {

QString readKey(const QString& section, const QString& key) {
    return getIniValue(key, section, iniFilePath());
}

platform::Status writeKey(const QString& section, const QString& key, const QString& value) {
    return platform::ProfileFile(iniFilePath()).write(section, key, value);
}

bool isMissing(const QString& value) {
    return value == kIniError;
}

QString loadedLogDataSize(const QString& stored) {
    // A missing key shows the default "100". Text that typedInt32Rounded cannot convert is
    // returned unchanged.
    if (isMissing(stored)) return QStringLiteral("100");
    const std::optional<int> rows = platform::typedInt32Rounded(stored);
    return rows ? QString::number(*rows) : stored;
}

void KeyWrites::write(const QString& section, const QString& key, const QString& value) {
    // Changes are kept in call order; repeated keys are all kept and handed to the batch in that
    // order.
    changes_.push_back({section, key, value});
}

void KeyWrites::remove(const QString& section, const QString& key) {
    changes_.push_back({section, key, std::nullopt});
}

platform::Status KeyWrites::commit() const {
    // An empty batch succeeds without opening the file.
    if (changes_.empty()) return platform::Status::success();
    return platform::ProfileFile(iniFilePath()).writeBatch(changes_);
}

}  // namespace settings
