/*
 * Converts CSV field text to floats and floats to CSV text. toSingle and leadingSingle both trim
 * spaces and tabs and parse through parsePrefix. toSingle demands that the whole field is a
 * number, while leadingSingle takes whatever number begins it. appendCsvNumber writes seven
 * significant digits with an upper-case exponent.
 */
#include "analog/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace analog {
namespace {

// Only spaces and tabs count, so a trailing CR stays and makes toSingle fail.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Parses a number at the start of text; `used` receives the length taken.
std::optional<float> parsePrefix(std::string_view text, std::size_t& used) {
    std::size_t start = 0;
    // from_chars takes no "+"; a sign written by the unit is still a number.
    if (!text.empty() && text.front() == '+' && text.size() > 1 && text[1] != '-') start = 1;
    float value = 0.0f;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    // Infinities, NaN and out-of-range text yield nullopt and leave used untouched.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Counted from the start of text, so a skipped plus is included.
    used = static_cast<std::size_t>(end - text.data());
    return value;
}

}  // namespace

std::optional<float> toSingle(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    const std::optional<float> value = parsePrefix(text, used);
    // "12abc" parses 12 but stops short of the end, so it is rejected.
    if (!value || used != text.size()) return std::nullopt;
    return value;
}

float leadingSingle(std::string_view text) {
    text = trimmed(text);
    std::size_t used = 0;
    // "12abc" gives 12; "abc" or an empty field gives 0.
    return parsePrefix(text, used).value_or(0.0f);
}

void appendCsvNumber(QByteArray& out, double value) {
    // -0.0 compares equal to 0.0, so this assignment stores positive zero.
    if (value == 0.0) value = 0.0;  // no "-0"
    char buffer[32];
    // With precision 7 in general format, 1234567 prints as "1234567" and 12345678 as
    // "1.234568e+07", which the loop below turns into "1.234568E+07".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    for (char* p = buffer; p != result.ptr; ++p) {
        if (*p == 'e') *p = 'E';
    }
    out.append(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QByteArray formatCsvNumber(double value) {
    QByteArray out;
    appendCsvNumber(out, value);
    return out;
}

}  // namespace analog
