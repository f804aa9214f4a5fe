/*
 * Converts between QString's UTF-16 and CP932 through iconv, with one lazily opened descriptor per
 * direction, each behind its own mutex. Converter::run drains output through a 4096-byte buffer
 * and, on a bad sequence, lets the caller append a replacement and skip a fixed step. encode
 * reports through clean whether any replacement was made, which fitsCp932 and roundTripsCp932 rely
 * on.
 */
#include "platform/Cp932.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace platform {
namespace {

// iconv descriptors are not thread-safe; one per direction, guarded.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts in; on an invalid sequence calls onInvalid(out, consumed) and skips `skip` bytes.
    template <typename OnInvalid>
    QByteArray run(const char* in, size_t inLeft, size_t skip, OnInvalid onInvalid, bool* clean) {
        std::lock_guard lock(mutex_);
        QByteArray out;
        if (clean) *clean = true;
        // If iconv_open failed, every conversion yields empty output and clean stays true.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
        // Resets the conversion state so nothing is carried over from a previous call.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[4096];
        auto* src = const_cast<char*>(in);
        while (inLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            const size_t rc = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<qsizetype>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            // E2BIG only means the buffer filled; it was just appended to out, so the loop goes
            // on.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (truncated input): replace one unit and go on.
            if (clean) *clean = false;
            onInvalid(out);
            // Skips one UTF-16 unit when encoding or one byte when decoding, never past the
            // input's end.
            const size_t step = std::min(skip, inLeft);
            src += step;
            inLeft -= step;
            // The state is reset again so the skipped bytes leave no partial sequence behind.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // Flushes any closing sequence the conversion still holds.
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<qsizetype>(dst - buffer));
        return out;
    }

  private:
    iconv_t cd_;
    std::mutex mutex_;
};

Converter& encoder() {
    static Converter c("CP932", "UTF-16LE");
    return c;
}

Converter& decoder() {
    static Converter c("UTF-16LE", "CP932");
    return c;
}

QByteArray encode(QStringView text, bool* clean) {
    return encoder().run(
        reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2, 2,
        [](QByteArray& out) { out.append('?'); }, clean);
}

}  // namespace

QByteArray toCp932(QStringView text) {
    return encode(text, nullptr);
}

bool fitsCp932(QStringView text) {
    bool clean = true;
    (void)encode(text, &clean);
    return clean;
}

bool roundTripsCp932(QStringView text) {
    bool ascii = true;
    // Pure ASCII returns true without calling iconv.
    for (const QChar c : text) ascii = ascii && c.unicode() < 0x80;
    if (ascii) return true;
    bool clean = true;
    const QByteArray bytes = encode(text, &clean);
    // Both tests are needed: a character may encode cleanly yet decode to a different one.
    return clean && fromCp932(bytes) == text;
}

QString fromCp932(const QByteArray& bytes) {
    const QByteArray utf16 = decoder().run(
        bytes.constData(), static_cast<size_t>(bytes.size()), 1,
        [](QByteArray& out) {
            const char16_t replacement = 0xFFFD;
            out.append(reinterpret_cast<const char*>(&replacement), 2);
        },
        nullptr);
    // Two bytes make one QChar; the division drops an odd trailing byte.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

}  // namespace platform
