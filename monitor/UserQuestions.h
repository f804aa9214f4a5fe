#pragma once

#include <QString>
#include <optional>

#include "monitor/core/UnitAddressSettings.h"

namespace platform {
class UserPrompt;
}

namespace monitor {

// "Hello!" titled "Thank you for using me.", the answer to "KFJ" / "kfj".
void showGreeting(platform::UserPrompt& prompt);

// What an empty answer or Cancel means when asking for the data count.
enum class EmptyAnswer { Ignore, Refuse };

// "ユーザー設定" of the data count: asks with `prefill`, tells a wrong answer with the message
// of its kind; the count (1..10000) or nullopt when nothing is to change.
std::optional<int> askDataCount(platform::UserPrompt& prompt, const QString& prefill,
                                EmptyAnswer empty);

// "画面の切り替え": asks for another unit's address; the four parts or nullopt when nothing
// is to change (wrong answers told, the greeting shown).
std::optional<AddressFields> askSectionAddress(platform::UserPrompt& prompt);

}  // namespace monitor
