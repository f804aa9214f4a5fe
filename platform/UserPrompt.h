#pragma once

#include <QString>
#include <optional>

namespace platform {

enum class PromptIcon { None, Critical, Exclamation, Question, Information };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct LoginAnswer {
    QString user;
    QString password;
};

// Every modal question the program asks goes through here: Qt dialogs in the program,
// a scripted fake in tests. Texts are passed exactly as the user must see them.
class UserPrompt {
  public:
    virtual ~UserPrompt() = default;

    virtual PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                                 PromptButtons buttons = PromptButtons::Ok) = 0;

    // nullopt when cancelled.
    virtual std::optional<QString> input(const QString& text, const QString& title,
                                         const QString& initial) = 0;
    // The picker opens at startFolder.
    virtual std::optional<QString> pickFolder(const QString& description, bool showNewFolderButton,
                                              const QString& startFolder) = 0;
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                            const QString& filter) = 0;
    // User and masked password; the user box starts with `user`.
    virtual std::optional<LoginAnswer> login(const QString& title, const QString& text,
                                             const QString& user) = 0;
};

}  // namespace platform
