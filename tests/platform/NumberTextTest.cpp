/*
 * Pins down each text-to-number reader's own rule, side by side: what it accepts, how it rounds,
 * and what it gives for empty, malformed or overflowing text. The table test runs every reader
 * through read, which turns each result into an optional double, so one comparison covers them
 * all; floats and 32-bit integers fit in a double exactly. Randomised tests compare fieldSingle
 * with from_chars and formatCsvNumber with to_chars in general form, and further tables fix the
 * int64 statuses and the seven-digit CSV format.
 */
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace {

using platform::WholeNumberStatus;

// The readers side by side: the same text means a different number, or none, to each.
enum class Reader { Digits, Typed, TypedRounded, TypedSingle, Field, FieldSingle, Leading };

// The reader's function name, printed with each failing case.
const char* nameOf(Reader reader) {
    switch (reader) {
        case Reader::Digits:
            return "gatherDigits";
        case Reader::Typed:
            return "typedNumber";
        case Reader::TypedRounded:
            return "typedInt32Rounded";
        case Reader::TypedSingle:
            return "typedSingle";
        case Reader::Field:
            return "fieldNumber";
        case Reader::FieldSingle:
            return "fieldSingle";
        case Reader::Leading:
            return "leadingSingle";
    }
    return "";
}

// Widens a float or int result, and keeps an empty optional empty.
template <typename T>
std::optional<double> widened(std::optional<T> value) {
    return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
}

// Every result as a double: whole numbers and floats are exact in it.
std::optional<double> read(Reader reader, const char* utf8) {
    // The field readers take the UTF-8 bytes themselves, while the typed and digit readers take
    // this decoded QString.
    const QString text = QString::fromUtf8(utf8);
    switch (reader) {
        case Reader::Digits:
            return platform::gatherDigits(text);
        case Reader::Typed:
            return platform::typedNumber(text);
        case Reader::TypedRounded:
            return widened(platform::typedInt32Rounded(text));
        case Reader::TypedSingle:
            return widened(platform::typedSingle(text));
        case Reader::Field:
            return platform::fieldNumber(utf8);
        case Reader::FieldSingle:
            return widened(platform::fieldSingle(utf8));
        case Reader::Leading:
            return platform::leadingSingle(utf8);
    }
    return std::nullopt;
}

TEST(NumberTextTest, EachReaderKeepsItsRule) {
    using enum Reader;
    struct Case {
        Reader reader;
        const char* text;
        std::optional<double> expected;
    };
    const std::optional<double> none;
    // TypedRounded rounds half to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2; 2147483647.6
    // rounds past the int32 range and gives none. Digits reads full-width digits too, and
    // 99999999999 overflows to 0.
    const Case cases[] = {
        // Digits are gathered from anything; 0 on overflow.
        {Digits, "", 0},
        {Digits, "０", 0},
        {Digits, "2147483647", 2147483647},
        {Digits, "2147483648", 0},
        {Digits, " 12 ", 12},
        {Digits, "1e3", 13},
        {Digits, "-5", 5},
        {Digits, "1.5", 15},
        {Digits, "1,000", 1000},
        {Digits, "１２ab3", 123},
        {Digits, "abc", 0},
        {Digits, "99999999999", 0},
        {Digits, "000000000000042", 42},

        // Settings values and boxes: one number with any blanks around it.
        {Typed, " 12.5 ", 12.5},
        {Typed, "1e3", 1000.0},
        {Typed, "-0.25", -0.25},
        {Typed, "\t7\n", 7.0},
        {Typed, "", none},
        {Typed, "   ", none},
        {Typed, "abc", none},
        {Typed, "1,000", none},
        {Typed, "1 2", none},
        {Typed, "inf", none},
        {Typed, "nan", none},
        {Typed, "1e999", none},
        {TypedRounded, "2.5", 2.0},
        {TypedRounded, "3.5", 4.0},
        {TypedRounded, "-2.5", -2.0},
        {TypedRounded, " 10 ", 10.0},
        {TypedRounded, "2147483647", 2147483647.0},
        {TypedRounded, "-2147483648", -2147483648.0},
        {TypedRounded, "2147483648", none},
        {TypedRounded, "2147483647.6", none},
        {TypedRounded, "x", none},
        {TypedSingle, "0.5", 0.5f},
        {TypedSingle, "0.1", 0.1f},
        {TypedSingle, "-3e38", -3e38f},
        {TypedSingle, "1e39", none},
        {TypedSingle, "", none},

        // CSV fields: whole doubles in the C locale.
        {Field, "1.25", 1.25},
        {Field, "-3e2", -300.0},
        {Field, " 7 ", 7.0},
        {Field, "+0.5", 0.5},
        {Field, "0.1", 0.1},
        {Field, "16777217", 16777217.0},
        {Field, "", none},
        {Field, "1,5", none},
        {Field, "abc", none},
        {Field, "1.5x", none},
        {Field, "1 2", none},
        {Field, "inf", none},
        {Field, "nan", none},
        {Field, "1e999", none},
        {Field, "0x10", none},
        {Field, "+-1", none},

        // The unit's values: whole decimal numbers in single precision.
        {FieldSingle, "512", 512.0f},
        {FieldSingle, "-0.5", -0.5f},
        {FieldSingle, " 12.5 ", 12.5f},
        {FieldSingle, "+3", 3.0f},
        {FieldSingle, "1e3", 1000.0f},
        {FieldSingle, "", none},
        {FieldSingle, "abc", none},
        {FieldSingle, "1.2.3", none},
        {FieldSingle, "12)", none},
        {FieldSingle, "nan", none},
        {FieldSingle, "inf", none},
        {FieldSingle, "1e50", none},
        {FieldSingle, "+-3", none},
        {FieldSingle, "-", none},
        {FieldSingle, ".", none},
        {FieldSingle, "0.00012345", 0.00012345f},
        {FieldSingle, "123456789", 123456789.0f},

        // The unit's level: the number at the start, 0 for none.
        {Leading, "3", 3.0f},
        {Leading, "2.5)", 2.5f},
        {Leading, ")", 0.0f},
        {Leading, "", 0.0f},
        {Leading, "x1", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.reader, c.text), c.expected)
            << nameOf(c.reader) << "(\"" << c.text << "\")";
    }
}

// fieldWholeNumber separates a whole number too big for int64 (OutOfRange) from text that is not a
// whole number (NotWhole); 1e3 counts as NotWhole.
TEST(NumberTextTest, FieldWholeNumberTellsOverflowFromText) {
    struct Case {
        const char* text;
        WholeNumberStatus status;
        std::int64_t value;
    };
    const Case cases[] = {
        {"42", WholeNumberStatus::Ok, 42},
        {" +7\t", WholeNumberStatus::Ok, 7},
        {"-3", WholeNumberStatus::Ok, -3},
        {"9223372036854775807", WholeNumberStatus::Ok, INT64_MAX},
        {"9223372036854775808", WholeNumberStatus::OutOfRange, 0},
        {"-9223372036854775809", WholeNumberStatus::OutOfRange, 0},
        {"", WholeNumberStatus::NotWhole, 0},
        {"12.5", WholeNumberStatus::NotWhole, 0},
        {"1e3", WholeNumberStatus::NotWhole, 0},
        {"+-1", WholeNumberStatus::NotWhole, 0},
        {"x", WholeNumberStatus::NotWhole, 0},
    };
    for (const Case& c : cases) {
        const platform::WholeNumber n = platform::fieldWholeNumber(c.text);
        EXPECT_EQ(n.status, c.status) << c.text;
        // The value is compared only for Ok, so a failed read is not held to any value.
        if (c.status == WholeNumberStatus::Ok) {
            EXPECT_EQ(n.value, c.value) << c.text;
        }
    }
}

TEST(NumberTextTest, FieldSingleAgreesWithTheGeneralConversion) {
    // The fixed seed makes a failure repeat with the same text.
    std::mt19937 random(54321);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 12);
    for (int i = 0; i < 100000; ++i) {
        // Odd iterations are negative; point is where the decimal point goes, and there is none
        // when it is 0. For example 4 digits with point 2 give a form like 12.34.
        std::string text = i % 2 ? "-" : "";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) text += '.';
            text += static_cast<char>('0' + digit(random));
        }
        float expected = 0.0f;
        // from_chars gives the correctly rounded float, and fieldSingle must equal it exactly.
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_EQ(platform::fieldSingle(text), expected) << text;
    }
}

// Seven significant digits with trailing zeros dropped, and E notation when the decimal exponent
// is below -4 or at least 7: 1234567 stays as it is, 12345678 becomes 1.234568E+07, 0.0001 stays
// as it is and 0.00001 becomes 1E-05.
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
        // Each place of the point, with and without trailing zeros to drop.
        {0.0001234567f, "0.0001234567"},
        {-0.000123f, "-0.000123"},
        {0.0009999999f, "0.0009999999"},
        {0.001f, "0.001"},
        {0.001234567f, "0.001234567"},
        {0.012345f, "0.012345"},
        {0.1f, "0.1"},
        {-12.34567f, "-12.34567"},
        {99.99999f, "99.99999"},
        {100.0f, "100"},
        {1234.567f, "1234.567"},
        {999999.9f, "999999.9"},
        {1000000.0f, "1000000"},
        {-7654321.0f, "-7654321"},
        {9999999.0f, "9999999"},
        {0.00005f, "5E-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::formatCsvNumber(c.value), QByteArray(c.expected)) << c.expected;
    }
}

// What the general conversion of the standard library writes, with "E".
QByteArray generalFormat(float value) {
    // 32 bytes hold any float written with 7 significant digits, sign and exponent.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::general, 7);
    QByteArray text(buffer, static_cast<qsizetype>(result.ptr - buffer));
    // to_chars writes a lowercase e with at least two exponent digits, such as e-05; only the
    // letter is changed.
    text.replace('e', 'E');
    // A negative zero is written as 0, to match formatCsvNumber.
    return text == "-0" ? QByteArray("0") : text;
}

TEST(NumberTextTest, CsvNumbersAgreeWithTheGeneralConversion) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    // Random floats of every magnitude, and ties at the 8th digit of each decade.
    for (int i = 0; i < 200000; ++i) {
        // Random bit patterns reach every exponent and subnormals; NaN and infinity are skipped.
        float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(platform::formatCsvNumber(value), generalFormat(value)) << value;
        ++checked;
    }
    for (int exponent = -5; exponent <= 7; ++exponent) {
        // Mantissas on or next to a tie at the eighth significant digit, scaled to each decade
        // from 1e-5 to 1e7, test the rounding to 7 digits and the switch to E notation.
        for (const double mantissa : {1.2345675, 9.9999995, 9.99999949, 1.0000005, 5.0}) {
            const auto value = static_cast<float>(mantissa * std::pow(10.0, exponent));
            ASSERT_EQ(platform::formatCsvNumber(value), generalFormat(value)) << value;
            ASSERT_EQ(platform::formatCsvNumber(-value), generalFormat(-value)) << -value;
        }
    }
    // Only about 1 in 256 random patterns is NaN or infinite, so well over 190000 are checked; a
    // lower count means the loop tested too little.
    EXPECT_GT(checked, 190000);
}

}  // namespace
