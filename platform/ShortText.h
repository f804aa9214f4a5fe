#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Replaces the text of `to` by `text`. The sample path stores the same time stamp in several
// histories for every sample: a text of 8 to 16 bytes that replaces one of the same length is
// copied in two fixed-size pieces, without the library call of std::string::assign.
void assignOtherText(std::string& to, std::string_view text);

inline void assignText(std::string& to, std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 8 && n <= 16 && to.size() == n && text.data() != to.data()) {
        char* const d = to.data();
        std::memcpy(d, text.data(), 8);
        std::memcpy(d + n - 8, text.data() + n - 8, 8);
    } else {
        assignOtherText(to, text);
    }
}

}  // namespace platform
