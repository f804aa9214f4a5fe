#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/UserPrompt.h"

namespace testsupport {

// A UserPrompt that answers from a script. Any prompt it was not told to expect, in that
// order and with those texts, fails the running test.
class ScriptedPrompt final : public platform::UserPrompt {
  public:
    ~ScriptedPrompt() override;

    ScriptedPrompt& expectMessage(QString text, QString title, platform::PromptIcon icon,
                                  platform::PromptAnswer answer = platform::PromptAnswer::Ok,
                                  platform::PromptButtons buttons = platform::PromptButtons::Ok);
    // A message whose text begins with `start` (it ends in a reason the system words).
    ScriptedPrompt& expectMessageStartingWith(QString start, QString title,
                                              platform::PromptIcon icon);
    ScriptedPrompt& expectInput(QString text, QString title, std::optional<QString> answer);
    ScriptedPrompt& expectFolder(std::optional<QString> answer);
    ScriptedPrompt& expectOpenFile(std::optional<QString> answer);
    ScriptedPrompt& expectSaveFile(std::optional<QString> answer);
    ScriptedPrompt& expectLogin(std::optional<platform::LoginAnswer> answer);

    // Every expected prompt has been shown.
    bool done() const { return script_.empty(); }
    // What was asked, one line per prompt ("title|text" for messages).
    const QStringList& asked() const { return asked_; }
    // What the last save dialog proposed, where the last folder picker opened, and the user
    // prefilled by the last login prompt.
    const QString& lastProposedPath() const { return lastProposedPath_; }
    const QString& lastPickerStart() const { return lastPickerStart_; }
    const QString& lastLoginUser() const { return lastLoginUser_; }

    platform::PromptAnswer message(const QString& text, const QString& title,
                                   platform::PromptIcon icon,
                                   platform::PromptButtons buttons) override;
    std::optional<QString> input(const QString& text, const QString& title,
                                 const QString& initial) override;
    std::optional<QString> pickFolder(const QString& description, bool showNewFolderButton,
                                      const QString& startFolder) override;
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                    const QString& filter) override;
    std::optional<platform::LoginAnswer> login(const QString& title, const QString& text,
                                               const QString& user) override;

  private:
    enum class Kind { Message, Input, Folder, OpenFile, SaveFile, Login };
    struct Step {
        Kind kind = Kind::Message;
        QString text;
        bool textIsStart = false;  // the text shown need only begin with `text`
        QString title;
        platform::PromptIcon icon = platform::PromptIcon::None;
        platform::PromptButtons buttons = platform::PromptButtons::Ok;
        platform::PromptAnswer answer = platform::PromptAnswer::Ok;
        std::optional<QString> textAnswer;
        std::optional<platform::LoginAnswer> loginAnswer;
    };

    static Step makeStep(Kind kind, QString text = {}, QString title = {}) {
        Step step;
        step.kind = kind;
        step.text = std::move(text);
        step.title = std::move(title);
        return step;
    }

    // The next step if it is of this kind; fails the test otherwise.
    std::optional<Step> take(Kind kind, const QString& what);

    std::deque<Step> script_;
    QStringList asked_;
    QString lastProposedPath_;
    QString lastPickerStart_;
    QString lastLoginUser_;
};

}  // namespace testsupport
