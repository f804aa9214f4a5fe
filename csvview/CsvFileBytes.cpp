/*
 * Reads a CSV file through POSIX calls in 1 MiB chunks. open refuses anything but a plain file
 * within kMaxFileBytes. sniffEncoding reads the whole file once through fill and Utf8Check, then
 * rewinds. nextLine then splits the chunks into lines. A line is a view into buffer_ or into
 * carry_, so it lasts only until the next call. atEof_ and error_ stay set until rewind clears
 * them along with the rest of the pass state.
 */
#include "csvview/CsvFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "csvview/CsvReadError.h"

namespace csvview {
namespace {

// Lines are at most kMaxLineBytes (64 KiB), so a line spans at most two chunks.
constexpr std::size_t kChunkBytes = 1 << 20;
constexpr std::string_view kBom = "\xEF\xBB\xBF";

}  // namespace

CsvFileBytes::~CsvFileBytes() {
    // fd_ stays -1 when ::open fails; an fd opened before a failed check is closed here.
    if (fd_ >= 0) ::close(fd_);
}

// path_ is set first so that any later errno is mapped with the right folder in view.
int CsvFileBytes::open(const QString& path) {
    path_ = path;
    // A NUL would end the C string early and open a different name.
    if (path.isEmpty() || path.contains(QChar(0))) return CsvReadError::kBadFileName;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so a named pipe cannot hold the window until someone writes to it.
    fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return csvErrorNumberFromErrno(errno, path);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return csvErrorNumberFromErrno(errno, path);
    // Only plain files are read: a folder, pipe or device is no CSV file.
    if (!S_ISREG(info.st_mode)) return CsvReadError::kPathFileAccess;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    size_ = info.st_size;
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size_ > kMaxFileBytes) return CsvReadError::kTooLarge;
    buffer_.resize(kChunkBytes);
    return 0;
}

bool CsvFileBytes::fill() {
    // The buffer is emptied first, so on a false return begin_ == end_ and nothing stale is read.
    begin_ = end_ = 0;
    if (atEof_ || error_ != 0) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        // A read cut short by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error_ = csvErrorNumberFromErrno(errno, path_);
            return false;
        }
        if (n == 0) {
            atEof_ = true;
            return false;
        }
        consumed_ += n;
        // A file that grows while it is read is held to the same limit.
        if (consumed_ > kMaxFileBytes) {
            error_ = CsvReadError::kTooLarge;
            return false;
        }
        end_ = static_cast<std::size_t>(n);
        return true;
    }
}

// Resets every per-pass field, including firstLine_ so the BOM is skipped again and error_ so the
// next pass can read.
int CsvFileBytes::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) return csvErrorNumberFromErrno(errno, path_);
    consumed_ = 0;
    begin_ = end_ = 0;
    carry_.clear();
    atEof_ = false;
    skipLf_ = false;
    firstLine_ = true;
    error_ = 0;
    return 0;
}

// The BOM is looked for only at the start of the first chunk and stripped before checking.
// Example: pure ASCII without BOM gives Cp932, the same bytes either way; "é" as C3 A9 gives Utf8;
// a lone 0x82 fails the check and gives Cp932.
int CsvFileBytes::sniffEncoding(TextEncoding& encoding) {
    Utf8Check check;
    bool bom = false;
    bool first = true;
    while (fill()) {
        std::string_view chunk(buffer_.data(), end_);
        if (first && chunk.starts_with(kBom)) {
            bom = true;
            chunk.remove_prefix(kBom.size());
        }
        first = false;
        check.feed(chunk);
    }
    if (error_ != 0) return error_;
    encoding =
        check.valid() && (bom || check.sawNonAscii()) ? TextEncoding::Utf8 : TextEncoding::Cp932;
    return rewind();
}

bool CsvFileBytes::lineFits(std::size_t bytes) {
    if (bytes <= kMaxLineBytes) return true;
    error_ = CsvReadError::kTooLarge;
    return false;
}

bool CsvFileBytes::nextLine(std::string_view& line) {
    carry_.clear();
    bool carrying = false;
    for (;;) {
        if (begin_ == end_ && !fill()) {
            // With a partial line carried and no more data, that partial line is the last line.
            if (error_ != 0 || !carrying) return false;
            line = carry_;  // the last line had no line end
            return true;
        }
        // Done after the first fill, because only then are the first bytes in the buffer; a BOM
        // split across chunks stays in the line.
        if (firstLine_) {
            // The BOM may only be looked for once the first bytes are there.
            firstLine_ = false;
            if (end_ - begin_ >= kBom.size() &&
                std::string_view(buffer_.data() + begin_, kBom.size()) == kBom) {
                begin_ += kBom.size();
            }
        }
        // The previous chunk ended with CR. If this chunk is just that LF, another chunk is
        // fetched.
        if (skipLf_) {
            skipLf_ = false;
            if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
            if (begin_ == end_) continue;
        }
        const char* start = buffer_.data() + begin_;
        const std::size_t left = end_ - begin_;
        // CR is searched only before the first LF, so the earlier one ends the line. Example:
        // "a\r\nb" has LF at 2 and CR at 1; length 1, begin_ moves past the CR, and the LF is
        // consumed next.
        const char* lf = static_cast<const char*>(std::memchr(start, '\n', left));
        const std::size_t scan = lf ? static_cast<std::size_t>(lf - start) : left;
        // A lone CR ends a line too (old Mac files).
        const char* cr = static_cast<const char*>(std::memchr(start, '\r', scan));
        const char* stop = cr ? cr : lf;
        // With no line end in this chunk, the rest goes to carry_ and the next chunk is read.
        if (stop == nullptr) {
            if (!lineFits(carry_.size() + left)) return false;
            carry_.append(start, left);
            carrying = true;
            begin_ = end_;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(stop - start);
        if (!lineFits(carry_.size() + length)) return false;
        begin_ += length + 1;
        // A CR at the very end of the chunk cannot see its LF yet, so skipLf_ defers the check to
        // the next chunk.
        if (stop == cr) {
            if (begin_ < end_) {
                if (buffer_[begin_] == '\n') ++begin_;
            } else {
                skipLf_ = true;
            }
        }
        // A line begun in an earlier chunk is completed in carry_, and the view points there.
        if (carrying) {
            carry_.append(start, length);
            line = carry_;
        } else {
            line = std::string_view(start, length);
        }
        return true;
    }
}

// State carries across calls, so a character split between chunks is checked correctly. C0, C1, F5
// to FF and stray continuation bytes are invalid. E0 and F0 raise the next byte's minimum (no
// overlong forms), and F4 caps it at 8F (nothing past U+10FFFF).
void Utf8Check::feed(std::string_view bytes) {
    if (!valid_) return;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const e = p + bytes.size();
    while (p < e) {
        if (pending_ == 0) {
            // ASCII runs, eight bytes at a time.
            while (e - p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                // The mask tests the high bit of each of the eight bytes.
                if (word & 0x8080808080808080ULL) break;
                p += 8;
            }
            if (p == e) break;
            const unsigned char b = *p++;
            if (b < 0x80) continue;
            nonAscii_ = true;
            lower_ = 0x80;
            upper_ = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                pending_ = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                pending_ = 2;
                if (b == 0xE0) lower_ = 0xA0;
                if (b == 0xED) upper_ = 0x9F;  // no surrogates
            } else if (b >= 0xF0 && b <= 0xF4) {
                pending_ = 3;
                if (b == 0xF0) lower_ = 0x90;
                if (b == 0xF4) upper_ = 0x8F;
            } else {
                valid_ = false;
                return;
            }
            continue;
        }
        const unsigned char b = *p++;
        if (b < lower_ || b > upper_) {
            valid_ = false;
            return;
        }
        // Only the first continuation byte has a narrowed range; later ones are 80 to BF.
        lower_ = 0x80;
        upper_ = 0xBF;
        --pending_;
    }
}

}  // namespace csvview
