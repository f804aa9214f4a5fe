#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace analog {

// A stored value that is either empty or a number. Buffers keep cells as floats (doubles for the
// combined data line) with NaN meaning empty; readers get an optional.
using Cell = std::optional<double>;

inline constexpr float kEmptyFloat = std::numeric_limits<float>::quiet_NaN();
inline constexpr double kEmptyDouble = std::numeric_limits<double>::quiet_NaN();

inline Cell cellOf(float stored) {
    return std::isnan(stored) ? Cell() : Cell(static_cast<double>(stored));
}
inline Cell cellOf(double stored) {
    return std::isnan(stored) ? Cell() : Cell(stored);
}

inline float storedFloat(const Cell& cell) {
    return cell ? static_cast<float>(*cell) : kEmptyFloat;
}

// Where a number is needed, an empty cell counts as 0.
inline float numberOf(float stored) {
    return std::isnan(stored) ? 0.0f : stored;
}
inline float numberOf(const Cell& cell) {
    return cell ? static_cast<float>(*cell) : 0.0f;
}

}  // namespace analog
