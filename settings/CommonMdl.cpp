/*
 * Helpers shared by the settings dialogs: number parsing, the logging lock, "h:mm" time
 * arithmetic, browser launch and standard folders. The logging lock relies on one file-level flag.
 * A LoggingLockFlip raises it, and the next checkLoggingLock call consumes it.
 */
#include "settings/CommonMdl.h"

#include <QStringList>
#include <optional>
#include <utility>

#include "platform/AppFolders.h"
#include "platform/BrowserLauncher.h"
#include "platform/NumberText.h"
#include "platform/UserPrompt.h"

namespace settings {
namespace {

// Program-wide one-shot flag: up while a dialog flips a check box back (LoggingLockFlip).
bool loggingGuardFlag = false;

// Hour and minute of "h:mm"; seconds or more parts after them ("8:30:00") are ignored.
std::optional<std::pair<int, int>> parseTime(const QString& text) {
    // "8" gives one part and is rejected. In "8:" the empty minute part fails toInt, so that is
    // rejected too.
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) return std::nullopt;
    bool okHour = false;
    bool okMinute = false;
    const int hour = parts[0].trimmed().toInt(&okHour);
    const int minute = parts[1].trimmed().toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return std::nullopt;
    }
    return std::make_pair(hour, minute);
}

}  // namespace

std::int32_t ToNumber_Long(const QString& text) {
    return platform::gatherDigits(text);
}

LoggingLock checkLoggingLock(LockControlKind kind, bool isLogging) {
    LoggingLock lock;
    // The guard is checked before isLogging. The echo of a flip is therefore swallowed even after
    // logging has stopped, and only the first event after the flip is swallowed.
    if (loggingGuardFlag) {
        loggingGuardFlag = false;
        lock.abandon = true;
        return lock;
    }
    if (!isLogging) return lock;
    lock.abandon = true;
    // A Command control is only abandoned and refused; there is nothing to undo on it.
    lock.flipCheckBack = kind == LockControlKind::Check;
    lock.makeReadOnly = kind == LockControlKind::Text;
    lock.refuse = true;
    return lock;
}

LoggingLockFlip::LoggingLockFlip() {
    // Flags do not nest: a second flip, or the end of either flip, resets the same single flag.
    loggingGuardFlag = true;
}

LoggingLockFlip::~LoggingLockFlip() {
    loggingGuardFlag = false;
}

void showLoggingRefusal(platform::UserPrompt& prompt) {
    prompt.message(QStringLiteral("設定を変更するには、ロギングを停止してください。"),
                   QStringLiteral("データロギング中は設定の変更を行うことができません"),
                   platform::PromptIcon::Exclamation);
}

int getMinutesBetween(const QString& fromTime, const QString& toTime) {
    const auto from = parseTime(fromTime);
    const auto to = parseTime(toTime);
    if (!from || !to) return 0;
    const int a = from->first * 60 + from->second;
    const int b = to->first * 60 + to->second;
    // Example: from 23:30 to 0:15 gives a = 1410 and b = 15. In C++, -1395 % 1440 is -1395; adding
    // 1440 gives 45, and % 1440 leaves 45. Equal times give 0.
    return ((b - a) % 1440 + 1440) % 1440;
}

// Expects minute in 0..59. 23:59 becomes 0:00, and 8:05 becomes 8:06.
void incrementMinute(int& hour, int& minute) {
    minute += 1;
    if (minute == 60) {
        minute = 0;
        hour += 1;
        if (hour > 23) hour = 0;
    }
}

void openBrowser(const QUrl& url, const QString& browserName, platform::BrowserLauncher& launcher,
                 platform::UserPrompt& prompt) {
    bool started = false;
    QString failure;
    if (browserName == QStringLiteral("IE")) {
        started = launcher.openDefault(url);
        failure = QStringLiteral("Internet Explorer が開けません。");
    } else if (browserName == QStringLiteral("Firefox")) {
        started = launcher.startDetached(QStringLiteral("firefox"), {url.toString()});
        failure = QStringLiteral("Firefox が開けません。");
    } else if (browserName == QStringLiteral("Chrome")) {
        // The second command is tried only when the first fails to start, because ||
        // short-circuits.
        started = launcher.startDetached(QStringLiteral("google-chrome"), {url.toString()}) ||
                  launcher.startDetached(QStringLiteral("chromium"), {url.toString()});
        failure = QStringLiteral("Google Chrome が開けません。");
    } else {
        // An unknown browser name does nothing and shows no message.
        return;
    }
    if (!started) {
        prompt.message(failure, QStringLiteral("実行エラー"), platform::PromptIcon::Critical);
    }
}

QString getDesktopFolder() {
    return platform::appFolders().desktop;
}
QString getMyDocumentsFolder() {
    return platform::appFolders().documents;
}

}  // namespace settings
