#pragma once

#include <QByteArray>
#include <cstring>
#include <string>
#include <string_view>

#include "csvview/CsvFileBytes.h"
#include "platform/Cp932.h"

namespace csvview {

inline bool isAscii(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080ULL) return false;
        p += 8;
        n -= 8;
    }
    while (n-- > 0) {
        if (static_cast<unsigned char>(*p++) & 0x80) return false;
    }
    return true;
}

// A raw line as UTF-8: ASCII and UTF-8 lines as they are, CP932 lines converted into
// `storage` (undecodable bytes become U+FFFD).
inline std::string_view utf8Line(std::string_view raw, bool ascii, TextEncoding encoding,
                                 std::string& storage) {
    if (ascii || encoding == TextEncoding::Utf8) return raw;
    const QByteArray utf8 =
        platform::fromCp932(QByteArray::fromRawData(raw.data(), static_cast<qsizetype>(raw.size())))
            .toUtf8();
    storage.assign(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return storage;
}

inline QString qText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Bytes of a file in its encoding as text (undecodable bytes become U+FFFD).
inline QString csvText(std::string_view bytes, TextEncoding encoding) {
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    if (encoding == TextEncoding::Utf8) return qText(bytes);
    return platform::fromCp932(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// `label` made csvText(bytes, encoding); an ASCII text is written into the label's own storage
// when that is not shared, so a page of labels reused allocates nothing.
inline void setCsvLabel(QString& label, std::string_view bytes, TextEncoding encoding) {
    if (bytes.empty() || !isAscii(bytes)) {
        label = csvText(bytes, encoding);
        return;
    }
    const auto n = static_cast<qsizetype>(bytes.size());
    label.resize(n);
    QChar* out = label.data();
    for (qsizetype k = 0; k < n; ++k) out[k] = QLatin1Char(bytes[static_cast<std::size_t>(k)]);
}

}  // namespace csvview
