#include "shell/Opener.h"

#include <QPointer>

namespace shell {
namespace {

QPointer<QWidget>& current() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void setOpener(QWidget* window) {
    current() = window;
}

QWidget* opener() {
    QWidget* window = current();
    // A window that was shown and then closed (hidden by the program) counts as gone even
    // while its deferred delete is still pending.
    if (window && window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
        return nullptr;
    }
    return window;
}

}  // namespace shell
