/*
 * Holds the program's one search-window opener and the helpers that keep settings dialogs single:
 * showing one for its opener, refusing one while a named other is visible, and closing those a
 * window opened. Each helper reads Qt's widget lists at the time of the call.
 */
#include "monitor/SharedDialogs.h"

#include <QApplication>
#include <QWidget>

#include "platform/UserPrompt.h"
#include "shell/Opener.h"

namespace monitor {

namespace {

// A function-local static is built on first use, so setting and reading the opener never depend on
// the order of static initialisation.
SearchWindowOpener& searchOpener() {
    static SearchWindowOpener opener;
    return opener;
}

}  // namespace

void setSearchWindowOpener(SearchWindowOpener opener) {
    searchOpener() = std::move(opener);
}

const SearchWindowOpener& searchWindowOpener() {
    return searchOpener();
}

void showSharedDialog(QWidget& opener, const std::function<QWidget*()>& make) {
    shell::setOpener(&opener);
    if (QWidget* w = make()) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// Searched in the order of `others`: the first entry that has a visible top-level widget is the
// one raised and named, and the search stops there.
bool anotherDialogOpen(std::initializer_list<OtherDialog> others, platform::UserPrompt& prompt) {
    for (const OtherDialog& other : others) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != other.name || !w->isVisible()) continue;
            w->raise();
            w->activateWindow();
            prompt.message(other.caption + QStringLiteral("の画面を閉じてください。"),
                           QStringLiteral("他の設定画面が開かれています"),
                           platform::PromptIcon::Exclamation);
            return true;
        }
    }
    return false;
}

void closeOwnDialogs(QWidget& window, std::initializer_list<QString> names) {
    for (const QString& name : names) {
        for (QWidget* w : window.findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            if (w->isWindow()) w->close();
        }
    }
}

}  // namespace monitor
