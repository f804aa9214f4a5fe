#pragma once

class QCheckBox;
class QLineEdit;

namespace platform {
class UserPrompt;
}

namespace monitor::dialogparts {

// settings::checkLoggingLock applied to a settings dialog's own control: a check box flipped
// back (its echo swallowed), a text box made read-only, then the refusal. True: the caller
// abandons the action.
bool loggingLockCheck(QCheckBox& box, bool logging, platform::UserPrompt& prompt);
bool loggingLockText(QLineEdit& box, bool logging, platform::UserPrompt& prompt);
bool loggingLockCommand(bool logging, platform::UserPrompt& prompt);

}  // namespace monitor::dialogparts
