#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/Status.h"

namespace analog {

// "[yyyy年mm月dd日hh時nn分ss秒作成]", the head of every file name.
QString creationStamp(const QDateTime& time);

// A part of a file name that came from a unit: path separators and characters that file
// names may not hold become "_".
QString safeFileNamePart(const QString& part);

struct CsvFileResult {
    platform::Status status;  // the error names the path and the reason
    QString fileName;         // the name actually used
    QString path;
};

// Creates folder/baseName.csv, or "baseName (2).csv", "(3)"… when the name is taken, and writes
// the bytes in one go. A file that could not be written completely is removed.
CsvFileResult writeNewCsvFile(const QString& folder, const QString& baseName,
                              const QByteArray& bytes);

// The status-line text for a result: "\"name\"を出力しました" or the error.
QString csvStatusText(const CsvFileResult& result);

}  // namespace analog
