#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace csvout {

// What the file writers need from the window: the clock that names new files and the status
// line that hears about each file written or not written.
struct OutputContext {
    std::function<QDateTime()> clock;            // current local time when empty
    std::function<void(const QString&)> status;  // may be empty

    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
    void report(const QString& text) const {
        if (status) status(text);
    }
};

}  // namespace csvout
