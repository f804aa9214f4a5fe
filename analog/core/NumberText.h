#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace analog {

// A text from the unit as a single-precision number: the whole text, surrounding spaces
// allowed, must be one finite decimal number. Empty and damaged texts give nullopt.
std::optional<float> toSingle(std::string_view text);

// The number at the start of a text ("12)" gives 12), 0 when the text starts with none.
float leadingSingle(std::string_view text);

// General format with up to 7 significant digits, no trailing zeros, "." as decimal point,
// exponent form ("1.234568E+07", "1E-05") below 1E-04 and from 1E+07 on.
void appendCsvNumber(QByteArray& out, double value);
QByteArray formatCsvNumber(double value);

}  // namespace analog
