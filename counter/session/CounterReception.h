#pragma once

#include <QByteArrayView>
#include <functional>

#include "counter/core/CounterStores.h"
#include "csvout/OutputContext.h"

namespace unitlink {
struct CounterFrame;
}

namespace counter {

// Hears of each frame once it is processed.
using ProcessedFrame = std::function<void(const unitlink::CounterFrame&)>;

// What became of the frames of one reception.
struct CounterReceptionCounts {
    int processed = 0;
    int bad = 0;  // frames that did not decode, or whose steps failed
};

// The text between "[[" and "]]" decoded and processed (counter::processCounterFrame); a frame
// that does not decode changes nothing.
bool processCounterFrame(CounterStores& stores, QByteArrayView frameText, bool isLogging,
                         const csvout::OutputContext& context,
                         const ProcessedFrame& processed = {});

// Every frame of a reception in order; a bad frame is skipped on its own.
CounterReceptionCounts parseCounterStream(CounterStores& stores, QByteArrayView text,
                                          bool isLogging, const csvout::OutputContext& context,
                                          const ProcessedFrame& processed = {});

}  // namespace counter
