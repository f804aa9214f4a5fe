// Any datagram on the search port: only a 40-byte unit answer decodes, and nothing of it can
// break a list cell (no control character in the name) or change the notice's size.
#include <cstdlib>

#include "discovery/SearchProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto answer = discovery::decodeAnswer(datagram);
    if (!answer) return 0;
    if (datagram.size() != discovery::kAnswerSize ||
        answer->unitName.size() != discovery::kUnitNameSize)
        std::abort();
    for (const QChar c : answer->unitNameText()) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) std::abort();
    }
    if (discovery::buildUnitNotice(datagram).size() != 16) std::abort();
    return 0;
}
