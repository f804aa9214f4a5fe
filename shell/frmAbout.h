#pragma once

#include <QDialog>
#include <memory>

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace shell {

// The about box: the program's name and version and the maker's contact points.
class frmAbout final : public QDialog {
    Q_OBJECT

  public:
    // Without a prompt or launcher the box uses Qt dialogs owned by itself and the system's
    // browsers.
    explicit frmAbout(platform::UserPrompt* prompt = nullptr,
                      platform::BrowserLauncher* launcher = nullptr, QWidget* parent = nullptr);
    ~frmAbout() override;

  private:
    void openHomePage();
    void openMail();
    void showSystemInformation();

    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::UserPrompt& prompt_;
    platform::BrowserLauncher& launcher_;
};

}  // namespace shell
