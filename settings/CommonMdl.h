#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>

class QObject;

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace settings {

// Digits only: full-width digits count, every other character is dropped; 0 when nothing is
// left or the number does not fit 32 bits (platform::gatherDigits).
std::int32_t ToNumber_Long(const QString& text);

enum class LockControlKind { Check, Command, Text };

// Keeps settings read-only while logging runs. True: the caller abandons the action.
// A check box is flipped back (its "checked" property); the echo of that flip is swallowed by
// the one-shot guard flag. A text box becomes read-only (its "readOnly" property).
bool checkLoggingLock(LockControlKind kind, QObject* control, bool isLogging,
                      platform::UserPrompt& prompt);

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
