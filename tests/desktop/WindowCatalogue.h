#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "tests/shell/RecordingLauncher.h"

namespace testsupport {
class ScriptedPrompt;
}

namespace desktoptest {

// Every main window of the program and every dialog the monitor windows have registered at
// run time, made with the test's prompt and not yet shown.
class WindowCatalogue {
  public:
    struct Entry {
        QString name;
        QWidget* window;
    };

    explicit WindowCatalogue(testsupport::ScriptedPrompt& prompt);
    ~WindowCatalogue();
    WindowCatalogue(const WindowCatalogue&) = delete;
    WindowCatalogue& operator=(const WindowCatalogue&) = delete;

    std::vector<Entry> all() const;

  private:
    void add(QWidget* window);

    shelltest::RecordingLauncher launcher_;
    std::vector<QPointer<QWidget>> windows_;
};

}  // namespace desktoptest
