/*
 * Tests the shared settings helpers: number reading, minute arithmetic between clock times, the
 * logging-lock answers the dialogs act on, the refusal message, browser launching, the folder
 * picker and the standard folder lookups. Messages and browser starts go through a ScriptedPrompt
 * and a fake launcher, so each case states the exact text, caption and icon it expects and then
 * checks done() on the prompt. TempFolders provides the desktop and documents folders that the
 * picker and folder lookups are compared against.
 */
#include "settings/CommonMdl.h"

#include <gtest/gtest.h>

#include "platform/BrowserLauncher.h"
#include "settings/FolderBrowserDialogCls.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace {

using platform::PromptIcon;

// The digit rule itself is tested with the other number readers in tests/platform.
TEST(CommonMdlTest, ToNumberLongGathersDigits) {
    // Full-width digits count as digits and letters are skipped, so "１２ab3" gives 123. "1e3" gives
    // 13 because the e is skipped, not read as an exponent. 2147483648, one past the largest
    // 32-bit signed value, gives 0.
    EXPECT_EQ(settings::ToNumber_Long(QStringLiteral("１２ab3")), 123);
    EXPECT_EQ(settings::ToNumber_Long("1e3"), 13);
    EXPECT_EQ(settings::ToNumber_Long("2147483648"), 0);
}

TEST(CommonMdlTest, MinuteArithmetic) {
    struct Between {
        const char* from;
        const char* to;
        int minutes;
    };
    // Each case is the forward distance on a 24-hour clock. 17:00 to 8:30 wraps past midnight: 7 h
    // to midnight plus 8 h 30 = 930. Equal times give 0, not a full day. 12:00 to 11:59 is 1440 -
    // 1 = 1439.
    const Between cases[] = {
        {"8:30", "17:00", 510},
        {"17:00", "8:30", 930},
        {"12:00", "12:00", 0},
        {"23:59", "0:00", 1},
        {"12:00", "11:59", 1439},
        // Seconds, as the CSV viewer passes them, are ignored.
        {"8:30:00", "17:00:59", 510},
        {"8:30", "17:00:00:00", 510},
        // Not a time of day: the answer ends, with 0.
        {"8:30", "24:00", 0},
        {"8:30", "7:60", 0},
        {"x", "8:30", 0},
        {"8:30", "", 0},
        {"8:30", "17", 0},
        {"8:30", "17::00", 0},
    };
    for (const Between& c : cases) {
        // Streaming both times into the failure message names the pair that failed, which the loop
        // would otherwise hide.
        EXPECT_EQ(settings::getMinutesBetween(c.from, c.to), c.minutes) << c.from << "->" << c.to;
    }

    struct Increment {
        int hour, minute, nextHour, nextMinute;
    };
    // Minute 59 rolls into the next hour, and hour 23 rolls over to 0, so 23:59 becomes 0:00 and
    // 8:59 becomes 9:00.
    const Increment steps[] = {{23, 59, 0, 0}, {8, 59, 9, 0}, {8, 30, 8, 31}};
    for (const Increment& s : steps) {
        int h = s.hour;
        int m = s.minute;
        // incrementMinute changes its arguments in place, so it works on copies and the originals
        // stay available for the message.
        settings::incrementMinute(h, m);
        EXPECT_EQ(std::make_pair(h, m), std::make_pair(s.nextHour, s.nextMinute))
            << s.hour << ":" << s.minute;
    }
}

// The dialogs apply these answers to their controls (tests/monitor/LoggingLockControlsTest).
void expectLock(const settings::LoggingLock& lock, const settings::LoggingLock& expected,
                const char* what) {
    // Each of the four flags is compared on its own, so a failure names the flag and, through
    // what, the case.
    EXPECT_EQ(lock.abandon, expected.abandon) << what;
    EXPECT_EQ(lock.flipCheckBack, expected.flipCheckBack) << what;
    EXPECT_EQ(lock.makeReadOnly, expected.makeReadOnly) << what;
    EXPECT_EQ(lock.refuse, expected.refuse) << what;
}

using settings::LockControlKind;
// kProceed leaves every flag at its default and is the answer when the change may go ahead. kEcho
// sets only abandon, with no refusal.
constexpr settings::LoggingLock kProceed{};
constexpr settings::LoggingLock kEcho{.abandon = true};

TEST(CommonMdlTest, LoggingLockAnswersByControlKind) {
    struct Case {
        const char* what;
        LockControlKind kind;
        bool logging;
        settings::LoggingLock expected;
    };
    // While idle, every control kind proceeds. While logging, each kind abandons and refuses, and
    // adds its own undo: a check box is flipped back, a text box is made read-only, and a command
    // button gets nothing extra.
    const Case cases[] = {
        {"check, idle", LockControlKind::Check, false, kProceed},
        {"text, idle", LockControlKind::Text, false, kProceed},
        {"command, idle", LockControlKind::Command, false, kProceed},
        {"check, logging",
         LockControlKind::Check,
         true,
         {.abandon = true, .flipCheckBack = true, .refuse = true}},
        {"text, logging",
         LockControlKind::Text,
         true,
         {.abandon = true, .makeReadOnly = true, .refuse = true}},
        {"command, logging", LockControlKind::Command, true, {.abandon = true, .refuse = true}},
    };
    for (const Case& c : cases)
        expectLock(settings::checkLoggingLock(c.kind, c.logging), c.expected, c.what);
}

// While a LoggingLockFlip is alive, the next check-box answer is taken as the echo of the box
// being flipped back. That echo is abandoned quietly just once. The second call in the same scope
// is an ordinary refusal.
TEST(CommonMdlTest, LoggingLockSwallowsTheEchoOfItsOwnFlipOnce) {
    const settings::LoggingLock refusedCheck{
        .abandon = true, .flipCheckBack = true, .refuse = true};
    {
        const settings::LoggingLockFlip flip;
        expectLock(settings::checkLoggingLock(LockControlKind::Check, true), kEcho, "echo");
        expectLock(settings::checkLoggingLock(LockControlKind::Check, true), refusedCheck,
                   "after the echo");
    }
    {
        // The echo is quiet even when logging has ended meanwhile.
        const settings::LoggingLockFlip flip;
        // Even with logging false, the pending flip yields kEcho rather than kProceed.
        expectLock(settings::checkLoggingLock(LockControlKind::Check, false), kEcho, "idle echo");
    }
    {
        // This flip ends without any check being made. The unused echo does not carry past the
        // scope, so the idle check after it proceeds.
        const settings::LoggingLockFlip flip;  // a box that raised no echo
    }
    expectLock(settings::checkLoggingLock(LockControlKind::Check, false), kProceed,
               "after a flip without echo");
}

TEST(CommonMdlTest, LoggingRefusal) {
    testsupport::ScriptedPrompt prompt;
    // The refusal must use exactly this text and caption with the exclamation icon.
    prompt.expectMessage(QStringLiteral("設定を変更するには、ロギングを停止してください。"),
                         QStringLiteral("データロギング中は設定の変更を行うことができません"),
                         PromptIcon::Exclamation);
    settings::showLoggingRefusal(prompt);
    EXPECT_TRUE(prompt.done());
}

// Succeeds only for programs listed in installed, where "default" stands for the desktop's default
// handler. Each start is recorded as "program arguments", so one string shows which browser was
// tried and with what URL.
class FakeLauncher final : public platform::BrowserLauncher {
  public:
    QStringList installed;
    QStringList started;
    bool openDefault(const QUrl& url) override {
        if (!installed.contains("default")) return false;
        started << "default " + url.toString();
        return true;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        if (!installed.contains(program)) return false;
        started << program + " " + arguments.join(' ');
        return true;
    }
};

TEST(CommonMdlTest, OpenBrowser) {
    struct Case {
        const char* browser;
        QStringList installed;
        QString started;
        QString failure;
    };
    // IE goes to the default handler and Firefox needs firefox. Chrome tries google-chrome before
    // chromium, as the case with both installed shows. Each failure shows a critical message
    // naming the browser.
    const Case cases[] = {
        {"IE", {"default"}, "default http://127.0.0.9", {}},
        {"IE", {}, {}, QStringLiteral("Internet Explorer が開けません。")},
        {"Firefox", {"firefox"}, "firefox http://127.0.0.9", {}},
        {"Firefox", {"chromium"}, {}, QStringLiteral("Firefox が開けません。")},
        {"Chrome", {"chromium"}, "chromium http://127.0.0.9", {}},
        {"Chrome", {"google-chrome", "chromium"}, "google-chrome http://127.0.0.9", {}},
        {"Chrome", {}, {}, QStringLiteral("Google Chrome が開けません。")},
    };
    for (const Case& c : cases) {
        FakeLauncher launcher;
        launcher.installed = c.installed;
        testsupport::ScriptedPrompt prompt;
        // Only the failing cases script a message.
        if (!c.failure.isEmpty()) {
            prompt.expectMessage(c.failure, QStringLiteral("実行エラー"), PromptIcon::Critical);
        }
        settings::openBrowser(QUrl("http://127.0.0.9"), c.browser, launcher, prompt);
        // Joining with commas exposes a second start, for example a fallback tried after a
        // success, as a longer string.
        EXPECT_EQ(launcher.started.join(','), c.started) << c.browser;
        EXPECT_TRUE(prompt.done()) << c.browser;
    }
}

TEST(CommonMdlTest, FolderPickerOpensAtTheDesktopAndKeepsPathOnCancel) {
    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    settings::FolderBrowserDialogCls picker;
    picker.Description = QStringLiteral("csvファイルを出力するフォルダを選択してください");
    // The first answer picks a folder and the second cancels, as std::nullopt.
    prompt.expectFolder(QStringLiteral("/tmp/chosen")).expectFolder(std::nullopt);
    EXPECT_TRUE(picker.ShowDialog(prompt));
    // The picker opens at the desktop folder that TempFolders set up.
    EXPECT_EQ(prompt.lastPickerStart(), folders.desktop());
    EXPECT_EQ(picker.SelectedPath, "/tmp/chosen");
    // A cancel returns false and keeps the path from the earlier pick.
    EXPECT_FALSE(picker.ShowDialog(prompt));
    EXPECT_EQ(picker.SelectedPath, "/tmp/chosen");
    // The prompt logs the request as its kind and the Description text, joined by a bar.
    EXPECT_EQ(prompt.asked().first(),
              QStringLiteral("folder|csvファイルを出力するフォルダを選択してください"));
}

TEST(CommonMdlTest, StandardFoldersComeFromTheInjectedFolders) {
    testsupport::TempFolders folders;
    EXPECT_EQ(settings::getDesktopFolder(), folders.desktop());
    EXPECT_EQ(settings::getMyDocumentsFolder(), folders.documents());
    // The documents path has no trailing slash, so callers append "/" themselves, as the
    // default-folder tests do.
    EXPECT_FALSE(settings::getMyDocumentsFolder().endsWith('/'));
}

}  // namespace
