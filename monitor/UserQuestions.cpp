/*
 * Asks the user for a data count or for another unit's address through `platform::UserPrompt`,
 * hands the raw answer to the parsers of `UserAnswers`, and turns each parsed kind into either a
 * value or nullopt. Each function shows one input and then at most one message.
 */
#include "monitor/UserQuestions.h"

#include "monitor/core/UserAnswers.h"
#include "platform/UserPrompt.h"

namespace monitor {

using platform::PromptIcon;

void showGreeting(platform::UserPrompt& prompt) {
    prompt.message(QStringLiteral("Hello!"), QStringLiteral("Thank you for using me."),
                   PromptIcon::None);
}

std::optional<int> askDataCount(platform::UserPrompt& prompt, const QString& prefill,
                                EmptyAnswer empty) {
    const std::optional<QString> answer =
        prompt.input(QStringLiteral("表示するデータ数を入力してください。\r\n(最大値：10000)"),
                     QStringLiteral("表示するデータ数の入力"), prefill);
    // With Ignore, Cancel and an empty answer both end here without a message; with Refuse the
    // empty text goes on to the parser, and Cancel is parsed as an empty text.
    if ((!answer || answer->isEmpty()) && empty == EmptyAnswer::Ignore) return std::nullopt;
    const DataCountAnswer parsed = parseDataCountAnswer(answer.value_or(QString()));
    switch (parsed.kind) {
        case DataCountAnswer::Kind::Greeting:
            showGreeting(prompt);
            return std::nullopt;
        case DataCountAnswer::Kind::NotNumber:
            prompt.message(QStringLiteral("入力が正しくありません。半角数字で入力してください。"),
                           QStringLiteral("入力エラー"), PromptIcon::Critical);
            return std::nullopt;
        case DataCountAnswer::Kind::OutOfRange:
            prompt.message(
                QStringLiteral("入力が正しくありません。1～10000の範囲の整数で入力してください。"),
                QStringLiteral("入力エラー"), PromptIcon::Critical);
            return std::nullopt;
        // Refused without a message of its own.
        case DataCountAnswer::Kind::TooLarge:
            return std::nullopt;
        case DataCountAnswer::Kind::Count:
            break;
    }
    // Reached only for Kind::Count, the one kind that breaks out of the switch.
    return parsed.count;
}

std::optional<AddressFields> askSectionAddress(platform::UserPrompt& prompt) {
    const QString title = QStringLiteral("画面の切り替え");
    const std::optional<QString> answer =
        prompt.input(QStringLiteral("切り替える画面を、IPアドレスを入力して指定してください。"),
                     title, QStringLiteral("192.168.251.1"));
    // Cancel ends here silently; every other answer, an empty one included, goes to the parser.
    if (!answer) return std::nullopt;
    const SectionAnswer parsed = parseSectionAnswer(*answer);
    switch (parsed.kind) {
        case SectionAnswer::Kind::Nothing:
            return std::nullopt;
        case SectionAnswer::Kind::Greeting:
            showGreeting(prompt);
            return std::nullopt;
        case SectionAnswer::Kind::WrongParts:
            prompt.message(QStringLiteral("入力が不正です。"), QStringLiteral("入力エラー"),
                           PromptIcon::Critical);
            return std::nullopt;
        case SectionAnswer::Kind::NotDigits:
            prompt.message(QStringLiteral("IPアドレスを半角数字で入力してください。"),
                           QStringLiteral("入力エラー"), PromptIcon::Critical);
            return std::nullopt;
        case SectionAnswer::Kind::Address:
            break;
    }
    // The four parts are handed on as text, as the parser left them, with no range check here.
    return AddressFields{parsed.parts[0], parsed.parts[1], parsed.parts[2], parsed.parts[3]};
}

}  // namespace monitor
