/*
 * Turns the verdict of settings::checkLoggingLock into actions on one control: flip a check box
 * back, make a text box read-only, and show the refusal. The three entry points differ only in the
 * control kind they pass and the control they hand over. A step for a control that is not given is
 * skipped.
 */
#include "monitor/LoggingLockControls.h"

#include <QCheckBox>
#include <QLineEdit>

#include "settings/CommonMdl.h"

namespace monitor::dialogparts {
namespace {

using settings::LockControlKind;

bool apply(const settings::LoggingLock& lock, QCheckBox* check, QLineEdit* text,
           platform::UserPrompt& prompt) {
    if (lock.flipCheckBack && check) {
        // The toggle this raises comes back to the dialog's handler at once, as an echo.
        const settings::LoggingLockFlip flip;
        check->setChecked(!check->isChecked());
    }
    if (lock.makeReadOnly && text) text->setReadOnly(true);
    if (lock.refuse) settings::showLoggingRefusal(prompt);
    // The result is the verdict's abandon flag, whether or not a refusal was shown.
    return lock.abandon;
}

}  // namespace

bool loggingLockCheck(QCheckBox& box, bool logging, platform::UserPrompt& prompt) {
    return apply(settings::checkLoggingLock(LockControlKind::Check, logging), &box, nullptr,
                 prompt);
}

bool loggingLockText(QLineEdit& box, bool logging, platform::UserPrompt& prompt) {
    return apply(settings::checkLoggingLock(LockControlKind::Text, logging), nullptr, &box, prompt);
}

bool loggingLockCommand(bool logging, platform::UserPrompt& prompt) {
    return apply(settings::checkLoggingLock(LockControlKind::Command, logging), nullptr, nullptr,
                 prompt);
}

}  // namespace monitor::dialogparts
