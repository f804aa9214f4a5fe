/*
 * Implements the dialog test fixture. Settings reads and writes go to the sandbox ini file.
 * Windows are built with the scripted prompt and tracked by QPointer. Dialogs are opened by
 * triggering a menu action and then looked up among visible top-level widgets. Controls are found
 * by object name, then clicked, filled, read or toggled through accessibility. The destructor
 * deletes the remaining windows and fails the test if queued prompts were never shown.
 */
#include "tests/analog/dialogs/DialogFixture.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QTest>

#include "settings/IniFileMdl.h"

namespace dialogtest {

DialogFixture::DialogFixture() = default;

DialogFixture::~DialogFixture() {
    // Deleted, not closed: nothing is connected, and a close would ask nothing either.
    for (auto& window : windows) delete window.data();
    // Checked after the windows are gone, so any message shown during deletion also counts against
    // the script.
    EXPECT_TRUE(prompt.done()) << "prompts expected but not shown";
}

QString DialogFixture::read(const QString& section, const QString& key) const {
    return settings::getIniValue(key, section, ini());
}

void DialogFixture::write(const QString& section, const QString& key, const QString& value) const {
    settings::writePrivateProfileString(section, key, value, ini());
}

analog::Form_PlotWithIPAddr* DialogFixture::openWindow(const QString& section) {
    // The section needs at least four dot-separated parts, one for each address key Addr1 to
    // Addr4.
    const QStringList parts = section.split('.');
    for (int i = 0; i < 4; ++i) write("IP_ADDRESS", "Addr" + QString::number(i + 1), parts[i]);
    // The window is built only after the address keys are written. It gets the fixture's scripted
    // prompt for its messages.
    auto* window = new analog::Form_PlotWithIPAddr(&prompt);
    window->show();
    // The QPointer list lets the destructor skip windows a test has already deleted.
    windows.emplace_back(window);
    return window;
}

QWidget* DialogFixture::openDialog(analog::Form_PlotWithIPAddr* window, const char* menuItem,
                                   const char* dialogName) {
    auto* action = window->findChild<QAction*>(menuItem);
    if (!action) {
        ADD_FAILURE() << "no menu item " << menuItem;
        return nullptr;
    }
    // The search below finds the dialog only if triggering leaves it visible and returns.
    action->trigger();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // A hidden top-level widget with the same name is passed over, so only a currently shown
        // dialog is returned.
        if (w->objectName() == QLatin1String(dialogName) && w->isVisible()) return w;
    }
    return nullptr;
}

void DialogFixture::click(QWidget* dialog, const QString& name) {
    if (auto* button = child<QAbstractButton>(dialog, name)) {
        button->click();  // as a user click: nothing when disabled
    }
}

void DialogFixture::setText(QWidget* dialog, const QString& name, const QString& text) {
    if (auto* edit = child<QLineEdit>(dialog, name)) edit->setText(text);
}

bool DialogFixture::checked(QWidget* dialog, const QString& name) {
    auto* button = child<QAbstractButton>(dialog, name);
    // Gives false both for a missing control, which child has already reported as a failure, and
    // for an unchecked one.
    return button && button->isChecked();
}

bool DialogFixture::toggleAccessibly(QWidget* dialog, const QString& name) {
    auto* button = child<QAbstractButton>(dialog, name);
    QAccessibleInterface* face = button ? QAccessible::queryAccessibleInterface(button) : nullptr;
    QAccessibleActionInterface* actions = face ? face->actionInterface() : nullptr;
    const QString toggle = QAccessibleActionInterface::toggleAction();
    // Gives false without acting when there is no button, no accessible interface, or no toggle
    // action among its action names.
    if (!actions || !actions->actionNames().contains(toggle)) return false;
    actions->doAction(toggle);
    return true;
}

}  // namespace dialogtest
