#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>

#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"

namespace counterdialogtest {

inline const QString kAddress = QStringLiteral("127.0.9.1");
inline const QString kSection = QStringLiteral("(CT)127.0.9.1");

// A fresh settings folder, the counter settings dialogs registered, and a counter window of
// a loopback unit that never connects.
class CounterDialogFixture {
  public:
    CounterDialogFixture();
    ~CounterDialogFixture();

    QString read(const QString& key) const;
    std::optional<QString> stored(const QString& key) const;  // without storing "ERROR"
    void write(const QString& key, const QString& value) const;

    void openWindow();
    // Opens a dialog from the window's menu item (null when none opened).
    QWidget* openDialog(const char* menuItem, const char* dialogName);

    // Closes a dialog and lets it go, as the event loop does between two openings.
    static void closeDialog(QWidget* dialog);

    template <typename T>
    static T* child(QWidget* parent, const QString& name) {
        T* found = parent ? parent->findChild<T*>(name) : nullptr;
        if (!found) ADD_FAILURE() << "no control " << name.toStdString();
        return found;
    }
    static void click(QWidget* dialog, const QString& name) {
        if (auto* button = child<QAbstractButton>(dialog, name)) button->click();
    }
    static void setText(QWidget* dialog, const QString& name, const QString& text) {
        if (auto* edit = child<QLineEdit>(dialog, name)) edit->setText(text);
    }
    static QString text(QWidget* dialog, const QString& name) {
        auto* edit = child<QLineEdit>(dialog, name);
        return edit ? edit->text() : QString();
    }

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    QPointer<counter::Form_PlotWithIPAddr_verCT> window;
};

}  // namespace counterdialogtest
