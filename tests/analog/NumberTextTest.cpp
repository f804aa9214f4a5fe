#include <gtest/gtest.h>

#include <cmath>

#include "analog/core/NumberText.h"

namespace {

TEST(NumberTextTest, CsvNumbersHaveSevenSignificantDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {1.0f, "1"},
        {1.5f, "1.5"},
        {1.2f, "1.2"},
        {0.75f, "0.75"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {16.0f, "16"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {10000000.0f, "1E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.000012345f, "1.2345E-05"},
        {3.14159265f, "3.141593"},
        {100.0f / 3.0f, "33.33333"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(analog::formatCsvNumber(c.value), QByteArray(c.expected)) << c.expected;
    }
}

TEST(NumberTextTest, ToSingleTakesWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"512", 512.0f},       {"-0.5", -0.5f},         {" 12.5 ", 12.5f},
        {"+3", 3.0f},          {"1e3", 1000.0f},        {"", std::nullopt},
        {"abc", std::nullopt}, {"1.2.3", std::nullopt}, {"12)", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt},   {"1e50", std::nullopt},
        {"+-3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(analog::toSingle(c.text), c.expected) << c.text;
}

TEST(NumberTextTest, LeadingSingleTakesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {{"3", 3.0f}, {"2.5)", 2.5f}, {")", 0.0f}, {"", 0.0f}, {"x1", 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(analog::leadingSingle(c.text), c.expected) << c.text;
}

}  // namespace
