// The chart's data-kind and view choices as the window's menus make them: what each channel
// shows, the ticks of the data-kind items, and the refusal of a kind that does not exist.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "analog/core/AnalogStores.h"
#include "analog/ui/AnalogChartComposer.h"
#include "analog/ui/AnalogMenus.h"
#include "analog/ui/ChartChoices.h"
#include "platform/widgets/ChartView.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using platform::PromptIcon;

// Section name handed to chooseView in the view test.
const QString kSection = QStringLiteral("127.0.0.2");

class ChartChoicesTest : public ::testing::Test {
  protected:
    // Members are built in declaration order, and composer and choices take references to chart,
    // menus, stores and prompt declared above them, so reordering the fields would hand them
    // unbuilt objects. The menus are built into the bar before applyInitialChoices, so the initial
    // ticks land on existing items: both channels start with kind 0, as the first test checks.
    ChartChoicesTest() : composer(chart), choices(menus, stores, composer, prompt) {
        menus.build(bar);
        choices.applyInitialChoices();
    }

    // The kind whose item of the channel carries the tick, -1 for none or several.
    int tickedKind(int channel) const {
        // The loop returns -1 as soon as a second ticked item is seen. For example, with items 0
        // and 2 ticked it returns at k = 2. A result k therefore means exactly one of the four
        // items is ticked.
        int ticked = -1;
        for (int k = 0; k < 4; ++k) {
            if (!menus.mnuSettingCh_ChangeData[channel][k]->isChecked()) continue;
            if (ticked != -1) return -1;
            ticked = k;
        }
        return ticked;
    }

    // Declared first, so it is built before and destroyed after every other member.
    testsupport::TempFolders folders;
    QMenuBar bar;
    analog::AnalogMenus menus;
    platform::ChartView chart;
    analogui::AnalogChartComposer composer;
    analog::AnalogStores stores;
    testsupport::ScriptedPrompt prompt;
    analog::ChartChoices choices;
};

TEST_F(ChartChoicesTest, AChosenKindIsShownAndTickedForItsChannelOnly) {
    EXPECT_EQ(tickedKind(0), 0);
    EXPECT_EQ(tickedKind(1), 0);
    struct Case {
        int channel;
        int kind;
        int kind0;  // both channels' kinds and ticks afterwards
        int kind1;
    };
    // Traced case by case: choosing 2 on channel 1 gives 0 and 2, then 3 on channel 0 gives 3 and
    // 2, then 1 on channel 0 gives 1 and 2, then 0 on channel 1 gives 1 and 0. Each step leaves
    // the other channel's kind and tick alone.
    const Case cases[] = {{1, 2, 0, 2}, {0, 3, 3, 2}, {0, 1, 1, 2}, {1, 0, 1, 0}};
    for (const Case& c : cases) {
        choices.chooseDataKind(c.channel, c.kind);
        EXPECT_EQ(stores.Ch0.getDataType(), c.kind0) << c.channel << " " << c.kind;
        EXPECT_EQ(stores.Ch1.getDataType(), c.kind1) << c.channel << " " << c.kind;
        EXPECT_EQ(tickedKind(0), c.kind0) << c.channel << " " << c.kind;
        EXPECT_EQ(tickedKind(1), c.kind1) << c.channel << " " << c.kind;
    }
    EXPECT_TRUE(prompt.done());
}

TEST_F(ChartChoicesTest, AKindOutOfRangeIsRefusedWithAMessageAndChangesNothing) {
    // Starts from kind 1 rather than the initial 0, so a refused call that reset the channel to 0
    // would be caught.
    choices.chooseDataKind(0, 1);
    // 4 is one past the last kind, 3, and -1 is one below the first.
    for (const int number : {4, -1}) {
        prompt.expectMessage(QStringLiteral("引数の取りうる値が範囲を超えています。"),
                             QStringLiteral("changeDataTypeInto"), PromptIcon::Critical);
        choices.chooseDataKind(0, number);
        EXPECT_TRUE(prompt.done()) << number;
        EXPECT_EQ(stores.Ch0.getDataType(), 1) << number;
        EXPECT_EQ(tickedKind(0), 1) << number;
        EXPECT_EQ(tickedKind(1), 0) << number;
    }
}

TEST_F(ChartChoicesTest, TheAllViewShowsAveragedKindsWithoutTheirAverage) {
    // Setting the average flags and then calling offerAveragedKinds lets kinds 2 and 3 be chosen.
    stores.Ch0.setCheckNmlAvg(1);
    stores.Ch1.setCheckSmthAvg(1);
    choices.offerAveragedKinds();
    choices.chooseDataKind(0, 2);
    choices.chooseDataKind(1, 3);
    int redraws = 0;
    choices.chooseView(analog::kViewAll, kSection, [&redraws] { ++redraws; });
    EXPECT_EQ(redraws, 1);
    // The all view moves each averaged kind back by two: channel 0 goes from 2 to 0 and channel 1
    // from 3 to 1. The averaged items are then disabled.
    EXPECT_EQ(stores.Ch0.getDataType(), 0);
    EXPECT_EQ(stores.Ch1.getDataType(), 1);
    EXPECT_EQ(tickedKind(0), 0);
    EXPECT_EQ(tickedKind(1), 1);
    EXPECT_TRUE(menus.mnuView_Channel_All->isChecked());
    EXPECT_FALSE(menus.mnuView_Channel_0Only->isChecked());
    EXPECT_FALSE(menus.mnuSettingCh_ChangeData[0][2]->isEnabled());
    EXPECT_FALSE(menus.mnuSettingCh_ChangeData[1][3]->isEnabled());

    // A single view offers the averages again and keeps the plain kinds.
    choices.chooseView(analog::kViewCh1, kSection, [] {});
    // Channel 1 keeps kind 1 even though kind 3 is enabled again.
    EXPECT_EQ(stores.Ch1.getDataType(), 1);
    EXPECT_TRUE(menus.mnuSettingCh_ChangeData[1][3]->isEnabled());
    EXPECT_TRUE(prompt.done());
}

}  // namespace
