/*
 * Tests the number-text helpers. formatCsvNumber is checked against a fixed table and against
 * std::to_chars general format with seven significant digits. toSingle is checked against
 * std::from_chars on random decimal texts and against a table of accepted and rejected inputs.
 * leadingSingle is checked on texts that carry trailing junk. The random tests use fixed seeds, so
 * a failing value comes back on every run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "analog/core/NumberText.h"

namespace {

// The form switches to exponent notation by the decimal exponent. 0.0001 has exponent -4 and stays
// fixed, while 0.00001 has exponent -5 and becomes 1E-05. 1234567 has exponent 6 and stays fixed,
// while 12345678 has exponent 7 and is rounded to seven digits as 1.234568E+07. Negative zero
// prints as plain 0.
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

// What the general conversion of the standard library writes, with "E".
QByteArray generalFormat(float value) {
    // Widening to double is exact, so the seven-digit rounding works on the float's exact value.
    // 32 bytes hold the longest seven-digit general form with a sign and a two-digit exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 7);
    QByteArray text(buffer, static_cast<qsizetype>(result.ptr - buffer));
    text.replace('e', 'E');
    // to_chars writes "-0" for negative zero, but the CSV form expects "0", matching the -0.0f row
    // of the table above.
    return text == "-0" ? QByteArray("0") : text;
}

// Reinterpreting random 32-bit words covers every sign, exponent and mantissa, including
// subnormals and the largest magnitudes, which a decimal generator would rarely reach.
TEST(NumberTextTest, CsvNumbersAgreeWithTheGeneralConversion) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    // Random floats of every magnitude, and ties at the 8th digit of each decade.
    for (int i = 0; i < 200000; ++i) {
        float value = std::bit_cast<float>(bits(random));
        // About one word in 256 has an all-ones exponent and is NaN or infinity, so roughly 780 of
        // 200000 draws are skipped. That is why at least 190000 must be checked at the end.
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(analog::formatCsvNumber(value), generalFormat(value)) << value;
        ++checked;
    }
    for (int exponent = -5; exponent <= 7; ++exponent) {
        // These mantissas sit at or near a tie in the seventh significant digit, so rounding to
        // float can land just above or just below it. 9.9999995 can also carry into the next
        // decade, which changes which form is chosen.
        for (const double mantissa : {1.2345675, 9.9999995, 9.99999949, 1.0000005, 5.0}) {
            const auto value = static_cast<float>(mantissa * std::pow(10.0, exponent));
            ASSERT_EQ(analog::formatCsvNumber(value), generalFormat(value)) << value;
            ASSERT_EQ(analog::formatCsvNumber(-value), generalFormat(-value)) << -value;
        }
    }
    EXPECT_GT(checked, 190000);
}

// Random texts of 1 to 12 digits, with a minus sign on odd rounds, may carry leading zeros. A
// point goes before digit `point`, but only when that index is inside the text and not 0, so some
// texts have no point.
TEST(NumberTextTest, ToSingleAgreesWithTheGeneralConversion) {
    std::mt19937 random(54321);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 12);
    for (int i = 0; i < 100000; ++i) {
        std::string text = i % 2 ? "-" : "";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        float expected = 0.0f;
        // from_chars gives the reference float for the same text. Each generated text is a plain
        // decimal within float range.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(analog::toSingle(text), expected) << text;
    }
}

// Surrounding spaces, a single plus sign and exponent notation are accepted. nan, inf, values
// beyond float range such as 1e50, trailing junk, doubled signs, and a bare sign or point give
// nullopt. 123456789 rounds to the nearest float on both sides of the comparison.
TEST(NumberTextTest, ToSingleTakesWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"512", 512.0f},
        {"-0.5", -0.5f},
        {" 12.5 ", 12.5f},
        {"+3", 3.0f},
        {"1e3", 1000.0f},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.2.3", std::nullopt},
        {"12)", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e50", std::nullopt},
        {"+-3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"0.00012345", 0.00012345f},
        {"123456789", 123456789.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(analog::toSingle(c.text), c.expected) << c.text;
}

// Only the number at the start is read, and reading stops at the first character that cannot
// continue it. A text that does not begin with a number gives 0.
TEST(NumberTextTest, LeadingSingleTakesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        float expected;
    };
    const Case cases[] = {{"3", 3.0f}, {"2.5)", 2.5f}, {")", 0.0f}, {"", 0.0f}, {"x1", 0.0f}};
    for (const Case& c : cases) EXPECT_EQ(analog::leadingSingle(c.text), c.expected) << c.text;
}

}  // namespace
