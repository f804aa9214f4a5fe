#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/FileRename.h"
#include "platform/Status.h"

namespace csvout {

// "[yyyy年mm月dd日hh時nn分ss秒作成]", the head of every file name.
QString creationStamp(const QDateTime& time);

// A part of a file name that came from a unit: path separators and characters that file
// names may not hold become "_".
QString safeFileNamePart(const QString& part);

// The six header lines of a data-log file (CP932, CR LF): title, channel, input, an empty line,
// "出力データ:" + kind, then the column header "時刻," + columns.
QByteArray dataLogHeader(int channel, const QString& kind, const QString& columns);

struct CsvFileResult {
    platform::Status status;  // the error names the path and the reason
    QString fileName;         // the name actually used
    QString path;
    QString reason;  // on failure, the reason alone
};

// The file system calls that make a finished file survive a power cut: the file's data reaches
// the disk before it takes its name, and the name reaches the disk after. Tests wrap them to
// see their order.
struct DurableSteps {
    std::function<bool(int fd)> syncFile;
    std::function<platform::RenameOutcome(const QString& from, const QString& to, QString* error)>
        rename;
    std::function<void(const QString& folder)> syncFolder;

    static const DurableSteps& system();
};

// Writes the bytes under a temporary name in the folder, flushes them to the disk, then names
// the file baseName.csv, or "baseName (2).csv", "(3)"… when the name is taken, and flushes the
// folder; an existing file is never replaced. A file that could not be written completely is
// removed and never carries a .csv name.
CsvFileResult writeNewCsvFile(const QString& folder, const QString& baseName,
                              const QByteArray& bytes,
                              const DurableSteps& steps = DurableSteps::system());

// The status-line text for a result: "\"name\"を出力しました" or the error.
QString csvStatusText(const CsvFileResult& result);

}  // namespace csvout
