#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>

namespace platform {
class UserPrompt;
}

namespace monitor {

// The windows a kind of monitor window opens from its menus that live elsewhere (settings
// dialogs, the unit search). Each is single and shared by all windows of that kind; its
// factory returns the one instance (creating it when needed) after the window has stored
// itself as the opener. A menu whose window has no factory stays disabled.
template <typename Dialog, typename Window, std::size_t N>
class SharedDialogRegistry {
  public:
    using Factory = std::function<QWidget*(Window& opener)>;

    void add(Dialog dialog, Factory factory) { factories_[index(dialog)] = std::move(factory); }
    const Factory& factory(Dialog dialog) const { return factories_[index(dialog)]; }

  private:
    static std::size_t index(Dialog dialog) { return static_cast<std::size_t>(dialog); }
    std::array<Factory, N> factories_;
};

// A factory for a registry that keeps one shared instance of a dialog (which offers
// `openingWindow()`). Opened from another window, the old one (which shows another unit) is
// closed and a new one made for the new opener.
template <typename Dialog, typename Window>
std::function<QWidget*(Window&)> singleInstance() {
    return [current = QPointer<Dialog>()](Window& opener) mutable -> QWidget* {
        if (current && &current->openingWindow() == &opener) return current.data();
        if (current) {
            current->setObjectName(QString());  // no longer found while it is being deleted
            current->close();
        }
        current = new Dialog(opener);  // owned by the opening window, deleted on close
        return current.data();
    };
}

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
