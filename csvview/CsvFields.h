#pragma once

#include <optional>
#include <string_view>

namespace csvview {

// The n-th field (0-based) of a line split at ","; nullopt when the line has fewer fields.
std::optional<std::string_view> csvField(std::string_view line, int n);

}  // namespace csvview
