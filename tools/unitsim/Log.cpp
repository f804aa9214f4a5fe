/*
 * Writes one line of UTF-8 text to stdout, or to stderr prefixed with "unitsim: ", and flushes
 * after each write.
 */
#include "tools/unitsim/Log.h"

#include <cstdio>

namespace unitsim {

void say(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void complain(const QString& line) {
    const QByteArray bytes = "unitsim: " + line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace unitsim
