#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

// Numbers read from texts and written as texts. The readers differ on purpose, each as strict
// as the texts it reads:
//  - gatherDigits: a counter target value, typed or stored, its digits picked out;
//  - typed...: a settings value or an input box, read by Qt in the C locale;
//  - field...: a field of a unit's record or of a CSV file, read as bytes. The sample and CSV
//    paths call these millions of times a second: they allocate nothing.
namespace platform {

// --- Lenient: the digits of any text

// Digits only: full-width digits count, every other character (sign, point, separator) is
// dropped; 0 when nothing is left or the number does not fit 32 bits. "-5" gives 5, "1.5" 15.
std::int32_t gatherDigits(const QString& text);

// --- Typed: settings values and input boxes
// Blanks of any kind around the number, "." as decimal point, an exponent allowed.

// nullopt for no number, several numbers, infinity or NaN.
std::optional<double> typedNumber(const QString& text);
// Rounded to the nearest whole number, halves to even; nullopt for no number or one that
// does not fit 32 bits.
std::optional<int> typedInt32Rounded(const QString& text);
// nullopt for no number or one outside single precision.
std::optional<float> typedSingle(const QString& text);

// --- Fields: bytes of unit records and CSV files
// The blanks are " " and tab only, "." is the decimal point, a "+" sign is allowed ("+-1" is
// no number), so is an exponent; infinity and NaN are no numbers.

// The whole field one number, in double precision ("1.25", "-3e2", "+7"); nullopt for an
// empty field, text, several numbers, or one too large.
std::optional<double> fieldNumber(std::string_view field);

// The same in single precision, as the unit's samples are kept.
std::optional<float> fieldSingle(std::string_view field);
// The same for the sample path: false for no number, and `value` is then undefined.
bool fieldSingle(std::string_view field, float& value);
// The number at the start of a field ("12)" gives 12), 0 when the field starts with none.
float leadingSingle(std::string_view field);

// A whole number in 64 bits.
enum class WholeNumberStatus { Ok, NotWhole, OutOfRange };
struct WholeNumber {
    WholeNumberStatus status = WholeNumberStatus::NotWhole;
    std::int64_t value = 0;
};
WholeNumber fieldWholeNumber(std::string_view field);

// --- Writing single-precision values into CSV files and panels
// General format with up to 7 significant digits, no trailing zeros, "." as decimal point,
// exponent form ("1.234568E+07", "1E-05") below 1E-04 and from 1E+07 on; "0" for -0.

inline constexpr int kCsvNumberMaxChars = 16;
// Writes at most kCsvNumberMaxChars characters; returns the end.
char* writeCsvNumber(char* out, float value);
void appendCsvNumber(QByteArray& out, float value);
QByteArray formatCsvNumber(float value);

}  // namespace platform
