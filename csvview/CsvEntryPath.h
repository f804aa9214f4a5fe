#pragma once

#include <QString>

namespace csvview {

// The file that the text of the name box names. The box holds a path without ".csv" (the open
// dialog and a drop put the chosen name there less ".csv"), so the text + ".csv" is read. When
// no such file exists but the text itself names a file ("LOG.CSV" or "data.txt" chosen in the
// open dialog, a name typed with its extension), that file is read as it is.
QString csvFileOfEntry(const QString& entry);

}  // namespace csvview
