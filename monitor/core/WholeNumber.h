#pragma once

#include <QString>
#include <optional>

namespace monitor {

// A text as a number the way the settings and input boxes are read: surrounding spaces
// allowed, "." as decimal point; nullopt for no number.
std::optional<double> toNumber(const QString& text);

// Rounded to the nearest whole number, halves to even; nullopt for no number or one that
// does not fit 32 bits.
std::optional<int> toInt32Rounded(const QString& text);

// nullopt for no number or one outside single precision.
std::optional<float> toFloat(const QString& text);

}  // namespace monitor
