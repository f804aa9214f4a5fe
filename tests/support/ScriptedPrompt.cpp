/*
 * A scripted user prompt for tests. expect* calls queue steps in order, each with a dialog kind
 * and the answer to give. Each dialog method takes the front step through take(), checks its text,
 * title, icon and buttons, and returns its answer. A dialog of the wrong kind, or one shown after
 * the script is empty, is reported as a failure and answered as cancelled. The last proposed save
 * path, picker start folder and login user are kept for tests to check.
 */
#include "tests/support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace testsupport {

using platform::PromptAnswer;

ScriptedPrompt::~ScriptedPrompt() {
    // Each step left at destruction is an expected prompt that the code never showed.
    for (const Step& step : script_) {
        ADD_FAILURE() << "expected prompt never shown: " << step.title.toStdString() << " | "
                      << step.text.toStdString();
    }
}

ScriptedPrompt& ScriptedPrompt::expectMessage(QString text, QString title,
                                              platform::PromptIcon icon, PromptAnswer answer,
                                              platform::PromptButtons buttons) {
    Step step = makeStep(Kind::Message, std::move(text), std::move(title));
    step.icon = icon;
    step.buttons = buttons;
    step.answer = answer;
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectMessageStartingWith(QString start, QString title,
                                                          platform::PromptIcon icon) {
    // Queues a normal message step, then marks its text as only the start that the shown message
    // must begin with.
    expectMessage(std::move(start), std::move(title), icon);
    script_.back().textIsStart = true;
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectInput(QString text, QString title,
                                            std::optional<QString> answer) {
    Step step = makeStep(Kind::Input, std::move(text), std::move(title));
    step.textAnswer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectFolder(std::optional<QString> answer) {
    Step step = makeStep(Kind::Folder);
    step.textAnswer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectOpenFile(std::optional<QString> answer) {
    Step step = makeStep(Kind::OpenFile);
    step.textAnswer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectSaveFile(std::optional<QString> answer) {
    Step step = makeStep(Kind::SaveFile);
    step.textAnswer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectLogin(std::optional<platform::LoginAnswer> answer) {
    Step step = makeStep(Kind::Login);
    step.loginAnswer = std::move(answer);
    script_.push_back(std::move(step));
    return *this;
}

std::optional<ScriptedPrompt::Step> ScriptedPrompt::take(Kind kind, const QString& what) {
    // Each prompt is recorded in asked_, matched or not, as a kind prefix or title joined to its
    // text.
    asked_.append(what);
    // Only the front step can match, so steps must come in the scripted order. A mismatch leaves
    // the script unchanged, and that step is reported again at destruction.
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unexpected prompt: " << what.toStdString();
        return std::nullopt;
    }
    Step step = std::move(script_.front());
    script_.pop_front();
    return step;
}

PromptAnswer ScriptedPrompt::message(const QString& text, const QString& title,
                                     platform::PromptIcon icon, platform::PromptButtons buttons) {
    const auto step = take(Kind::Message, title + u'|' + text);
    // An unexpected message is answered with Cancel.
    if (!step) return PromptAnswer::Cancel;
    if (step->textIsStart) {
        // The shown text only needs to begin with the scripted text, for messages whose end the
        // system words.
        EXPECT_TRUE(text.startsWith(step->text)) << text.toStdString() << "\ndoes not begin with\n"
                                                 << step->text.toStdString();
    } else {
        EXPECT_EQ(step->text.toStdString(), text.toStdString());
    }
    EXPECT_EQ(step->title.toStdString(), title.toStdString());
    // Enums are compared as ints so that gtest can print them on failure.
    EXPECT_EQ(static_cast<int>(step->icon), static_cast<int>(icon)) << text.toStdString();
    EXPECT_EQ(static_cast<int>(step->buttons), static_cast<int>(buttons)) << text.toStdString();
    return step->answer;
}

std::optional<QString> ScriptedPrompt::input(const QString& text, const QString& title,
                                             const QString& /*initial*/) {
    const auto step = take(Kind::Input, title + u'|' + text);
    if (!step) return std::nullopt;
    EXPECT_EQ(step->text.toStdString(), text.toStdString());
    EXPECT_EQ(step->title.toStdString(), title.toStdString());
    return step->textAnswer;
}

std::optional<QString> ScriptedPrompt::pickFolder(const QString& description,
                                                  bool /*showNewFolderButton*/,
                                                  const QString& startFolder) {
    // Stored before take(), so the start folder is recorded even for an unexpected picker.
    lastPickerStart_ = startFolder;
    const auto step = take(Kind::Folder, QStringLiteral("folder|") + description);
    return step ? step->textAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompt::openFile(const QString& title, const QString& /*folder*/,
                                                const QString& /*filter*/) {
    const auto step = take(Kind::OpenFile, QStringLiteral("open|") + title);
    return step ? step->textAnswer : std::nullopt;
}

std::optional<QString> ScriptedPrompt::saveFile(const QString& title, const QString& proposedPath,
                                                const QString& /*filter*/) {
    // Stored before take(), so tests can check the proposed path even when the dialog was not
    // scripted.
    lastProposedPath_ = proposedPath;
    const auto step = take(Kind::SaveFile, QStringLiteral("save|") + title);
    return step ? step->textAnswer : std::nullopt;
}

std::optional<platform::LoginAnswer> ScriptedPrompt::login(const QString& title,
                                                           const QString& /*text*/,
                                                           const QString& user) {
    lastLoginUser_ = user;
    const auto step = take(Kind::Login, QStringLiteral("login|") + title);
    return step ? step->loginAnswer : std::nullopt;
}

}  // namespace testsupport
