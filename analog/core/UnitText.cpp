/*
 * Decodes a unit's text bytes for display: a text that is all ASCII goes through Latin-1, which
 * leaves those bytes unchanged, and a single byte at 0x80 or above sends the whole text through
 * CP932.
 */
#include "analog/core/UnitText.h"

#include <QByteArray>
#include <algorithm>

#include "platform/Cp932.h"

namespace analog {

QString decodeUnitText(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return platform::fromCp932(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace analog
