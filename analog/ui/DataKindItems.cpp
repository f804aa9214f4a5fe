/*
 * Builds the setting-menu objectNames of the data-kind items and ticks them as a set. The suffix
 * table is indexed by kindNumber.
 */
#include "analog/ui/DataKindItems.h"

#include <array>

namespace analog {

QString dataKindItemName(int channel, DataKind kind) {
    static constexpr std::array<const char*, kDataKindCount> kSuffixes = {
        "_ChangeData_BeforeScaling", "_ChangeData_AfterScaling", "_ChangeData_AvgData",
        "_ChangeData_AvgScaleData"};
    // Channel 1 with kind number 2 gives "mnuSettingCh1_ChangeData_AvgData".
    return QStringLiteral("mnuSettingCh") + QString::number(channel) +
           QLatin1String(kSuffixes[static_cast<std::size_t>(kindNumber(kind))]);
}

void tickDataKindItems(const MenuCheckSetter& setMenuCheck, int channel, DataKind kind) {
    // An empty setter leaves every item as it is.
    if (!setMenuCheck) return;
    for (int k = 0; k < kDataKindCount; ++k) {
        const auto item = static_cast<DataKind>(k);
        setMenuCheck(dataKindItemName(channel, item), item == kind);
    }
}

}  // namespace analog
