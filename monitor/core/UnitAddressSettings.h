#pragma once

#include <QString>
#include <array>

#include "platform/Status.h"

namespace monitor {

// The four address fields of a unit.
using AddressFields = std::array<QString, 4>;

inline QString joinAddress(const AddressFields& fields) {
    return fields[0] + u'.' + fields[1] + u'.' + fields[2] + u'.' + fields[3];
}

// Where a kind of monitor window keeps its units: the last address in `addressSection`, each
// unit's settings in `prefix` + address.
struct UnitSections {
    QString prefix;
    QString addressSection;

    QString unitSection(const QString& address) const { return prefix + address; }
};

// Analog windows: "IP_ADDRESS" and the bare address.
inline const UnitSections kAnalogSections{QString(), QStringLiteral("IP_ADDRESS")};
// Counter windows: "(CT)IP_ADDRESS" and "(CT)" + address.
inline const UnitSections kCounterSections{QStringLiteral("(CT)"),
                                           QStringLiteral("(CT)IP_ADDRESS")};

// The stored fields "Addr1".."Addr4"; when there are none the default unit's fields
// (192.168.251.1) are written and returned.
AddressFields readLastAddress(const UnitSections& sections);
void writeLastAddress(const UnitSections& sections, const AddressFields& fields);

// `section` is the whole unit section name (`UnitSections::unitSection`).
// "---" when the unit section has no name.
QString readUnitName(const QString& section);
void writeUnitName(const QString& section, const QString& unitName);

// "Text_Memo_Ch(" + channel + ")"; empty when the key is missing.
QString readMemo(const QString& section, int channel);
platform::Status writeMemo(const QString& section, int channel, const QString& text);

}  // namespace monitor
