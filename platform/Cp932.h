#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace platform {

// Japanese Windows code page 932 (Shift_JIS with the Windows extensions), as the unit's
// Windows tool reads and writes it. Characters without a CP932 form become "?", as Windows
// does; undecodable bytes become U+FFFD.
QByteArray toCp932(QStringView text);
QString fromCp932(const QByteArray& bytes);

// True when every character of the text has a CP932 form.
bool fitsCp932(QStringView text);

// True when the text comes back unchanged from CP932. Some characters are stored there only as
// a substitute: "¥" comes back as a backslash, "—" as "―", "〜" as "～", "£" as "￡".
bool roundTripsCp932(QStringView text);

}  // namespace platform
