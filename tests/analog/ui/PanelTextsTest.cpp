#include "analog/ui/PanelTexts.h"

#include <gtest/gtest.h>

#include "monitor/core/UserAnswers.h"
#include "tests/support/QtPrinters.h"

namespace {

TEST(BigView, SevenCharacterRule) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"12.3456789", "12.3456"},       // point at 3: first seven characters
        {"123456789.1", "123456789"},    // point at 10: the whole part
        {"123456.789", "123456"},        // point at 7: the whole part
        {"-123456789.5", "-123456789"},  // toward zero
        // Long without a point: whole, as the old text would be a stale value.
        {"123456789", "123456789"},
        {"-1234567", "-1234567"},
        {"12.5", "12.5"},  // short: as it is
        {"1234567", "1234567"},
        {"---", "---"},
        {"", ""},
        {"abcdefghij", "abcdefghij"},      // no number
        {"1.234568E+07", "1.234568E+07"},  // cutting would show another number
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analog::formatBigView(c.text), c.shown) << c.text;
    }
}

TEST(LatestPanel, NumberForms) {
    EXPECT_EQ(analog::panelNumber(12.5), "12.5");
    EXPECT_EQ(analog::panelNumber(analog::Cell()), "");
    EXPECT_EQ(analog::panelAverage(3.1), "3.1000");
    EXPECT_EQ(analog::panelAverage(-0.25), "-0.2500");
    EXPECT_EQ(analog::panelAverage(analog::Cell()), "");
}

}  // namespace
