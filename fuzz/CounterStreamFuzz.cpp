// Counter frames reassembled from arbitrary cuts decode as those of the uncut stream, and a
// decoded frame always carries a time of day. Only the frames are compared: in a run of "]"
// the cut decides which pair is the terminator, so the count of garbage pieces may differ.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "link/records/CounterStreamParser.h"
#include "link/records/RecordReassembler.h"

namespace {

std::string describe(QByteArrayView frameText) {
    const auto frame = unitlink::decodeCounterFrame(frameText);
    if (!frame) return "bad";
    if (frame->hour < 0 || frame->hour > 23 || frame->minute < 0 || frame->minute > 59 ||
        frame->second < 0 || frame->second > 59 || (frame->channel != 0 && frame->channel != 1))
        std::abort();
    return std::to_string(frame->channel) + '|' + std::to_string(frame->Seq) + '|' +
           std::to_string(frame->CountSum) + '|' + std::to_string(frame->CountPer) + '|' +
           std::to_string(frame->NumofCoeff) + '|' +
           std::string(frame->TimeStamp.data(), std::size_t(frame->TimeStamp.size())) + '|' +
           std::to_string(frame->SampleSeconds);
}

std::vector<std::string> framesOf(const std::vector<std::string_view>& pieces) {
    unitlink::RecordReassembler reassembler("]]");
    std::vector<std::string> frames;
    for (std::string_view piece : pieces) {
        reassembler.feed(QByteArrayView(piece.data(), qsizetype(piece.size())),
                         [&](QByteArrayView whole) {
                             unitlink::parseCounterStream(
                                 whole, [&](QByteArrayView f) { frames.push_back(describe(f)); });
                         });
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CutStream input = fuzzsupport::splitCutStream(data, size);
    if (framesOf(fuzzsupport::pieces(input)) != framesOf({input.stream})) std::abort();
    return 0;
}
