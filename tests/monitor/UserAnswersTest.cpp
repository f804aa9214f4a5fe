/*
 * Checks two parsers of user answers. parseSectionAnswer sorts typed text into kinds: nothing,
 * greeting, wrong number of parts, non-digit parts, or address. askDataCount asks through a
 * scripted prompt for a count from 1 to 10000 and shows the matching error message. Each
 * data-count case scripts the input and, when one is expected, the message that must follow;
 * prompt.done() proves nothing else was asked.
 */
#include "monitor/core/UserAnswers.h"

#include <gtest/gtest.h>

#include "monitor/UserQuestions.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using platform::PromptIcon;

TEST(UserAnswers, SectionAnswers) {
    using Kind = monitor::SectionAnswer::Kind;
    struct Case {
        const char* answer;
        Kind kind;
    };
    // A greeting is matched only in all upper or all lower case. An address needs four
    // dot-separated parts. An empty, signed or full-width part is NotDigits, while leading zeros
    // still count as an address.
    const Case cases[] = {
        {"", Kind::Nothing},           {"KFJ", Kind::Greeting},
        {"kfj", Kind::Greeting},       {"Kfj", Kind::WrongParts},
        {"1.2.3", Kind::WrongParts},   {"1.2.3.4.5", Kind::WrongParts},
        {"1.2.a.4", Kind::NotDigits},  {"1.2..4", Kind::NotDigits},
        {"1.2.-3.4", Kind::NotDigits}, {"１.2.3.4", Kind::NotDigits},
        {"127.0.0.2", Kind::Address},  {"010.0.0.2", Kind::Address},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(monitor::parseSectionAnswer(QString::fromUtf8(c.answer)).kind, c.kind)
            << c.answer;
    }
    // The parts are kept as typed, so the leading zero is not stripped.
    EXPECT_EQ(monitor::parseSectionAnswer("010.0.0.2").parts,
              (QStringList{"010", "0", "0", "2"}));  // kept as typed
}

TEST(UserQuestions, DataCountAnswers) {
    const QString text = "表示するデータ数を入力してください。\r\n(最大値：10000)";
    const QString title = "表示するデータ数の入力";
    const QString digits = "入力が正しくありません。半角数字で入力してください。";
    const QString range = "入力が正しくありません。1～10000の範囲の整数で入力してください。";
    using monitor::EmptyAnswer;
    struct Case {
        // nullopt stands for Cancel.
        std::optional<QString> answer;
        // Ignore gives no number and shows nothing for an empty answer or Cancel; Refuse shows the
        // digits error instead.
        EmptyAnswer empty;
        std::optional<int> count;
        QString message;  // empty: none
        QString messageTitle;
    };
    // Surrounding spaces are dropped, so " 10000 " gives 10000 and the upper bound is included; 0
    // and 10001 get the range message.
    const Case cases[] = {
        {"250", EmptyAnswer::Ignore, 250, {}, {}},
        {" 10000 ", EmptyAnswer::Refuse, 10000, {}, {}},
        {"", EmptyAnswer::Ignore, std::nullopt, {}, {}},
        {std::nullopt, EmptyAnswer::Ignore, std::nullopt, {}, {}},
        // The counter window answers an empty text and Cancel as no number.
        {"", EmptyAnswer::Refuse, std::nullopt, digits, "入力エラー"},
        {std::nullopt, EmptyAnswer::Refuse, std::nullopt, digits, "入力エラー"},
        {"abc", EmptyAnswer::Ignore, std::nullopt, digits, "入力エラー"},
        {"0", EmptyAnswer::Ignore, std::nullopt, range, "入力エラー"},
        {"10001", EmptyAnswer::Refuse, std::nullopt, range, "入力エラー"},
        {"kfj", EmptyAnswer::Refuse, std::nullopt, "Hello!", "Thank you for using me."},
    };
    for (const Case& c : cases) {
        testsupport::ScriptedPrompt prompt;
        prompt.expectInput(text, title, c.answer);
        if (!c.message.isEmpty()) {
            const PromptIcon icon =
                c.message == u"Hello!" ? PromptIcon::None : PromptIcon::Critical;
            prompt.expectMessage(c.message, c.messageTitle, icon);
        }
        EXPECT_EQ(monitor::askDataCount(prompt, "100", c.empty), c.count)
            << c.answer.value_or("(cancel)").toStdString();
        EXPECT_TRUE(prompt.done()) << c.answer.value_or("(cancel)").toStdString();
    }
}

}  // namespace
