/*
 * Reads a settings or input-box text as a finite double. toInt32Rounded and toFloat then narrow
 * it, returning nullopt when there is no number or the value does not fit the target type.
 */
#include "monitor/core/WholeNumber.h"

#include <cmath>
#include <limits>

namespace monitor {

std::optional<double> toNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // Infinities and NaN are refused, so the range checks below only ever see finite values.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> toInt32Rounded(const QString& text) {
    const std::optional<double> value = toNumber(text);
    if (!value) return std::nullopt;
    const double rounded = std::nearbyint(*value);  // the default mode rounds halves to even
    // Compared before the cast: 2147483648 gives nullopt, not undefined behaviour.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(rounded);
}

std::optional<float> toFloat(const QString& text) {
    const std::optional<double> value = toNumber(text);
    // Only magnitudes above the float maximum are refused; 1e39 gives nullopt, while 1e-50
    // underflows to zero in the cast.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace monitor
