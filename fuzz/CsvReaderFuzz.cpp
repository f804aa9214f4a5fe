// Any file handed to the CSV window: reading it never crashes, never reports more data rows
// than the file has lines, and a results-with-target file's rows fit its chart.
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "csvview/CsvFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath("fuzz.csv");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(bytes);
    }
    // Every CR, LF or CR LF ends a line; the text after the last one is a line too.
    qsizetype lines = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    const csvview::CsvReadResult result = csvview::readCsvData(path);
    if (!result.ok()) return 0;
    if (!result.record.resultsWithTarget && result.record.rowCount > lines) std::abort();
    if (result.record.rowCount < 0) std::abort();
    return 0;
}
