/*
 * Shows prompts as Qt dialogs, modal to an optional owner widget; a null owner gives parentless
 * dialogs.
 */
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/UserPrompt.h"

namespace platform {

// The program's prompts: Qt dialogs, modal to the owning window.
class QtUserPrompt final : public UserPrompt {
  public:
    explicit QtUserPrompt(QWidget* owner = nullptr) : owner_(owner) {}

    PromptAnswer message(const QString& text, const QString& title, PromptIcon icon,
                         PromptButtons buttons) override;
    std::optional<QString> input(const QString& text, const QString& title,
                                 const QString& initial) override;
    std::optional<QString> pickFolder(const QString& description, bool showNewFolderButton,
                                      const QString& startFolder) override;
    std::optional<QString> openFile(const QString& title, const QString& folder,
                                    const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& proposedPath,
                                    const QString& filter) override;
    std::optional<LoginAnswer> login(const QString& title, const QString& text,
                                     const QString& user) override;

  private:
    // A QPointer becomes null when the owner widget is destroyed, so later prompts open without a
    // parent instead of using a dangling pointer.
    QPointer<QWidget> owner_;
};

}  // namespace platform
