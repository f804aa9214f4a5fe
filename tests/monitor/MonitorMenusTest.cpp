#include "monitor/MonitorMenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

namespace {

// "ユーザー設定" only opens the range dialog, which may be cancelled: a click leaves both ticks
// as the range in use says, also for the window's own handler that runs after it.
TEST(YAxisRangeItems, ACustomClickLeavesTheTicksToTheRangeInUse) {
    struct Case {
        const char* name;
        bool automaticInUse;
    };
    const Case cases[] = {{"automatic range", true}, {"range of the user", false}};
    for (const Case& c : cases) {
        QMenu menu;
        QAction* automatic = nullptr;
        QAction* custom = nullptr;
        monitor::addYAxisRangeItems(&menu, automatic, custom);
        automatic->setChecked(c.automaticInUse);
        custom->setChecked(!c.automaticInUse);
        bool tickSeenByWindow = c.automaticInUse;
        QObject::connect(custom, &QAction::triggered, &menu,
                         [&] { tickSeenByWindow = custom->isChecked(); });
        custom->trigger();
        EXPECT_EQ(automatic->isChecked(), c.automaticInUse) << c.name;
        EXPECT_EQ(custom->isChecked(), !c.automaticInUse) << c.name;
        EXPECT_EQ(tickSeenByWindow, !c.automaticInUse) << c.name;
    }
}

}  // namespace
