/*
 * Runs each frame cut from a reception through decoding and the counter frame processing. It
 * counts how many frames succeed and how many are bad.
 */
#include "counter/session/CounterReception.h"

#include "counter/core/CounterFramePipeline.h"
#include "link/records/CounterStreamParser.h"

namespace counter {

bool processCounterFrame(CounterStores& stores, QByteArrayView frameText, bool isLogging,
                         const csvout::OutputContext& context, const ProcessedFrame& processed) {
    const std::optional<unitlink::CounterFrame> frame = unitlink::decodeCounterFrame(frameText);
    // An undecodable frame returns before any store changes, and the callback is not called.
    if (!frame) return false;
    const bool ok = processCounterFrame(stores, *frame, isLogging, context);
    // The callback runs even when processing reports failure.
    if (processed) processed(*frame);
    return ok;
}

CounterReceptionCounts parseCounterStream(CounterStores& stores, QByteArrayView text,
                                          bool isLogging, const csvout::OutputContext& context,
                                          const ProcessedFrame& processed) {
    CounterReceptionCounts counts;
    const unitlink::CounterStreamCounts cut =
        unitlink::parseCounterStream(text, [&](QByteArrayView frameText) {
            if (processCounterFrame(stores, frameText, isLogging, context, processed)) {
                ++counts.processed;
            } else {
                ++counts.bad;
            }
        });
    // Frames that the stream cutter itself rejected are added to bad.
    counts.bad += cut.badFrames;
    return counts;
}

}  // namespace counter
