/*
 * Runs the folder picker from the desktop folder and keeps the chosen path in SelectedPath.
 */
#include "settings/FolderBrowserDialogCls.h"

#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"

namespace settings {

bool FolderBrowserDialogCls::ShowDialog(platform::UserPrompt& prompt) {
    const std::optional<QString> chosen =
        prompt.pickFolder(Description, ShowNewFolderButton, getDesktopFolder());
    if (!chosen) return false;
    SelectedPath = *chosen;
    return true;
}

}  // namespace settings
