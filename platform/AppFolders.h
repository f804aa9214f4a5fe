#pragma once

#include <QString>

namespace platform {

// The user's standard folders and the program's folder, without a trailing separator.
// The program sets them from the system at start; tests point them at a temporary folder.
struct AppFolders {
    QString desktop;
    QString documents;
    QString program;

    static AppFolders fromSystem();
};

const AppFolders& appFolders();
void setAppFolders(AppFolders folders);

}  // namespace platform
