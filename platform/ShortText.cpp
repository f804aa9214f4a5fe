#include "platform/ShortText.h"

namespace platform {

// Out of line, so that the short copy stays small enough to be inlined where it is used.
void assignOtherText(std::string& to, std::string_view text) {
    to.assign(text);
}

}  // namespace platform
