/*
 * Answers UserPrompt requests without a person. message() picks a fixed answer from the button set
 * and logs the title and text under the unit's name. login() hands over the root password fixed at
 * construction. Every input, folder or file request returns nullopt. The icon and the other
 * arguments are ignored.
 */
#include "collector/CollectorPrompt.h"

#include "collector/EventLog.h"

namespace collector {

CollectorPrompt::CollectorPrompt(QString who, std::optional<QString> rootPassword)
    : who_(std::move(who)), rootPassword_(std::move(rootPassword)) {}

platform::PromptAnswer CollectorPrompt::message(const QString& text, const QString& title,
                                                platform::PromptIcon /*icon*/,
                                                platform::PromptButtons buttons) {
    using platform::PromptAnswer;
    using platform::PromptButtons;
    // Ok also stands for any button value the switch does not list.
    PromptAnswer answer = PromptAnswer::Ok;
    switch (buttons) {
        case PromptButtons::Ok:
        case PromptButtons::OkCancel:
            answer = PromptAnswer::Ok;
            break;
        // Both yes/no sets yield Yes, never No or Cancel.
        case PromptButtons::YesNo:
        case PromptButtons::YesNoCancel:
            answer = PromptAnswer::Yes;
            break;
        // A retry question gets Cancel, so no retry is ever requested.
        case PromptButtons::RetryCancel:
            answer = PromptAnswer::Cancel;
            break;
    }
    // Every message call is logged, whatever the buttons, with the answer already chosen.
    logEvent(who_, title + QStringLiteral(": ") + text);
    return answer;
}

std::optional<QString> CollectorPrompt::input(const QString& /*text*/, const QString& /*title*/,
                                              const QString& /*initial*/) {
    return std::nullopt;
}

std::optional<QString> CollectorPrompt::pickFolder(const QString& /*description*/,
                                                   bool /*showNewFolderButton*/,
                                                   const QString& /*startFolder*/) {
    return std::nullopt;
}

std::optional<QString> CollectorPrompt::openFile(const QString& /*title*/,
                                                 const QString& /*folder*/,
                                                 const QString& /*filter*/) {
    return std::nullopt;
}

std::optional<QString> CollectorPrompt::saveFile(const QString& /*title*/,
                                                 const QString& /*proposedPath*/,
                                                 const QString& /*filter*/) {
    return std::nullopt;
}

std::optional<platform::LoginAnswer> CollectorPrompt::login(const QString& /*title*/,
                                                            const QString& /*text*/,
                                                            const QString& /*user*/) {
    // Without a password, the login gets nullopt and the reason is logged; the password itself
    // never reaches the log.
    if (!rootPassword_) {
        logEvent(who_, QStringLiteral("ユニットがログインを求めましたが、資格情報ファイルに "
                                      "root のパスワードがありません"));
        return std::nullopt;
    }
    // The user name is always root, whatever user the caller suggested.
    return platform::LoginAnswer{QStringLiteral("root"), *rootPassword_};
}

}  // namespace collector
