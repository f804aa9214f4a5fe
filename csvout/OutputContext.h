#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "csvout/CsvBlock.h"
#include "platform/Status.h"

namespace csvout {

class FileOutputClient;

// What the file writers need from their session: the clock that names new files, the status
// line that hears about each file written or not written, and where finished blocks go.
struct OutputContext {
    std::function<QDateTime()> clock;            // current local time when empty
    std::function<void(const QString&)> status;  // may be empty
    // The output service's queue of this session; without one a block is written here and now
    // (tools and tests of single pieces).
    FileOutputClient* output = nullptr;

    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
    void report(const QString& text) const {
        if (status) status(text);
    }

    // Hands the block to the output service, which reports the file when it is written; the
    // result is then success, as the block is the service's to write. Without a service the
    // block is written at once and reported; the result is the write's.
    platform::Status write(CsvBlock block) const;
};

}  // namespace csvout
