#pragma once

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "shell/WindowFactories.h"

namespace platform {
class BrowserLauncher;
class UserPrompt;
}  // namespace platform

namespace shell {

// The first window of the program: opens the monitor, CSV and search windows.
class Form_Start final : public QMainWindow {
    Q_OBJECT

  public:
    // Without a prompt or launcher the window uses Qt dialogs and the system's browsers.
    explicit Form_Start(WindowFactories factories, platform::UserPrompt* prompt = nullptr,
                        platform::BrowserLauncher* launcher = nullptr, QWidget* parent = nullptr);
    ~Form_Start() override;

  private:
    void buildMenus();
    QWidget* buildIpAddressPanel();
    QWidget* buildCsvPanel();

    void openMonitor(const WindowFactory& factory);
    void openCsv();
    void openSearch();
    void openHomePage(const QString& browserName);

    WindowFactories factories_;
    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::UserPrompt& prompt_;
    platform::BrowserLauncher& launcher_;
    // The search window this window opened; the search menu brings it back to the front.
    QPointer<QWidget> searchWindow_;
};

}  // namespace shell
