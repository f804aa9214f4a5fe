#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzzsupport {

// The fuzzer's bytes as a stream plus the places to cut it: the first byte says how many cut
// lengths follow (up to 15), each one byte; the rest is the stream. A stream fed in these
// pieces must give what it gives in one piece.
struct CutStream {
    std::vector<std::size_t> cuts;
    std::string_view stream;
};

inline CutStream splitCutStream(const std::uint8_t* data, std::size_t size) {
    CutStream result;
    if (size == 0) return result;
    std::size_t count = data[0] & 0x0f;
    std::size_t pos = 1;
    for (; count > 0 && pos < size; --count, ++pos) result.cuts.push_back(data[pos] + 1);
    result.stream = std::string_view(reinterpret_cast<const char*>(data) + pos, size - pos);
    return result;
}

// The stream in pieces of the chosen lengths, cycling through them; one piece without cuts.
inline std::vector<std::string_view> pieces(const CutStream& input) {
    std::vector<std::string_view> out;
    std::string_view rest = input.stream;
    for (std::size_t i = 0; !rest.empty(); ++i) {
        const std::size_t n = input.cuts.empty() ? rest.size() : input.cuts[i % input.cuts.size()];
        out.push_back(rest.substr(0, n));
        rest.remove_prefix(std::min(n, rest.size()));
    }
    return out;
}

}  // namespace fuzzsupport
