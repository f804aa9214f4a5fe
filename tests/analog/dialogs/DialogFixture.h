#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <vector>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace dialogtest {

// A fresh settings folder, the settings dialogs registered, and monitor windows bound to
// loopback sections that never connect.
class DialogFixture {
  public:
    DialogFixture();
    ~DialogFixture();

    QString ini() const { return folders.iniFile(); }
    QString read(const QString& section, const QString& key) const;
    void write(const QString& section, const QString& key, const QString& value) const;

    // A window whose section is `section` (written as the last address before it opens).
    analog::Form_PlotWithIPAddr* openWindow(const QString& section);
    // Opens a dialog from the window's menu item and returns it (null when none opened).
    QWidget* openDialog(analog::Form_PlotWithIPAddr* window, const char* menuItem,
                        const char* dialogName);

    template <typename T>
    static T* child(QWidget* parent, const QString& name) {
        T* found = parent ? parent->findChild<T*>(name) : nullptr;
        if (!found) ADD_FAILURE() << "no control " << name.toStdString();
        return found;
    }
    static void click(QWidget* dialog, const QString& name);
    static void setText(QWidget* dialog, const QString& name, const QString& text);
    static bool checked(QWidget* dialog, const QString& name);
    // Toggles a check box or option button through its accessibility action, as a screen
    // reader does: no click. False when the control offers no such action.
    static bool toggleAccessibly(QWidget* dialog, const QString& name);

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    std::vector<QPointer<analog::Form_PlotWithIPAddr>> windows;
};

inline const QString kUnitA = QStringLiteral("127.0.9.1");
inline const QString kUnitB = QStringLiteral("127.0.9.2");

}  // namespace dialogtest
