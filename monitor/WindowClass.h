#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QWidget>

namespace monitor {

// Whether `window` is a window of the class named `className` in any namespace: the other
// kind of monitor window starts connecting at once when it was opened by one.
inline bool isWindowOfClass(const QWidget* window, const char* className) {
    if (!window) return false;
    const QByteArray name(window->metaObject()->className());
    return name == className || name.endsWith(QByteArray("::") + className);
}

}  // namespace monitor
