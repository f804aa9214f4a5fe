#include "platform/ShortText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every length around the two-piece copies (8 to 16 and 17 to 32 bytes), replacing texts of the
// same and of other lengths, so that a piece copied to the wrong place or a length kept shows.
TEST(ShortTextTest, AssignedTextIsTheNewTextWhole) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    for (std::size_t newLength = 0; newLength <= source.size(); ++newLength) {
        for (const std::size_t oldLength :
             {std::size_t{0}, std::size_t{7}, newLength, std::size_t{12}, std::size_t{24}}) {
            std::string to(oldLength, '#');
            const std::string expected = source.substr(source.size() - newLength);
            platform::assignText(to, expected);
            EXPECT_EQ(to, expected) << "new " << newLength << " old " << oldLength;
            EXPECT_EQ(to.c_str()[to.size()], '\0') << "new " << newLength << " old " << oldLength;
        }
    }
}

TEST(ShortTextTest, WrittenTextTakesItsOwnBytesOnly) {
    const std::string source = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    for (std::size_t length = 0; length <= source.size(); ++length) {
        std::string buffer(source.size() + 8, '#');
        const char* end =
            platform::writeText(buffer.data(), std::string_view(source).substr(0, length));
        EXPECT_EQ(end, buffer.data() + length) << length;
        EXPECT_EQ(buffer, source.substr(0, length) + std::string(buffer.size() - length, '#'))
            << length;
    }
}

TEST(ShortTextTest, TextAssignedToItselfStays) {
    std::string to = "12:34:56";
    platform::assignText(to, to);
    EXPECT_EQ(to, "12:34:56");
}

}  // namespace
