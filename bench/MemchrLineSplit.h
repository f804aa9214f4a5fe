#pragma once

#include <QByteArray>
#include <cstring>

// The floor the parsers are compared with: a plain memchr split into lines.
inline int memchrLineSplit(const QByteArray& text, qsizetype& length) {
    const char* p = text.constData();
    const char* const end = p + text.size();
    int lines = 0;
    while (const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
        const char* lf = static_cast<const char*>(hit);
        length += lf - p;
        ++lines;
        p = lf + 1;
    }
    return lines;
}
