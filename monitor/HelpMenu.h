#pragma once

#include <QString>
#include <array>
#include <functional>

class QAction;
class QMenuBar;
class QWidget;

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace monitor {

// The browser names `openBrowser` takes, in the order of the menu items.
inline const std::array<QString, 3> kBrowserNames = {
    QStringLiteral("Firefox"), QStringLiteral("Chrome"), QStringLiteral("IE")};

// "ヘルプ(&H)" of a monitor window: the about box, the unit's own web page and the maker's
// home page, each in Firefox, Chrome or Internet Explorer.
struct HelpMenu {
    QAction* mnuHelp_VersionInfo = nullptr;
    // Firefox, Chrome, IE
    std::array<QAction*, 3> mnuHelp_GoToKvx{};
    std::array<QAction*, 3> mnuHelp_HomePage{};

    void build(QMenuBar& bar);
    // `unitAddress` gives the address of the unit in use, `launcher` the launcher to use now.
    void connectTo(QWidget& window, std::function<QString()> unitAddress,
                   std::function<platform::BrowserLauncher&()> launcher,
                   platform::UserPrompt& prompt);
};

}  // namespace monitor
