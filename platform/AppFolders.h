#pragma once

#include <QString>

namespace platform {

// The user's standard folders and the program's folder, without a trailing separator.
// The program sets them from the system at start; tests point them at a temporary folder.
struct AppFolders {
    QString desktop;
    QString documents;
    QString program;
    // The user's configuration folder ($XDG_CONFIG_HOME, usually ~/.config).
    QString config;
    // The user's data folder ($XDG_DATA_HOME, usually ~/.local/share).
    QString data;
    // Where a packaged install puts the program; settings are never created there.
    QString installedPrograms;

    static AppFolders fromSystem();
};

const AppFolders& appFolders();
void setAppFolders(AppFolders folders);

// Where "INI_FILE.ini" lives: beside the program when that folder already holds one or can be
// written (a copied program folder, as the Windows tool was used), else
// config/PlotKorvexData/INI_FILE.ini, whose folder is created here.
QString settingsFilePath(const AppFolders& folders);

}  // namespace platform
