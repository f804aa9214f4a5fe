/*
 * Checks the logging-lock helpers that settings dialogs use. While logging is on, a toggled check
 * box is refused and left unchecked, a text field turns read-only, and a command is refused. Each
 * refusal shows the same message through a scripted prompt. GuardedBox wires a box the way the
 * dialogs do and counts the handler runs that get past the guard.
 */
#include "monitor/LoggingLockControls.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include "tests/support/ScriptedPrompt.h"

namespace {

using monitor::dialogparts::loggingLockCheck;
using monitor::dialogparts::loggingLockCommand;
using monitor::dialogparts::loggingLockText;
using platform::PromptIcon;

// Queues the one message the prompt must show next; prompt.done() later tells whether it was
// shown.
void expectRefusal(testsupport::ScriptedPrompt& prompt) {
    prompt.expectMessage(QStringLiteral("設定を変更するには、ロギングを停止してください。"),
                         QStringLiteral("データロギング中は設定の変更を行うことができません"),
                         PromptIcon::Exclamation);
}

// A settings dialog's check box handler, as the dialogs wire it.
struct GuardedBox {
    QCheckBox box;
    bool logging = false;
    int handled = 0;
    testsupport::ScriptedPrompt prompt;

    GuardedBox() {
        QObject::connect(&box, &QCheckBox::toggled, [this] {
            // True means refused. Putting the box back toggles it again, and that echo must
            // neither prompt a second time nor reach the handler.
            if (loggingLockCheck(box, logging, prompt)) return;
            ++handled;
        });
    }
};

TEST(LoggingLockControlsTest, CheckBoxSwallowsItsOwnEcho) {
    GuardedBox g;
    g.logging = true;
    // A second click would expose a refusal that left the box or the guard in a changed state.
    for (int click = 0; click < 2; ++click) {
        expectRefusal(g.prompt);
        g.box.click();
        EXPECT_FALSE(g.box.isChecked()) << "click " << click;
        EXPECT_EQ(g.handled, 0) << "click " << click;
        EXPECT_TRUE(g.prompt.done()) << "click " << click;
    }
    // Once logging stops, the same click goes through and is handled once.
    g.logging = false;
    g.box.click();
    EXPECT_TRUE(g.box.isChecked());
    EXPECT_EQ(g.handled, 1);
}

TEST(LoggingLockControlsTest, TextAndCommand) {
    testsupport::ScriptedPrompt prompt;
    QLineEdit text;
    // Not logging: returns false, the field stays editable, and no prompt is expected.
    EXPECT_FALSE(loggingLockText(text, false, prompt));
    EXPECT_FALSE(text.isReadOnly());

    expectRefusal(prompt);
    EXPECT_TRUE(loggingLockText(text, true, prompt));
    EXPECT_TRUE(text.isReadOnly());

    expectRefusal(prompt);
    EXPECT_TRUE(loggingLockCommand(true, prompt));
    EXPECT_TRUE(prompt.done());
}

}  // namespace
