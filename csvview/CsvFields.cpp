/*
 * Gives the n-th comma-separated field of a line by skipping n commas and cutting at the next one;
 * quotes get no special handling.
 */
#include "csvview/CsvFields.h"

namespace csvview {

std::optional<std::string_view> csvField(std::string_view line, int n) {
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        line.remove_prefix(comma + 1);
    }
    return line.substr(0, line.find(','));
}

}  // namespace csvview
