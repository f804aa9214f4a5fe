#include "csvview/CsvEntryPath.h"

#include <QFileInfo>

namespace csvview {

QString csvFileOfEntry(const QString& entry) {
    const QString withCsv = entry + QStringLiteral(".csv");
    // The documented rule comes first, so a name the rule reads is read as before, and a missing
    // file is reported under the name the rule gives it.
    if (QFileInfo::exists(withCsv) || !QFileInfo(entry).isFile()) return withCsv;
    return entry;
}

}  // namespace csvview
