// The data-kind items of the setting menu, ticked by name.
#include <gtest/gtest.h>

#include <QStringList>

#include "analog/ui/DataKindItems.h"

namespace {

using analog::DataKind;

// The setter is called once per item of the channel, in the order BeforeScaling, AfterScaling,
// AvgData, AvgScaleData. The chosen kind's item gets true and the other three get false.
TEST(DataKindItemsTest, TicksExactlyTheKindsItemOfTheChannelInMenuOrder) {
    struct Case {
        int channel;
        DataKind kind;
        QStringList checks;
    };
    const Case cases[] = {
        {1,
         DataKind::AvgData,
         {"mnuSettingCh1_ChangeData_BeforeScaling=0", "mnuSettingCh1_ChangeData_AfterScaling=0",
          "mnuSettingCh1_ChangeData_AvgData=1", "mnuSettingCh1_ChangeData_AvgScaleData=0"}},
        {0,
         DataKind::Data,
         {"mnuSettingCh0_ChangeData_BeforeScaling=1", "mnuSettingCh0_ChangeData_AfterScaling=0",
          "mnuSettingCh0_ChangeData_AvgData=0", "mnuSettingCh0_ChangeData_AvgScaleData=0"}},
        {0,
         DataKind::AvgScaleData,
         {"mnuSettingCh0_ChangeData_BeforeScaling=0", "mnuSettingCh0_ChangeData_AfterScaling=0",
          "mnuSettingCh0_ChangeData_AvgData=0", "mnuSettingCh0_ChangeData_AvgScaleData=1"}},
    };
    for (const Case& c : cases) {
        QStringList checks;
        analog::tickDataKindItems(
            [&checks](const QString& item, bool checked) {
                // Each call is recorded as the item name plus =1 or =0, so both the order of the
                // calls and the ticks are compared as one list.
                checks << item + (checked ? QStringLiteral("=1") : QStringLiteral("=0"));
            },
            c.channel, c.kind);
        // kindNumber prints the kind as a number in the failure message.
        EXPECT_EQ(checks, c.checks) << c.channel << " " << analog::kindNumber(c.kind);
    }
    analog::tickDataKindItems({}, 0, DataKind::Data);  // no setter, nothing to tick
}

}  // namespace
