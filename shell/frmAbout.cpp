/*
 * Builds the about dialog. A large bold title sits above a grid that pairs captions with the
 * version, the maker's site, the mail address, the support number and the settings file path;
 * below them are an OK button and a system-information button. The site and mail entries are flat
 * buttons styled as links: the site opens through settings::openBrowser, and the mail address
 * opens as a mailto URL through the launcher's default handler. Like the start window, the dialog
 * takes a prompt and launcher from the caller or makes and owns its own.
 */
#include "shell/frmAbout.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/BrowserLauncher.h"
#include "platform/UserPrompt.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"
#include "shell/ProgramInfo.h"

namespace shell {
namespace {

// Plain text format, so captions and paths are shown literally and are never read as rich text.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A link-like button: the maker's addresses are clickable but read as text.
QPushButton* makeLinkButton(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: palette(link); text-align: left; "
                       "text-decoration: underline; padding: 2px 0px; }"));
    return button;
}

}  // namespace

// Members are built in declaration order, owned adapters first, so prompt_ and launcher_ can bind
// to them. A passed prompt or launcher is used instead of an owned one and must outlive the
// dialog.
frmAbout::frmAbout(platform::UserPrompt* prompt, platform::BrowserLauncher* launcher,
                   QWidget* parent)
    : QDialog(parent),
      ownPrompt_(prompt ? nullptr : std::make_unique<platform::QtUserPrompt>(this)),
      ownLauncher_(launcher ? nullptr : std::make_unique<platform::SystemBrowserLauncher>()),
      prompt_(prompt ? *prompt : *ownPrompt_),
      launcher_(launcher ? *launcher : *ownLauncher_) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 "));
    setModal(true);

    auto* title = makeLabel(QStringLiteral("lblTitle"), kProgramTitle.toString(), this);
    QFont titleFont = title->font();
    // The title is 1.5 times the default point size; a 9-point font becomes 13.5.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->addWidget(makeLabel(QStringLiteral("Label6"), QStringLiteral("バージョン ："), this), 0,
                    0, Qt::AlignRight);
    auto* version = makeLabel(QStringLiteral("lblVersion"), programVersionText(), this);
    version->setAccessibleDescription(QStringLiteral("lblVersion"));
    grid->addWidget(version, 0, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label2"), QStringLiteral("公式サイト ："), this), 1,
                    0, Qt::AlignRight);
    auto* homePage = makeLinkButton(QStringLiteral("Command2"), kMakerDomain.toString(), this);
    grid->addWidget(homePage, 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("Label3"), QStringLiteral("お問い合わせ ："), this), 2,
                    0, Qt::AlignRight);
    auto* mail = makeLinkButton(QStringLiteral("Command1"), kMakerMail.toString(), this);
    grid->addWidget(mail, 2, 1);
    grid->addWidget(
        makeLabel(QStringLiteral("Label4"), QStringLiteral("サポートダイヤル ："), this), 3, 0,
        Qt::AlignRight);
    grid->addWidget(makeLabel(QStringLiteral("Label5"), kMakerSupportPhone.toString(), this), 3, 1);
    // Beside the program or in the user's configuration folder: users look here to find it.
    grid->addWidget(makeLabel(QStringLiteral("Label7"), QStringLiteral("設定ファイル ："), this), 4,
                    0, Qt::AlignRight | Qt::AlignTop);
    // Shows the path that settings::iniFilePath returns, selectable with the mouse so it can be
    // copied.
    auto* iniFile = makeLabel(QStringLiteral("lblIniFile"), settings::iniFilePath(), this);
    iniFile->setAccessibleDescription(QStringLiteral("lblIniFile"));
    iniFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    iniFile->setWordWrap(true);
    // Caps the label near 60 average characters, so a long path wraps instead of widening the
    // dialog; with an 8-pixel average character that is 480 pixels.
    iniFile->setMaximumWidth(iniFile->fontMetrics().averageCharWidth() * 60);
    grid->addWidget(iniFile, 4, 1);
    // Only the value column stretches, so the captions keep their width.
    grid->setColumnStretch(1, 1);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is what Enter triggers.
    ok->setDefault(true);
    auto* sysInfo =
        buttons->addButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), QDialogButtonBox::ActionRole);
    sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addWidget(line);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so the user cannot resize it and it
    // follows its content.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Only accepted closes the dialog. The system-information button has ActionRole, which emits
    // neither accepted nor rejected, so pressing it leaves the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(homePage, &QPushButton::clicked, this, &frmAbout::openHomePage);
    connect(mail, &QPushButton::clicked, this, &frmAbout::openMail);
    connect(sysInfo, &QPushButton::clicked, this, &frmAbout::showSystemInformation);
}

frmAbout::~frmAbout() = default;

void frmAbout::openHomePage() {
    // Always asks for the browser named "IE", the same name the start window's third home-page
    // entry passes.
    settings::openBrowser(QUrl(kMakerHomePage.toString()), QStringLiteral("IE"), launcher_,
                          prompt_);
}

void frmAbout::openMail() {
    launcher_.openDefault(QUrl(QStringLiteral("mailto:") + kMakerMail.toString()));
}

void frmAbout::showSystemInformation() {
    // Linux has no system information program to start.
    prompt_.message(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"), kProgramTitle.toString(),
                    platform::PromptIcon::None);
}

}  // namespace shell
