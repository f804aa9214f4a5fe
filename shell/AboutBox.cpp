/*
 * Shows the about dialog modally; the one-argument form passes no prompt or launcher, the other
 * passes both.
 */
#include "shell/AboutBox.h"

#include "shell/frmAbout.h"

namespace shell {

void showAboutBox(QWidget* parent) {
    frmAbout box(nullptr, nullptr, parent);
    box.exec();
}

void showAboutBox(QWidget* parent, platform::UserPrompt& prompt,
                  platform::BrowserLauncher& launcher) {
    frmAbout box(&prompt, &launcher, parent);
    box.exec();
}

}  // namespace shell
