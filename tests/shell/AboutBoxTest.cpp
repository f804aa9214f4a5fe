/*
 * Tests the about box, frmAbout, built with a scripted prompt and a recording launcher. It checks
 * the captions, the version, the settings-file path shown, the message from the system-information
 * button, the contact buttons passing addresses to the launcher, and OK closing the box. Controls
 * are found by object name, so a renamed control shows up as a marker text in the failure.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "platform/AppFolders.h"
#include "shell/ProgramInfo.h"
#include "shell/frmAbout.h"
#include "tests/shell/RecordingLauncher.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using shelltest::RecordingLauncher;
using testsupport::ScriptedPrompt;

// Looks for a label and then a button of that name. If neither exists it returns a text naming the
// control, so a missing control fails the comparison readably instead of crashing.
QString textOf(const QWidget& box, const QString& name) {
    if (auto* label = box.findChild<QLabel*>(name)) return label->text();
    if (auto* button = box.findChild<QAbstractButton*>(name)) return button->text();
    return QStringLiteral("<no control %1>").arg(name);
}

void click(const QWidget& box, const char* name) {
    auto* button = box.findChild<QAbstractButton*>(QString::fromLatin1(name));
    // A fatal assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

TEST(AboutBox, ShowsTheVersionOfThisBuild) {
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    const shell::frmAbout box(&prompt, &launcher);
    // The version label must read exactly the EXPECTED_VERSION macro's text.
    EXPECT_EQ(textOf(box, QStringLiteral("lblVersion")), QStringLiteral(EXPECTED_VERSION));
}

TEST(AboutBox, Captions) {
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    const shell::frmAbout box(&prompt, &launcher);
    // The title uses half-width katakana and ends in a space, and the comparison is exact.
    EXPECT_EQ(box.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 "));
    EXPECT_TRUE(box.isModal());
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"lblTitle", QStringLiteral("Korvexデータグラフ化ツール")},
        {"Label6", QStringLiteral("バージョン ：")},
        {"Label2", QStringLiteral("公式サイト ：")},
        {"Command2", shell::kMakerDomain.toString()},
        {"Label3", QStringLiteral("お問い合わせ ：")},
        {"Command1", shell::kMakerMail.toString()},
        {"Label4", QStringLiteral("サポートダイヤル ：")},
        {"Label5", shell::kMakerSupportPhone.toString()},
        {"Label7", QStringLiteral("設定ファイル ：")},
        {"cmdOK", QStringLiteral("OK")},
        {"cmdSysInfo", QStringLiteral("ｼｽﾃﾑ情報(&S)...")},
    };
    // Command2 shows kMakerDomain, while clicking it opens kMakerHomePage, as a later test checks.
    for (const auto& c : cases) {
        EXPECT_EQ(textOf(box, QString::fromLatin1(c.name)), c.text) << c.name;
    }
}

// The box names the settings file in use, beside the program or in the configuration folder.
TEST(AboutBox, ShowsWhichSettingsFileIsUsed) {
    for (const bool installed : {false, true}) {
        testsupport::TempFolders folders;
        platform::AppFolders changed = platform::appFolders();
        // For the installed case, installedPrograms points at the program folder, so the file
        // moves to the config folder. Otherwise folders.iniFile() is shown.
        if (installed) changed.installedPrograms = folders.program();
        platform::setAppFolders(changed);
        ScriptedPrompt prompt;
        RecordingLauncher launcher;
        const shell::frmAbout box(&prompt, &launcher);
        const QString expected =
            installed ? folders.config() + "/PlotKorvexData/INI_FILE.ini" : folders.iniFile();
        EXPECT_EQ(textOf(box, QStringLiteral("lblIniFile")), expected) << installed;
    }
}

TEST(AboutBox, SystemInformationIsNotAvailableHere) {
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    shell::frmAbout box(&prompt, &launcher);
    prompt.expectMessage(QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"),
                         QStringLiteral("Korvexデータグラフ化ツール"), platform::PromptIcon::None);
    click(box, "cmdSysInfo");
    EXPECT_TRUE(prompt.done());
    // The system-information button only shows a message and starts nothing.
    EXPECT_TRUE(launcher.launches.isEmpty());
}

TEST(AboutBox, ContactButtonsHandTheAddressesToTheDesktop) {
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    shell::frmAbout box(&prompt, &launcher);
    click(box, "Command2");
    click(box, "Command1");
    // The home-page button uses the default handler, and the mail button sends a mailto: link to
    // it.
    EXPECT_EQ(launcher.launches,
              QStringList({QStringLiteral("default ") + shell::kMakerHomePage.toString(),
                           QStringLiteral("default mailto:") + shell::kMakerMail.toString()}));
}

TEST(AboutBox, HomePageThatCannotBeOpenedIsReported) {
    ScriptedPrompt prompt;
    // Constructed with false, the launcher fails every start. The failure is reported with the
    // same message openBrowser uses for IE.
    RecordingLauncher launcher(false);
    shell::frmAbout box(&prompt, &launcher);
    prompt.expectMessage(QStringLiteral("Internet Explorer が開けません。"),
                         QStringLiteral("実行エラー"), platform::PromptIcon::Critical);
    click(box, "Command2");
    EXPECT_TRUE(prompt.done());
}

TEST(AboutBox, OkClosesTheBox) {
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    shell::frmAbout box(&prompt, &launcher);
    box.show();
    click(box, "cmdOK");
    EXPECT_FALSE(box.isVisible());
    // OK both hides the box and accepts it.
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
