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

}  // namespace platform
