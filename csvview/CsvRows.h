#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace csvview {

// The data rows of a file as read, packed in one buffer: a million rows cost little
// more than their text.
class CsvRows {
  public:
    void clear();
    void reserveBytes(std::size_t bytes) { text_.reserve(bytes); }
    void append(std::string_view row);
    int size() const { return static_cast<int>(ends_.size()); }
    // Row i, 0-based (the file's data row i + 1).
    std::string_view row(int i) const;
    std::size_t textBytes() const { return text_.size(); }

  private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

}  // namespace csvview
