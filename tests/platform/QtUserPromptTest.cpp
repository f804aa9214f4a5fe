/*
 * Checks that the folder picker opens at the start folder with the given title: a timer polls for
 * the modal folder dialog, records both, then cancels it, so pickFolder returns no folder.
 */
#include "platform/widgets/QtUserPrompt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// Runs check on the folder dialog once it shows, then cancels it.
void onFolderDialog(const std::function<void(QFileDialog*)>& check) {
    // Armed before pickFolder blocks, since the dialog shows only inside that call.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before check runs, so no later tick handles the dialog twice.
        poll->deleteLater();
        poll->stop();
        check(dialog);
        dialog->reject();
    });
    poll->start(10);
}

TEST(QtUserPromptTest, FolderPickerOpensAtTheStartFolder) {
    QTemporaryDir start;
    QString shown;
    QString title;
    onFolderDialog([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        title = dialog->windowTitle();
    });
    platform::QtUserPrompt prompt;
    EXPECT_EQ(prompt.pickFolder(QStringLiteral("フォルダを選択してください"), true, start.path()),
              std::nullopt);
    EXPECT_EQ(shown, QDir(start.path()).absolutePath());
    EXPECT_EQ(title, QStringLiteral("フォルダを選択してください"));
}

}  // namespace
