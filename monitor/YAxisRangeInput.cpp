/*
 * Turns stored and typed Y-axis range values into whole numbers: one function formats a stored
 * value for showing, the other checks a typed maximum and minimum pair and tells the first problem
 * through the prompt. Number parsing and rounding come from `platform::NumberText`.
 */
#include "monitor/YAxisRangeInput.h"

#include "monitor/DialogParts.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"

namespace monitor {

using platform::PromptIcon;

namespace {

// The bound on both values' magnitude, the same range the messages quote.
constexpr int kLimit = 200000000;

}  // namespace

QString storedWholeText(const QString& stored, const QString& missing) {
    if (dialogparts::isMissing(stored)) return missing;
    const std::optional<int> whole = platform::typedInt32Rounded(stored);
    return whole ? QString::number(*whole) : stored;
}

std::optional<TypedYRange> validateYRange(const QString& maximumText, const QString& minimumText,
                                          const QString& title, platform::UserPrompt& prompt) {
    const QString range = QStringLiteral("\r\n設定できる範囲は、-200000000～200000000です。");
    // One value as a 32-bit whole number; nullopt after its message (or silently when it does
    // not fit 32 bits).
    auto whole = [&](const QString& text) -> std::optional<int> {
        if (!platform::typedNumber(text)) {
            prompt.message(QStringLiteral("設定値は整数で入力してください。"), title,
                           PromptIcon::Critical);
            return std::nullopt;
        }
        // A number that does not fit 32 bits gives nullopt here with no message, and the caller
        // stops just the same.
        return platform::typedInt32Rounded(text);
    };
    const std::optional<int> maximum = whole(maximumText);
    if (!maximum) return std::nullopt;
    if (*maximum < -kLimit || *maximum > kLimit) {
        prompt.message(QStringLiteral("最大値の設定値が扱える範囲を超えています。") + range, title,
                       PromptIcon::Critical);
        return std::nullopt;
    }
    // The minimum is checked only once the maximum has passed, so at most one message is shown.
    const std::optional<int> minimum = whole(minimumText);
    if (!minimum) return std::nullopt;
    if (*minimum < -kLimit || *minimum > kLimit) {
        prompt.message(QStringLiteral("最小値の設定値が扱える範囲を超えています。") + range, title,
                       PromptIcon::Critical);
        return std::nullopt;
    }
    // Equal values are refused too: 5 over 5 fails, 6 over 5 passes.
    if (*minimum >= *maximum) {
        prompt.message(QStringLiteral("最小値の設定値が、最大値の設定値を超えています。\r\n"
                                      "(最大値) > (最小値)となるように設定してください。"),
                       title, PromptIcon::Critical);
        return std::nullopt;
    }
    return TypedYRange{*maximum, *minimum};
}

}  // namespace monitor
