/*
 * Keeps a window's last unit address and each unit's name and channel memos in the settings file,
 * using the key names built here. Reads replace missing keys with defaults ("---" or an empty
 * memo), and reading a missing last address also stores the default one.
 */
#include "monitor/core/UnitAddressSettings.h"

#include "monitor/core/SettingKeys.h"

namespace monitor {

namespace {

const AddressFields kDefaultAddress = {QStringLiteral("192"), QStringLiteral("168"),
                                       QStringLiteral("251"), QStringLiteral("1")};

// i counts from 0: i = 0 gives "Addr1" and i = 3 gives "Addr4".
QString addressKey(int i) {
    return QStringLiteral("Addr") + QString::number(i + 1);
}

QString memoKey(int channel) {
    // Channel 3 gives "Text_Memo_Ch(3)".
    return QStringLiteral("Text_Memo_Ch(") + QString::number(channel) + u')';
}

}  // namespace

AddressFields readLastAddress(const UnitSections& sections) {
    // Only "Addr1" is checked. When it is missing, all four default fields are written, so the
    // next read finds them.
    if (isMissing(readKey(sections.addressSection, addressKey(0)))) {
        writeLastAddress(sections, kDefaultAddress);
        return kDefaultAddress;
    }
    AddressFields fields;
    // Fields that are missing after "Addr1" come back as the error sentinel, not as defaults.
    for (int i = 0; i < 4; ++i) fields[i] = readKey(sections.addressSection, addressKey(i));
    return fields;
}

// What a window remembers for the next start; a settings file that cannot keep it was named
// when the program started, so these writes do not ask again.
void writeLastAddress(const UnitSections& sections, const AddressFields& fields) {
    for (int i = 0; i < 4; ++i) (void)writeKey(sections.addressSection, addressKey(i), fields[i]);
}

QString readUnitName(const QString& section) {
    const QString name = readKey(section, QStringLiteral("UnitName"));
    return isMissing(name) ? QStringLiteral("---") : name;
}

void writeUnitName(const QString& section, const QString& unitName) {
    (void)writeKey(section, QStringLiteral("UnitName"), unitName);
}

QString readMemo(const QString& section, int channel) {
    const QString memo = readKey(section, memoKey(channel));
    return isMissing(memo) ? QString() : memo;
}

platform::Status writeMemo(const QString& section, int channel, const QString& text) {
    return writeKey(section, memoKey(channel), text);
}

}  // namespace monitor
