#include "csvview/CsvNumber.h"

#include <algorithm>
#include <cstdint>

#include "platform/NumberText.h"

namespace csvview {
namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDigits = 15;

}  // namespace

std::optional<double> csvNumber(std::string_view field) {
    const char* p = field.data();
    const char* const e = p + field.size();
    const bool negative = p != e && *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fractionDigits = -1;  // -1 until the point
    for (; p != e; ++p) {
        const unsigned d = static_cast<unsigned char>(*p) - '0';
        if (d < 10) {
            mantissa = mantissa * 10 + d;
            ++digits;
            if (fractionDigits >= 0) ++fractionDigits;
        } else if (*p == '.' && fractionDigits < 0 && digits > 0) {
            fractionDigits = 0;
        } else {
            break;
        }
    }
    // Both the mantissa and the power of ten are exact doubles here, so the one division
    // rounds the decimal value correctly, as from_chars does.
    if (p != e || digits == 0 || digits > kMaxDigits || fractionDigits == 0) {
        return platform::fieldNumber(field);
    }
    const double value = static_cast<double>(mantissa) / kPowersOfTen[std::max(fractionDigits, 0)];
    return negative ? -value : value;
}

}  // namespace csvview
