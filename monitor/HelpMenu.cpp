/*
 * Builds the help menu of a monitor window and wires its actions. build creates the about item and
 * two submenus with one item per browser, and stores the actions in the struct's fields. connectTo
 * must run after build, because it connects those stored pointers. The unit address and the
 * launcher are fetched through callbacks at each click, so a later change of unit or launcher is
 * picked up.
 */
#include "monitor/HelpMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

#include "monitor/MenuItems.h"
#include "settings/CommonMdl.h"
#include "shell/AboutBox.h"
#include "shell/ProgramInfo.h"

namespace monitor {

namespace {

// Index b of the captions, the suffixes and kBrowserNames means the same browser, so the three
// arrays must stay in one order.
const std::array<QString, 3> kBrowserCaptions = {QStringLiteral("Firefoxで開く"),
                                                 QStringLiteral("Google Chromeで開く"),
                                                 QStringLiteral("Internet Explorerで開く")};
const std::array<QString, 3> kBrowserSuffixes = {QStringLiteral("_Firefox"),
                                                 QStringLiteral("_Chrome"), QStringLiteral("_IE")};

}  // namespace

void HelpMenu::build(QMenuBar& bar) {
    QMenu* help = addMenu(bar, "mnuHelp", QStringLiteral("ヘルプ(&H)"));
    mnuHelp_VersionInfo =
        addItem(help, QStringLiteral("mnuHelp_VersionInfo"), QStringLiteral("バージョン情報(&A)"));
    help->addSeparator();
    QMenu* goToKvx = addMenu(*help, "mnuHelp_GoToKvx", QStringLiteral("Korvex設定画面(&R)"));
    QMenu* homePage = addMenu(*help, "mnuHelp_HomePage", QStringLiteral("公式サイト(&H)"));
    for (int b = 0; b < 3; ++b) {
        mnuHelp_GoToKvx[b] = addItem(
            goToKvx, QStringLiteral("mnuHelp_GoToKvx") + kBrowserSuffixes[b], kBrowserCaptions[b]);
        mnuHelp_HomePage[b] =
            addItem(homePage, QStringLiteral("mnuHelp_HomePage") + kBrowserSuffixes[b],
                    kBrowserCaptions[b]);
    }
}

void HelpMenu::connectTo(QWidget& window, std::function<QString()> unitAddress,
                         std::function<platform::BrowserLauncher&()> launcher,
                         platform::UserPrompt& prompt) {
    // The window is the context object, so these connections end when the window is destroyed; the
    // prompt is captured by reference and must outlive them.
    QObject::connect(
        mnuHelp_VersionInfo, &QAction::triggered, &window,
        [&window, launcher, &prompt] { shell::showAboutBox(&window, prompt, launcher()); });
    for (int b = 0; b < 3; ++b) {
        QObject::connect(mnuHelp_GoToKvx[b], &QAction::triggered, &window,
                         [b, unitAddress, launcher, &prompt] {
                             // The unit's page is opened over plain http at whatever address the
                             // callback returns at click time.
                             settings::openBrowser(QUrl(QStringLiteral("http://") + unitAddress()),
                                                   kBrowserNames[b], launcher(), prompt);
                         });
        QObject::connect(mnuHelp_HomePage[b], &QAction::triggered, &window, [b, launcher, &prompt] {
            settings::openBrowser(QUrl(shell::kMakerHomePage.toString()), kBrowserNames[b],
                                  launcher(), prompt);
        });
    }
}

}  // namespace monitor
