#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace settings {

// Digits only: full-width digits count, every other character is dropped; 0 when nothing is
// left or the number does not fit 32 bits (platform::gatherDigits).
std::int32_t ToNumber_Long(const QString& text);

enum class LockControlKind { Check, Command, Text };

// What the logging lock asks of a settings dialog for one event of its control. The dialog
// applies it to its own control: first the undo, then the refusal message.
struct LoggingLock {
    bool abandon = false;        // True: the caller abandons the action.
    bool flipCheckBack = false;  // the check box goes back, inside a LoggingLockFlip
    bool makeReadOnly = false;   // the text box stays read-only for the dialog's life
    bool refuse = false;         // showLoggingRefusal
};

// Keeps settings read-only while logging runs. While the program-wide guard flag is up, the
// event is the echo of a check box being flipped back: it is abandoned quietly and the flag
// drops.
LoggingLock checkLoggingLock(LockControlKind kind, bool isLogging);

// Held while a dialog flips its check box back: the guard flag is up, so the echo the flip
// raises is swallowed by checkLoggingLock. A box that raises none must not leave the flag up
// for the next real click: the flag drops when this ends.
class LoggingLockFlip {
  public:
    LoggingLockFlip();
    ~LoggingLockFlip();
    LoggingLockFlip(const LoggingLockFlip&) = delete;
    LoggingLockFlip& operator=(const LoggingLockFlip&) = delete;
};

// The refusal of a change while logging runs.
void showLoggingRefusal(platform::UserPrompt& prompt);

// Minutes from one "h:mm" time to the next occurrence of another, 0..1439. Parts after the
// minute ("8:30:00") are ignored. 0 when either text is not a valid time of day.
int getMinutesBetween(const QString& fromTime, const QString& toTime);

void incrementMinute(int& hour, int& minute);

// "IE" (the desktop's default browser), "Firefox" or "Chrome"; one critical message on failure.
void openBrowser(const QUrl& url, const QString& browserName, platform::BrowserLauncher& launcher,
                 platform::UserPrompt& prompt);

// The user's desktop and documents folders, without a trailing separator.
QString getDesktopFolder();
QString getMyDocumentsFolder();

}  // namespace settings
