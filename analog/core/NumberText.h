#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace analog {

// A text from the unit as a single-precision number: the whole text, surrounding spaces
// allowed, must be one finite decimal number. Empty and damaged texts give nullopt.
std::optional<float> toSingle(std::string_view text);
// The same for the sample path: false for no number, and `value` is then undefined.
bool toSingle(std::string_view text, float& value);

// The number at the start of a text ("12)" gives 12), 0 when the text starts with none.
float leadingSingle(std::string_view text);

// General format with up to 7 significant digits, no trailing zeros, "." as decimal point,
// exponent form ("1.234568E+07", "1E-05") below 1E-04 and from 1E+07 on.
inline constexpr int kCsvNumberMaxChars = 16;
// Writes at most kCsvNumberMaxChars characters; returns the end.
char* writeCsvNumber(char* out, float value);
void appendCsvNumber(QByteArray& out, float value);
QByteArray formatCsvNumber(float value);

}  // namespace analog
