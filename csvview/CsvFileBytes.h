#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace csvview {

// Limits of what the viewer reads; a larger file is refused (error 7) before it can exhaust
// memory, and is never read whole.
inline constexpr std::int64_t kMaxFileBytes = std::int64_t{64} * 1024 * 1024;
inline constexpr int kMaxDataRows = 1'000'000;
// A longer line is refused (error 7) before it is held whole or decoded: the tool writes lines
// of less than 200 bytes, and a line is decoded as one piece.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

enum class TextEncoding { Utf8, Cp932 };

// A CSV file read in chunks, line by line. Lines end at LF, CR or CR LF; the line texts are
// handed out as raw bytes without their ends, valid until the next call.
class CsvFileBytes {
  public:
    CsvFileBytes() = default;
    ~CsvFileBytes();
    CsvFileBytes(const CsvFileBytes&) = delete;
    CsvFileBytes& operator=(const CsvFileBytes&) = delete;

    // 0 or the error number (53, 76, 70, 52, 75, 57, 7).
    int open(const QString& path);
    std::int64_t size() const { return size_; }

    // Reads the whole file once to choose its encoding: UTF-8 when it is valid UTF-8 and
    // starts with a BOM or holds non-ASCII text, otherwise CP932. Rewinds for the lines.
    // 0 or an error number.
    int sniffEncoding(TextEncoding& encoding);

    // The next line; false at the end of the file or on an error (see error()), error 7 for a
    // line longer than kMaxLineBytes. A BOM at the start of the file is not part of the first
    // line.
    bool nextLine(std::string_view& line);
    int error() const { return error_; }
    // Back to the first line.
    int rewind();

  private:
    // Reads the next chunk into buffer_; false at the end or on an error.
    bool fill();
    // False, with error 7, when a line of this many bytes is too long.
    bool lineFits(std::size_t bytes);

    QString path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t consumed_ = 0;  // bytes read so far in this pass
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // next unread byte in buffer_
    std::size_t end_ = 0;    // bytes held in buffer_
    std::string carry_;      // a line that crosses a chunk boundary
    bool atEof_ = false;
    bool skipLf_ = false;  // the last line ended with CR; an LF right after belongs to it
    bool firstLine_ = true;
    int error_ = 0;
};

// Whether bytes are valid UTF-8, fed in pieces. Also notes whether any byte was not ASCII.
class Utf8Check {
  public:
    void feed(std::string_view bytes);
    // Valid when the input ended on a whole character.
    bool valid() const { return valid_ && pending_ == 0; }
    bool sawNonAscii() const { return nonAscii_; }

  private:
    bool valid_ = true;
    bool nonAscii_ = false;
    int pending_ = 0;             // continuation bytes still expected
    unsigned char lower_ = 0x80;  // range of the next continuation byte
    unsigned char upper_ = 0xBF;
};

}  // namespace csvview
