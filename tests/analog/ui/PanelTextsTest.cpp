#include "analog/ui/PanelTexts.h"

#include <gtest/gtest.h>

#include "analog/ui/UserAnswers.h"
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

TEST(UserAnswers, SectionAnswers) {
    using Kind = analog::SectionAnswer::Kind;
    struct Case {
        const char* answer;
        Kind kind;
    };
    const Case cases[] = {
        {"", Kind::Nothing},           {"KFJ", Kind::Greeting},
        {"kfj", Kind::Greeting},       {"Kfj", Kind::WrongParts},
        {"1.2.3", Kind::WrongParts},   {"1.2.3.4.5", Kind::WrongParts},
        {"1.2.a.4", Kind::NotDigits},  {"1.2..4", Kind::NotDigits},
        {"1.2.-3.4", Kind::NotDigits}, {"１.2.3.4", Kind::NotDigits},
        {"127.0.0.2", Kind::Address},  {"010.0.0.2", Kind::Address},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analog::parseSectionAnswer(QString::fromUtf8(c.answer)).kind, c.kind) << c.answer;
    }
    EXPECT_EQ(analog::parseSectionAnswer("010.0.0.2").parts,
              (QStringList{"010", "0", "0", "2"}));  // kept as typed
}

}  // namespace
