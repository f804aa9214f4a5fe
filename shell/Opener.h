#pragma once

#include <QWidget>

namespace shell {

// The program-wide opener: whoever opens a monitor window, the search window or a settings
// dialog stores itself here first; the opened window takes it when it loads.
void setOpener(QWidget* window);
// Null when the opener has closed since.
QWidget* opener();

template <typename T>
T* openerAs() {
    return qobject_cast<T*>(opener());
}

}  // namespace shell
