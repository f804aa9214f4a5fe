// Sample lines reassembled from arbitrary cuts are the lines of the uncut stream.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "link/records/AnalogStreamParser.h"
#include "link/records/RecordReassembler.h"

namespace {

std::string text(QByteArrayView view) {
    return std::string(view.data(), std::size_t(view.size()));
}

// Feeds each piece to one CR LF reassembler and parses each completed record. Each sample becomes
// one "|"-joined string of channel and texts, so two runs compare as plain vectors.
std::vector<std::string> recordsOf(const std::vector<std::string_view>& pieces) {
    unitlink::RecordReassembler reassembler("\r\n");
    std::vector<std::string> records;
    for (std::string_view piece : pieces) {
        reassembler.feed(
            QByteArrayView(piece.data(), qsizetype(piece.size())), [&](QByteArrayView whole) {
                unitlink::parseAnalogStream(whole, [&](const unitlink::AnalogRecord& r) {
                    // Any channel other than 0 or 1 counts as a failure, even when both runs
                    // agree.
                    if (r.channel != 0 && r.channel != 1) std::abort();
                    records.push_back(std::to_string(r.channel) + '|' + text(r.dataText) + '|' +
                                      text(r.scaledText) + '|' + text(r.unitText) + '|' +
                                      text(r.timeText) + '|' + text(r.levelText) + '|' +
                                      text(r.levelScaleText));
                });
            });
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CutStream input = fuzzsupport::splitCutStream(data, size);
    const std::vector<std::string> whole = recordsOf({input.stream});
    // The same bytes, once whole and once cut at the lengths from the leading bytes, must give
    // identical records in identical order. Any difference aborts.
    if (recordsOf(fuzzsupport::pieces(input)) != whole) std::abort();
    return 0;
}
