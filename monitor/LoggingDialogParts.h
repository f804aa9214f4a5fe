#pragma once

#include <QString>
#include <optional>

class QPushButton;

namespace platform {
class UserPrompt;
}

// What the data-logging dialogs of both monitor windows share: the size box rules, the start
// button's look, the folder picker and the start and stop questions.
namespace monitor::loggingparts {

// The size box of input `channel`: a number from 1 to 10000, else an error message titled
// "入力" + digit + "エラー". A number that does not fit 32 bits is refused without a message.
bool validateLogDataSize(const QString& size, int channel, platform::UserPrompt& prompt);

// "ロギング停止" on red while logging (and saving off), else "ロギング開始" on green.
void showLoggingLook(QPushButton& goLogging, QPushButton& save, bool logging);

// The folder picker for a log folder; nullopt when cancelled.
std::optional<QString> pickDataLogFolder(platform::UserPrompt& prompt);

// The refusals of the start button; true when one was shown.
bool refuseStartWhenNotConnected(bool connected, platform::UserPrompt& prompt);
bool refuseStartWithoutInput(bool anyInputTicked, platform::UserPrompt& prompt);

// The questions before starting and stopping; true on OK.
bool askStartLogging(platform::UserPrompt& prompt);
bool askStopLogging(platform::UserPrompt& prompt);

}  // namespace monitor::loggingparts
