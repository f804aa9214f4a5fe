#include "platform/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {
namespace {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// from_chars takes no "+"; a sign written by the unit or a spreadsheet is still a number.
std::string_view withoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Plain decimals of up to 7 digits ("512", "-12.5") are exact in float arithmetic: the digits
// and the power of ten are exact floats and one IEEE division rounds correctly. False when
// the text is not of that shape; the caller falls back to the general conversion.
bool fastDecimal(std::string_view text, std::size_t& used, float& result) {
    static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::uint32_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    const std::size_t intStart = i;
    while (i < text.size() && isDigit(text[i])) {
        mantissa = mantissa * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (mantissa != 0) ++digits;
        ++i;
        if (digits > 7) return false;
    }
    bool any = i > intStart;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fracStart = i;
        while (i < text.size() && isDigit(text[i])) {
            mantissa = mantissa * 10 + static_cast<std::uint32_t>(text[i] - '0');
            if (mantissa != 0) ++digits;
            ++fraction;
            ++i;
            if (digits > 7 || fraction > 10) return false;
        }
        any = any || i > fracStart;
    }
    if (!any) return false;
    // An exponent is for the general conversion.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return false;
    used = i;
    const float value = static_cast<float>(mantissa) / kPow10[fraction];
    result = negative ? -value : value;
    return true;
}

// Parses a number at the start of text; `used` receives the length taken.
bool singleAtStart(std::string_view text, std::size_t& used, float& result) {
    if (fastDecimal(text, used, result)) return true;
    const std::string_view number = withoutPlus(text);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) return false;
    used = static_cast<std::size_t>(end - text.data());
    result = value;
    return true;
}

char* writeGeneral(char* out, float value) {
    const auto result = std::to_chars(out, out + kCsvNumberMaxChars, static_cast<double>(value),
                                      std::chars_format::general, 7);
    for (char* p = out; p != result.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    return result.ptr;
}

}  // namespace

std::int32_t gatherDigits(const QString& text) {
    std::int64_t value = 0;
    bool any = false;
    for (const QChar c : text) {
        int digit = -1;
        if (c >= u'0' && c <= u'9') {
            digit = c.unicode() - u'0';
        } else if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) {  // "０".."９"
            digit = c.unicode() - 0xFF10;
        }
        if (digit < 0) continue;
        any = true;
        value = value * 10 + digit;
        if (value > std::numeric_limits<std::int32_t>::max()) return 0;
    }
    return any ? static_cast<std::int32_t>(value) : 0;
}

std::optional<double> typedNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> typedInt32Rounded(const QString& text) {
    const std::optional<double> value = typedNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // the default mode rounds halves to even
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

std::optional<float> typedSingle(const QString& text) {
    const std::optional<double> value = typedNumber(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<double> fieldNumber(std::string_view field) {
    const std::string_view s = withoutPlus(trimBlanks(field));
    if (s.empty()) return std::nullopt;
    double value = 0;
    // from_chars is locale-independent: the decimal point is always ".".
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool fieldSingle(std::string_view field, float& value) {
    field = trimBlanks(field);
    std::size_t used = 0;
    return !field.empty() && singleAtStart(field, used, value) && used == field.size();
}

std::optional<float> fieldSingle(std::string_view field) {
    float value = 0.0f;
    if (!fieldSingle(field, value)) return std::nullopt;
    return value;
}

float leadingSingle(std::string_view field) {
    field = trimBlanks(field);
    std::size_t used = 0;
    float value = 0.0f;
    return singleAtStart(field, used, value) ? value : 0.0f;
}

WholeNumber fieldWholeNumber(std::string_view field) {
    const std::string_view s = withoutPlus(trimBlanks(field));
    WholeNumber result;
    if (s.empty()) return result;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), result.value);
    if (end != s.data() + s.size()) {
        result.status = WholeNumberStatus::NotWhole;
    } else if (ec == std::errc::result_out_of_range) {
        result.status = WholeNumberStatus::OutOfRange;
    } else {
        result.status = ec == std::errc() ? WholeNumberStatus::Ok : WholeNumberStatus::NotWhole;
    }
    return result;
}

// Between 1E-04 and 1E+07 the float times the power of ten that leaves 7 integer digits is
// exact in double (24-bit by at most 24-bit significands), so rounding it to an integer rounds
// the exact value, as the general conversion does. Other values take the general conversion.
// The digits are written in fixed-size pieces: bytes past the returned end but within
// kCsvNumberMaxChars of `out` may be overwritten.
char* writeCsvNumber(char* out, float value) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    static constexpr double kDecades[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
                                          1e2,  1e3,  1e4,  1e5,  1e6, 1e7};
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (value == 0.0f) {
        *out++ = '0';  // also for -0
        return out;
    }
    const float whole = std::fabs(value);
    if (whole < 1e7f) {
        // A whole number below 1E+07 is written as it is: all its digits are significant.
        const auto m = static_cast<std::uint32_t>(whole);
        if (static_cast<float>(m) == whole) {
            if (value < 0.0f) *out++ = '-';
            // Written backwards to digits[8]; the copy of eight bytes stays within the array.
            char digits[16] = {};
            char* first = digits + 8;
            std::uint32_t rest = m;
            while (rest >= 100) {
                first -= 2;
                std::memcpy(first, kPairs + 2 * (rest % 100), 2);
                rest /= 100;
            }
            if (rest >= 10) {
                first -= 2;
                std::memcpy(first, kPairs + 2 * rest, 2);
            } else {
                *--first = static_cast<char>('0' + rest);
            }
            std::memcpy(out, first, 8);
            return out + (digits + 8 - first);
        }
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    if (!(magnitude >= kDecades[0] && magnitude < kDecades[11])) return writeGeneral(out, value);
    // The decade, 10^exponent <= magnitude < 10^(exponent + 1), from a start at most two below.
    int exponent = magnitude >= 1e1 ? (magnitude >= 1e4 ? 4 : 1) : (magnitude >= 1e-2 ? -2 : -4);
    while (magnitude >= kDecades[exponent + 5]) ++exponent;
    // Below 2^52, adding and taking away 2^52 rounds to an integer, halves to even.
    const double scaled = (magnitude * kPow10[6 - exponent] + 0x1p52) - 0x1p52;
    if (scaled >= 1e7) return writeGeneral(out, value);  // rounds up into the next decade

    // The seven digits, then padding so that the pieces below can copy eight bytes.
    char digits[16] = {};
    const auto m = static_cast<std::uint32_t>(scaled);
    const std::uint32_t high = m / 10000;  // 100 … 999
    const std::uint32_t low = m % 10000;
    digits[0] = static_cast<char>('0' + high / 100);
    std::memcpy(digits + 1, kPairs + 2 * (high % 100), 2);
    std::memcpy(digits + 3, kPairs + 2 * (low / 100), 2);
    std::memcpy(digits + 5, kPairs + 2 * (low % 100), 2);
    // The last significant digit worth writing: no trailing zeros after the point.
    int lastNonzero = 6;
    if constexpr (std::endian::native == std::endian::little) {
        // In the digits as a word, the highest byte that is not "0" is the last nonzero digit
        // (the first digit never is "0").
        std::uint64_t word = 0;
        std::memcpy(&word, digits, 8);
        word = (word ^ 0x3030303030303030u) & 0x00ffffffffffffffu;
        lastNonzero = (63 - std::countl_zero(word)) / 8;
    } else {
        while (digits[lastNonzero] == '0') --lastNonzero;
    }
    const int integerLast = exponent > 0 ? exponent : 0;
    const int last = lastNonzero > integerLast ? lastNonzero : integerLast;

    if (value < 0.0f) *out++ = '-';
    if (exponent < 0) {
        // "0." and up to three zeros, then the digits: at most 1 + 5 + 7 characters.
        std::memcpy(out, "0.000000", 8);
        out += 1 - exponent;
        std::memcpy(out, digits, 8);
        return out + last + 1;
    }
    std::memcpy(out, digits, 8);
    if (last == exponent) return out + last + 1;
    // A fraction needs at least one integer digit less than seven: 1 + 6 + 1 + 8 characters.
    out += exponent + 1;
    *out++ = '.';
    std::memcpy(out, digits + exponent + 1, 8);
    return out + (last - exponent);
}

void appendCsvNumber(QByteArray& out, float value) {
    char buffer[kCsvNumberMaxChars];
    out.append(buffer, static_cast<qsizetype>(writeCsvNumber(buffer, value) - buffer));
}

QByteArray formatCsvNumber(float value) {
    QByteArray out;
    appendCsvNumber(out, value);
    return out;
}

}  // namespace platform
