/*
 * Drives the logging settings dialog of an analog window end to end, against a simulated unit
 * started at a rate of 20. The fixture starts the unit, opens the window and connects, and the
 * dialog is found by object name after its menu action fires. Each prompt is queued on `prompt`
 * before the click that raises it. The test then waits for files in the chosen data folder, stops
 * logging and checks the line count of every file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTest>

#include "settings/IniFileMdl.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

class LoggingRun : public ::testing::Test, public analogtest::AnalogWindowFixture {
  protected:
    // Fires the menu action, then looks up the dialog by object name. The result is null if no
    // widget of that name exists, and callers assert against that.
    QWidget* openLogging() {
        trigger("mnuSettingLogging");
        return window->findChild<QWidget*>("Form_SettingLogging");
    }
};

// Against the simulated unit: refusals, start (flag, label, stores), a full block, and the
// partial block written when logging stops.
TEST_F(LoggingRun, StartWritesBlocksAndStopWritesThePartialBlock) {
    // startUnit returns an empty string when the simulated unit came up; any other text fails the
    // test here.
    ASSERT_EQ(startUnit({"--rate", "20"}), "");
    openWindow();
    ASSERT_TRUE(connectToUnit());
    QWidget* d = openLogging();
    ASSERT_NE(d, nullptr);

    auto click = [&](const char* name) { d->findChild<QAbstractButton*>(name)->click(); };
    // The first click has no channel ticked, so starting is refused with an information prompt.
    prompt.expectMessage(
        "ロギングを開始するには、「データログを取得する」の項目にチェックを入れてください。",
        "ロギングを開始できません", PromptIcon::Information);
    click("Command_GoLogging");
    click("Check_Log_Ch1");
    prompt.expectMessage(
        "ロギングを開始するには、取得したいログのデータタイプを、最低ひとつはチェックする必要があり"
        "ます。",
        "ロギングを開始できません（入力1の設定がありません）", PromptIcon::Information);
    // Channel 1 is ticked but has no data type chosen, which gives the second refusal naming input
    // 1.
    click("Command_GoLogging");
    click("Check_Log_Ch1");
    click("Check_Log_Ch0");
    click("Check_LogDataType_Data_Ch0");
    // A block of 5 rows fills quickly, and the per-file row check at the end relies on this 5.
    d->findChild<QLineEdit*>("Text_LogDataSize_Ch0")->setText("5");
    const QString folder = d->findChild<QLineEdit*>("Text_LogOutputDir_Data_Ch0")->text();
    prompt.expectMessage("現在の設定を保存してロギングを開始しますか？", "ロギング開始",
                         PromptIcon::None, PromptAnswer::Cancel, PromptButtons::OkCancel);
    // Cancel at the confirm prompt leaves logging off.
    click("Command_GoLogging");
    EXPECT_FALSE(window->Flg_isLogging());
    prompt.expectMessage("現在の設定を保存してロギングを開始しますか？", "ロギング開始",
                         PromptIcon::None, PromptAnswer::Ok, PromptButtons::OkCancel);
    click("Command_GoLogging");
    EXPECT_TRUE(window->Flg_isLogging());
    EXPECT_TRUE(label("Label_LoggingNow")->isVisible());
    EXPECT_EQ(window->stores().Ch0.getCheck_Log(), 1);
    // Confirming saves the dialog before starting, so the size reaches the ini file under
    // `address`.
    EXPECT_EQ(settings::getIniValue("Text_LogDataSize_Ch(0)", address, settings::iniFilePath()),
              "5");

    QDir dir(folder);
    // Waits up to 10000 ms for the first block file to appear in the data folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dir.entryList(QDir::Files).isEmpty(); }, 10000));
    QTest::qWait(120);  // a few more samples: a partial block

    d = openLogging();
    ASSERT_NE(d, nullptr);
    prompt.expectMessage("ロギングを停止してよろしいですか？", "ロギング停止", PromptIcon::None,
                         PromptAnswer::Ok, PromptButtons::OkCancel);
    // The count is taken before stopping so the stop can be checked not to drop files.
    const int before = dir.entryList(QDir::Files).size();
    d->findChild<QAbstractButton*>("Command_GoLogging")->click();
    EXPECT_FALSE(window->Flg_isLogging());
    EXPECT_FALSE(label("Label_LoggingNow")->isVisible());
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), before);
    // Every file is a block of at most five rows under the six header lines.
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Subtracting one drops the empty piece after a trailing newline, so each file has 6
        // header lines plus 1 to 5 rows, which is 7 to 11 lines.
        EXPECT_LE(lines.size() - 1, 6 + 5) << name.toStdString();
        EXPECT_GE(lines.size() - 1, 6 + 1) << name.toStdString();
    }
    ASSERT_TRUE(disconnectFromUnit());
}

}  // namespace
