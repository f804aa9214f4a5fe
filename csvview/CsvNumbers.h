#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace csvview {

// One finite number in the C locale ("1.25", "-3e2", "+7"), blanks around it allowed; nullopt
// for an empty field, text, several numbers, infinity or NaN.
std::optional<double> parseFiniteNumber(std::string_view field);

// A whole number, blanks around it allowed.
enum class WholeNumberStatus { Ok, NotWhole, OutOfRange };
struct WholeNumber {
    WholeNumberStatus status = WholeNumberStatus::NotWhole;
    std::int64_t value = 0;
};
WholeNumber parseWholeNumber(std::string_view field);

// The n-th field (0-based) of a line split at ","; nullopt when the line has fewer fields.
std::optional<std::string_view> csvField(std::string_view line, int n);

}  // namespace csvview
