/*
 * Parses text fields into numbers with std::from_chars, in the C locale. The field is first
 * trimmed of spaces and tabs, and a leading '+' is dropped. parseFiniteNumber accepts only a whole
 * field that is one finite number. parseWholeNumber tells apart non-numbers and numbers outside
 * int64. csvField splits lines at commas.
 */
#include "csvview/CsvNumbers.h"

#include <charconv>
#include <cmath>

namespace csvview {
namespace {

// Only spaces and tabs count as blanks.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<double> parseFiniteNumber(std::string_view field) {
    std::string_view s = trimBlanks(field);
    // from_chars takes no '+'. "+-5" keeps its '+' and so fails, and a lone "+" stays and fails.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double value = 0;
    // from_chars is locale-independent: the decimal point is always ".".
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars accepts "inf" and "nan"; isfinite rejects them.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

WholeNumber parseWholeNumber(std::string_view field) {
    std::string_view s = trimBlanks(field);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    WholeNumber result;
    if (s.empty()) return result;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), result.value);
    // Examples: "12.5" stops at '.' and is NotWhole; "99999999999999999999" is OutOfRange. An
    // empty field keeps the default NotWhole.
    if (end != s.data() + s.size()) {
        result.status = WholeNumberStatus::NotWhole;
    } else if (ec == std::errc::result_out_of_range) {
        result.status = WholeNumberStatus::OutOfRange;
    } else {
        result.status = ec == std::errc() ? WholeNumberStatus::Ok : WholeNumberStatus::NotWhole;
    }
    return result;
}

std::optional<std::string_view> csvField(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        line.remove_prefix(comma + 1);
    }
    return line.substr(0, line.find(','));
}

}  // namespace csvview
