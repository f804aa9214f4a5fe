/*
 * Stores rows end to end in one string and records each row's end offset.
 */
#include "csvview/CsvRows.h"

namespace csvview {

void CsvRows::clear() {
    text_.clear();
    ends_.clear();
}

void CsvRows::append(std::string_view row) {
    text_.append(row);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

// Row i spans from row i − 1's end to its own. Example: "ab" and "cde" give ends {2,5}, so row(1)
// is bytes 2 to 5, "cde".
std::string_view CsvRows::row(int i) const {
    const auto k = static_cast<std::size_t>(i);
    const std::uint32_t begin = k == 0 ? 0 : ends_[k - 1];
    return std::string_view(text_).substr(begin, ends_[k] - begin);
}

}  // namespace csvview
