/*
 * Encodes and decodes page text either as UTF-8 through Qt or as code page 932 through iconv,
 * going via UTF-16LE. The iconv path never stops at a bad character: it emits a replacement, steps
 * past the bad input and continues.
 */
#include "tools/unitsim/PageCharset.h"

#include <iconv.h>

#include <cerrno>

namespace unitsim {
namespace {

// Converts whole texts; an unconvertible input character is replaced and skipped.
QByteArray convert(const char* to, const char* from, const QByteArray& in, int skip,
                   const QByteArray& replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    QByteArray out;
    char buffer[4096];
    auto* src = const_cast<char*>(in.constData());
    size_t left = static_cast<size_t>(in.size());
    while (left > 0) {
        char* dst = buffer;
        size_t room = sizeof buffer;
        const size_t rc = iconv(cd, &src, &left, &dst, &room);
        out.append(buffer, dst - buffer);
        // E2BIG only means the buffer filled; its contents were already appended above, and the
        // loop goes on. Any other error adds the replacement and drops skip input bytes. If
        // iconv_open fails, the result is empty.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            out += replacement;
            const size_t step = std::min<size_t>(static_cast<size_t>(skip), left);
            src += step;
            left -= step;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray toCp932(const QString& text) {
    // UTF-16 keeps every character (outside the surrogate planes) at two bytes for the skip.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert("CP932", "UTF-16LE", utf16, 2, "?");
}

QString fromCp932(const QByteArray& bytes) {
    // A skip of 1 steps over one bad CP932 byte, and the two-byte replacement keeps the UTF-16
    // output a whole number of units long.
    const QByteArray utf16 = convert("UTF-16LE", "CP932", bytes, 1, QByteArray("\xFD\xFF", 2));
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData()),
                              utf16.size() / 2);
}

QByteArray PageCharset::encode(const QString& text) const {
    return utf8_ ? text.toUtf8() : toCp932(text);
}

QString PageCharset::decode(const QByteArray& bytes) const {
    return utf8_ ? QString::fromUtf8(bytes) : fromCp932(bytes);
}

}  // namespace unitsim
