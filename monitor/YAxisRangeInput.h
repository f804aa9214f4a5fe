#pragma once

#include <QString>
#include <optional>

namespace platform {
class UserPrompt;
}

namespace monitor {

// The fixed value range typed into a Y-range dialog, as whole numbers.
struct TypedYRange {
    int maximum = 0;
    int minimum = 0;
};

// A stored range value as the whole number it converts to (halves to even), or `missing`
// when the key is missing; a text that is no number is shown as it stands.
QString storedWholeText(const QString& stored, const QString& missing);

// Checks a typed pair in the dialogs' order (maximum range, minimum range, order; a text that
// is no number when it is met), each refusal a critical message titled `title`. A number that
// does not fit 32 bits is refused without a message. nullopt when refused.
std::optional<TypedYRange> validateYRange(const QString& maximumText, const QString& minimumText,
                                          const QString& title, platform::UserPrompt& prompt);

}  // namespace monitor
