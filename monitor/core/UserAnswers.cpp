/*
 * Turns what the user typed into a tagged answer whose Kind picks the caller's reaction. Both
 * parsers test for the greeting first. A data count must be a number that rounds to a whole
 * 1..10000. A section must be four dot-separated parts of plain digits.
 */
#include "monitor/core/UserAnswers.h"

#include <cmath>
#include <limits>

#include "platform/NumberText.h"

namespace monitor {

DataCountAnswer parseDataCountAnswer(const QString& answer) {
    using Kind = DataCountAnswer::Kind;
    if (isGreeting(answer)) return {Kind::Greeting, 0};
    const std::optional<double> number = platform::typedNumber(answer);
    if (!number) return {Kind::NotNumber, 0};
    // Under the default rounding mode halves go to even: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(*number);
    // Checked on the double before the cast, since casting an out-of-range double to int is
    // undefined; 3e9 gives TooLarge.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) {
        return {Kind::TooLarge, 0};
    }
    const int count = static_cast<int>(rounded);
    // The count is kept for out-of-range answers such as 0 or 10001.
    if (count < 1 || count > 10000) return {Kind::OutOfRange, count};
    return {Kind::Count, count};
}

SectionAnswer parseSectionAnswer(const QString& answer) {
    using Kind = SectionAnswer::Kind;
    // Tested before split, because splitting "" yields one empty part and would report WrongParts.
    if (answer.isEmpty()) return {Kind::Nothing, {}};
    if (isGreeting(answer)) return {Kind::Greeting, {}};
    const QStringList parts = answer.split(u'.');
    if (parts.size() != 4) return {Kind::WrongParts, {}};
    // The parts name a section and become the address typed for the next connect: only
    // plain digits are taken, as the message asks.
    for (const QString& part : parts) {
        // "1..2.3" has four parts but an empty one, so it is NotDigits rather than WrongParts.
        if (part.isEmpty()) return {Kind::NotDigits, {}};
        for (const QChar c : part) {
            // Only ASCII '0'..'9' pass, so full-width digits give NotDigits.
            if (c < u'0' || c > u'9') return {Kind::NotDigits, {}};
        }
    }
    return {Kind::Address, parts};
}

}  // namespace monitor
