/*
 * Builds the program's start window: a menu bar with a search entry and a help menu, and two tab
 * panels whose buttons open the analog, counter and CSV windows through the factories passed in.
 * An entry whose factory is empty is hidden, and each open method checks the factory again before
 * calling it. Before a monitor or search window is created, the start window stores itself as the
 * opener so the new window can find it. Prompts and browser launches go through adapters the
 * caller passes in, or through ones the window creates and owns when none are given. The
 * constructor also checks the settings file and reports a problem once the event loop runs.
 */
#include "shell/Form_Start.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/BrowserLauncher.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"
#include "shell/AboutBox.h"
#include "shell/Opener.h"
#include "shell/ProgramInfo.h"

namespace shell {
namespace {

// Buttons stretch sideways with their row but keep a fixed height, at least 180 by 56 pixels.
QPushButton* makeButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setMinimumSize(180, 56);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// A tab panel with one tab, as the window shows its two groups.
QTabWidget* makeTabPanel(const QString& name, const QString& caption, QWidget* page,
                         QWidget* parent) {
    auto* panel = new QTabWidget(parent);
    panel->setObjectName(name);
    panel->setAccessibleName(name);
    panel->addTab(page, caption);
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return panel;
}

// Gives the action an object name so it can be found by name; the menu owns the action that
// addAction creates.
QAction* addNamedAction(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

// Members are built in declaration order, owned adapters before the references, so prompt_ and
// launcher_ can bind to them. When a prompt or launcher is passed in, the owned one stays null and
// the passed one is used, so the passed one must outlive the window.
Form_Start::Form_Start(WindowFactories factories, platform::UserPrompt* prompt,
                       platform::BrowserLauncher* launcher, QWidget* parent)
    : QMainWindow(parent),
      factories_(std::move(factories)),
      ownPrompt_(prompt ? nullptr : std::make_unique<platform::QtUserPrompt>(this)),
      ownLauncher_(launcher ? nullptr : std::make_unique<platform::SystemBrowserLauncher>()),
      prompt_(prompt ? *prompt : *ownPrompt_),
      launcher_(launcher ? *launcher : *ownLauncher_) {
    setObjectName(QStringLiteral("Form_Start"));
    // Closing the window deletes it later; opener() already treats a shown-then-closed window as
    // gone while that delete is pending.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kProgramTitle.toString());

    buildMenus();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    // The IP-address panel sits above the CSV panel, and the stretch below keeps both at the top
    // when the window grows taller.
    layout->addWidget(buildIpAddressPanel());
    layout->addWidget(buildCsvPanel());
    layout->addStretch();
    setCentralWidget(central);
    setMinimumWidth(440);

    // A settings file that cannot keep the user's changes is named at once, once the window
    // shows, rather than found out when a change is lost.
    if (platform::Status s = platform::ProfileFile(settings::iniFilePath()).check(); !s.ok()) {
        // The zero-delay timer runs the message from the event loop, after the constructor has
        // returned, instead of before the window exists on screen. The error text is copied into
        // the lambda because s ends with the if statement.
        QTimer::singleShot(0, this, [this, text = s.error()] {
            prompt_.message(text + QStringLiteral("\n設定の変更は保存されません。"),
                            QStringLiteral("設定ファイル"), platform::PromptIcon::Exclamation,
                            platform::PromptButtons::Ok);
        });
    }
}

Form_Start::~Form_Start() = default;

void Form_Start::buildMenus() {
    // This is a plain action on the menu bar, not a menu. It is hidden rather than removed when no
    // search factory is registered, and openSearch checks the factory again.
    QAction* search = menuBar()->addAction(QStringLiteral("Korvex探索(&S)"));
    search->setObjectName(QStringLiteral("mnuSearchKvx"));
    search->setVisible(static_cast<bool>(factories_.search));
    connect(search, &QAction::triggered, this, &Form_Start::openSearch);

    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addNamedAction(help, QStringLiteral("mnuHelp_VersionInfo"),
                           QStringLiteral("バージョン情報(&A)")),
            &QAction::triggered, this, [this] { showAboutBox(this, prompt_, launcher_); });
    help->addSeparator();
    QMenu* homePage = help->addMenu(QStringLiteral("公式サイト(&H)"));
    homePage->setObjectName(QStringLiteral("mnuHelp_HomePage"));
    // Each entry gives an action name, its caption and the browser name that openHomePage passes
    // on.
    const struct {
        const char* name;
        QString caption;
        QString browser;
    } browsers[] = {
        {"mnuHelp_HomePage_Firefox", QStringLiteral("Firefoxで開く"), QStringLiteral("Firefox")},
        {"mnuHelp_HomePage_Chrome", QStringLiteral("Google Chromeで開く"),
         QStringLiteral("Chrome")},
        {"mnuHelp_HomePage_IE", QStringLiteral("Internet Explorerで開く"), QStringLiteral("IE")},
    };
    for (const auto& entry : browsers) {
        // The browser name is copied out so that each lambda keeps its own value after the loop
        // and the local table are gone.
        const QString browser = entry.browser;
        connect(addNamedAction(homePage, QString::fromLatin1(entry.name), entry.caption),
                &QAction::triggered, this, [this, browser] { openHomePage(browser); });
    }
}

QWidget* Form_Start::buildIpAddressPanel() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);

    auto* analog = makeButton(QStringLiteral("Command_ANALOG"), page);
    analog->setText(QStringLiteral("アナログKorvex"));
    // Hidden when no analog window is registered; openMonitor also ignores an empty factory.
    analog->setVisible(static_cast<bool>(factories_.analog));
    connect(analog, &QPushButton::clicked, this, [this] { openMonitor(factories_.analog); });
    row->addWidget(analog);

    auto* counter = makeButton(QStringLiteral("Command_CT"), page);
    counter->setText(QStringLiteral("カウンターKorvex"));
    counter->setVisible(static_cast<bool>(factories_.counter));
    connect(counter, &QPushButton::clicked, this, [this] { openMonitor(factories_.counter); });
    row->addWidget(counter);

    return makeTabPanel(QStringLiteral("SSTab_IPAddr"), QStringLiteral("IPアドレスでプロットする"),
                        page, this);
}

QWidget* Form_Start::buildCsvPanel() {
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(16, 16, 16, 16);

    auto* csv = makeButton(QStringLiteral("Command1"), page);
    csv->setText(QStringLiteral("CSVファイルでプロット"));
    connect(csv, &QPushButton::clicked, this, &Form_Start::openCsv);
    row->addWidget(csv);

    QTabWidget* panel = makeTabPanel(QStringLiteral("SSTab_CSV"),
                                     QStringLiteral("CSVファイルでプロットする"), page, this);
    // Its only entry: without a CSV window the whole panel is left out.
    panel->setVisible(static_cast<bool>(factories_.csv));
    return panel;
}

// The opener is stored before the factory runs, as WindowFactory requires for monitor windows. A
// factory that returns null shows nothing. Each click makes a new window, unlike openSearch.
void Form_Start::openMonitor(const WindowFactory& factory) {
    if (!factory) return;
    setOpener(this);
    if (QWidget* window = factory()) window->show();
}

// Leaves the opener unchanged, since WindowFactory promises an opener only to monitor and search
// windows.
void Form_Start::openCsv() {
    if (!factories_.csv) return;
    if (QWidget* window = factories_.csv()) window->show();
}

// Only one search window is kept at a time. While the earlier one is visible, it is raised and
// focused instead. searchWindow_ is a QPointer, so a deleted window reads as null; in that case,
// or when the window is hidden, a new one is made and replaces the pointer.
void Form_Start::openSearch() {
    if (searchWindow_ && searchWindow_->isVisible()) {
        searchWindow_->raise();
        searchWindow_->activateWindow();
        return;
    }
    if (!factories_.search) return;
    setOpener(this);
    searchWindow_ = factories_.search();
    if (searchWindow_) searchWindow_->show();
}

// settings::openBrowser receives the browser name chosen in the menu together with this window's
// launcher and prompt.
void Form_Start::openHomePage(const QString& browserName) {
    settings::openBrowser(QUrl(kMakerHomePage.toString()), browserName, launcher_, prompt_);
}

}  // namespace shell
