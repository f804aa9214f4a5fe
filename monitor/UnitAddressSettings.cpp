/*
 * Reads and writes a unit's last address, name and channel memos as keys of the program's settings
 * file, each key on its own through the settings layer. A key counts as missing when its read
 * equals `settings::kIniError`; each reader then falls back to its own value.
 */
#include "monitor/UnitAddressSettings.h"

#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"

namespace monitor {

namespace {

// Written back by `readLastAddress` the first time no address is found, so later reads find all
// four keys.
const AddressFields kDefaultAddress = {QStringLiteral("192"), QStringLiteral("168"),
                                       QStringLiteral("251"), QStringLiteral("1")};

QString read(const QString& section, const QString& key) {
    return settings::getIniValue(key, section, settings::iniFilePath());
}

void write(const QString& section, const QString& key, const QString& value) {
    settings::writePrivateProfileString(section, key, value, settings::iniFilePath());
}

bool isMissing(const QString& value) {
    return value == settings::kIniError;
}

// Zero-based index to one-based key: 0 gives "Addr1", 3 gives "Addr4".
QString addressKey(int i) {
    return QStringLiteral("Addr") + QString::number(i + 1);
}

QString memoKey(int channel) {
    return QStringLiteral("Text_Memo_Ch(") + QString::number(channel) + u')';
}

}  // namespace

AddressFields readLastAddress(const UnitSections& sections) {
    // Only the first key is checked: when it exists, the other three are read as stored with no
    // check of their own.
    if (isMissing(read(sections.addressSection, addressKey(0)))) {
        writeLastAddress(sections, kDefaultAddress);
        return kDefaultAddress;
    }
    AddressFields fields;
    for (int i = 0; i < 4; ++i) fields[i] = read(sections.addressSection, addressKey(i));
    return fields;
}

void writeLastAddress(const UnitSections& sections, const AddressFields& fields) {
    for (int i = 0; i < 4; ++i) write(sections.addressSection, addressKey(i), fields[i]);
}

QString readUnitName(const QString& section) {
    const QString name = read(section, QStringLiteral("UnitName"));
    return isMissing(name) ? QStringLiteral("---") : name;
}

void writeUnitName(const QString& section, const QString& unitName) {
    write(section, QStringLiteral("UnitName"), unitName);
}

QString readMemo(const QString& section, int channel) {
    const QString memo = read(section, memoKey(channel));
    return isMissing(memo) ? QString() : memo;
}

void writeMemo(const QString& section, int channel, const QString& text) {
    write(section, memoKey(channel), text);
}

}  // namespace monitor
