#include "monitor/UnitFrame.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "tests/support/QtPrinters.h"

namespace {

// Both monitor windows show the unit's address in four boxes with a full-width stop between
// each two, left to right.
TEST(UnitFrame, FullWidthStopsStandBetweenTheAddressBoxes) {
    monitor::UnitFrame frame;
    frame.resize(600, 120);
    frame.show();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const auto* stop = frame.findChild<QLabel*>(QStringLiteral("Label%1").arg(6 + i));
        const auto* left = frame.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i));
        const auto* right = frame.findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i + 1));
        ASSERT_TRUE(stop && left && right);
        EXPECT_EQ(stop->text(), QStringLiteral("．"));
        EXPECT_LT(left->geometry().right(), stop->geometry().left());
        EXPECT_LT(stop->geometry().right(), right->geometry().left());
    }
}

}  // namespace
