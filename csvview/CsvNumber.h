#pragma once

#include <optional>
#include <string_view>

namespace csvview {

// A data row's value field as platform::fieldNumber reads it, to the bit. Plain decimals of up
// to 15 digits ("12.345", "-0.5"), which is what the writers put there, are read directly;
// any other field goes to fieldNumber.
std::optional<double> csvNumber(std::string_view field);

}  // namespace csvview
