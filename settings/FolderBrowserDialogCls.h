#pragma once

#include <QString>

namespace platform {
class UserPrompt;
}

namespace settings {

// The folder picker of the settings dialogs.
class FolderBrowserDialogCls {
  public:
    QString Description;
    QString SelectedPath;
    bool ShowNewFolderButton = true;

    // Opens at the desktop. True when a folder was chosen (SelectedPath is then the path as
    // picked); a cancel keeps SelectedPath as it was.
    bool ShowDialog(platform::UserPrompt& prompt);
};

}  // namespace settings
