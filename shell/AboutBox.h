#pragma once

class QWidget;

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace shell {

// The modal about box, with the version of this build.
void showAboutBox(QWidget* parent);
// The same, with the prompts and browser launches going through the caller's adapters.
void showAboutBox(QWidget* parent, platform::UserPrompt& prompt,
                  platform::BrowserLauncher& launcher);

}  // namespace shell
