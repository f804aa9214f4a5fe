/*
 * Checks csvview::csvNumber against platform::fieldNumber, which serves as the reference reading.
 * For each field, both must agree on whether a number is read at all. Where one is read, the two
 * doubles must be equal bit for bit. One test walks a list of plain and unusual fields; the other
 * generates every three-decimal value from -20.000 to 20.000.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "csvview/CsvNumber.h"
#include "platform/NumberText.h"

namespace {

// The direct reading of plain decimals must give fieldNumber's double to the bit, and every
// other field must still be read (or refused) as fieldNumber does.
TEST(CsvNumberTest, ReadsEveryFieldAsFieldNumberDoes) {
    // Plain decimals (signed zero, 15 and 16 digits, leading zeros, a bare point) sit beside
    // fields with signs, spaces, exponents, words, commas, overflow, hex and a subnormal.
    const char* const fields[] = {
        "0",
        "-0",
        "-0.000",
        "12.345",
        "0.1",
        "0.3",
        "19.999",
        "123456789012345",
        "1234567890123456",
        "0.000000000000001",
        "9.87654321098765",
        "-3.5",
        "007.250",
        "5.",
        ".5",
        "-.5",
        "-",
        "",
        "+7",
        "+-1",
        " 1.5",
        "1.5\t",
        "1e3",
        "-3e2",
        "1.2.3",
        "12a",
        "inf",
        "nan",
        "1,5",
        "99999999999999999999",
        "1e400",
        "--1",
        "0x10",
        "4.9406564584124654e-324",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        const std::optional<double> expected = platform::fieldNumber(field);
        const std::optional<double> got = csvview::csvNumber(field);
        // ASSERT ends the loop on a mismatch, so *got is only read when both hold a value.
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (expected) {
            // Comparing bit patterns rather than values tells -0 from 0, which == would treat as
            // equal.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*got), std::bit_cast<std::uint64_t>(*expected));
        }
    }
}

// Every value a data log writes with three decimals, against fieldNumber.
TEST(CsvNumberTest, ThreeDecimalValuesMatchToTheBit) {
    for (int i = -20000; i <= 20000; ++i) {
        // i counts thousandths. For example, i = -1005 gives "-1." and "5" padded by two zeros,
        // making "-1.005"; i = 7 gives "0.007".
        const std::string field = (i < 0 ? "-" : "") + std::to_string(std::abs(i) / 1000) + "." +
                                  std::string(3 - std::to_string(std::abs(i) % 1000).size(), '0') +
                                  std::to_string(std::abs(i) % 1000);
        const std::optional<double> expected = platform::fieldNumber(field);
        ASSERT_TRUE(expected.has_value()) << field;
        // csvNumber's result is dereferenced unchecked; the assert above only proves that
        // fieldNumber read the field.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*csvview::csvNumber(field)),
                  std::bit_cast<std::uint64_t>(*expected))
            << field;
    }
}

}  // namespace
