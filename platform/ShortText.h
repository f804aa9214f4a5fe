#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Replaces the text of `to` by `text`. The sample paths store the same time stamp in several
// histories for every sample: a text of 8 to 32 bytes that replaces one of the same length is
// copied in two fixed-size pieces, without the library call of std::string::assign.
void assignOtherText(std::string& to, std::string_view text);

inline void assignText(std::string& to, std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 8 && n <= 32 && to.size() == n && text.data() != to.data()) {
        char* const d = to.data();
        const char* const s = text.data();
        if (n <= 16) {
            std::memcpy(d, s, 8);
            std::memcpy(d + n - 8, s + n - 8, 8);
        } else {
            std::memcpy(d, s, 16);
            std::memcpy(d + n - 16, s + n - 16, 16);
        }
    } else {
        assignOtherText(to, text);
    }
}

// Writes the bytes of `text` at `out`, and no byte after them, and returns their end; a text of 8
// to 32 bytes in two fixed-size pieces.
inline char* writeText(char* out, std::string_view text) {
    const std::size_t n = text.size();
    const char* const s = text.data();
    if (n >= 8 && n <= 16) {
        std::memcpy(out, s, 8);
        std::memcpy(out + n - 8, s + n - 8, 8);
    } else if (n > 16 && n <= 32) {
        std::memcpy(out, s, 16);
        std::memcpy(out + n - 16, s + n - 16, 16);
    } else if (n != 0) {
        std::memcpy(out, s, n);
    }
    return out + n;
}

}  // namespace platform
