#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

namespace platform {
class UserPrompt;
}

namespace monitor {

// The one shared instance of a settings dialog (which offers `openingWindow()`), made for
// `unit` and owned by `opener`. Opened from another window, the old one (which shows another
// unit) is closed and a new one made for the new opener.
template <typename Dialog, typename Session>
QWidget* sharedInstance(Session& unit, QWidget& opener) {
    static QPointer<Dialog> current;
    if (current && &current->openingWindow() == &opener) return current.data();
    if (current) {
        current->setObjectName(QString());  // no longer found while it is being deleted
        current->close();
    }
    current = new Dialog(unit, opener);  // owned by the opening window, deleted on close
    return current.data();
}

class MonitorWindow;

// The unit search, opened from a monitor window. The program sets it once (it knows which
// window takes a unit when the opener has gone); without it the search menus stay disabled.
using SearchWindowOpener = std::function<QWidget*(MonitorWindow& opener)>;
void setSearchWindowOpener(SearchWindowOpener opener);
const SearchWindowOpener& searchWindowOpener();

// Stores `opener` as the application's calling window, then shows, raises and activates what
// `make` returns (if anything).
void showSharedDialog(QWidget& opener, const std::function<QWidget*()>& make);

// A shared dialog that may not be open beside the one asked for: its objectName and the
// caption the message names ("「アラート設定」").
struct OtherDialog {
    QString name;
    QString caption;
};

// One settings dialog at a time: the first of `others` that is open is brought to the front
// and named in "…の画面を閉じてください。" titled "他の設定画面が開かれています"; true
// when one was found.
bool anotherDialogOpen(std::initializer_list<OtherDialog> others, platform::UserPrompt& prompt);

// Closes the shared dialogs with these objectNames that `window` opened; another window's
// dialog stays with its own window.
void closeOwnDialogs(QWidget& window, std::initializer_list<QString> names);

}  // namespace monitor
