#pragma once

#include <QString>
#include <optional>

#include "platform/UserPrompt.h"

namespace collector {

// Nobody sits at a collector: a question is written to the log and answered as a user who
// follows the unit would (the unit's new schedule is taken), a login gets the root password
// of the credentials file, and nothing is picked or typed.
class CollectorPrompt : public platform::UserPrompt {
  public:
    CollectorPrompt(QString who, std::optional<QString> rootPassword);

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
    QString who_;
    std::optional<QString> rootPassword_;
};

}  // namespace collector
