#pragma once

#include <QByteArrayView>

#include "counter/core/CounterStores.h"
#include "csvout/OutputContext.h"

namespace unitlink {
struct CounterFrame;
}

namespace counter {

// What became of the frames of one reception.
struct CounterReceptionCounts {
    int processed = 0;
    int bad = 0;  // frames that did not decode, or whose steps failed
};

// The steps of one decoded frame of input `frame.channel`: store the sample, chart its result
// (unless it starts a new working day), log it while logging runs (maybe writing a results
// file), write the ending day's results-with-target log when it falls due, start a new working
// day with this sample as its first result, and look up the input's current target. False when
// a step failed; the steps before it stay done.
bool processCounterFrame(CounterStores& stores, const unitlink::CounterFrame& frame, bool isLogging,
                         const csvout::OutputContext& context);

// The same for the text between "[[" and "]]"; a frame that does not decode changes nothing.
bool processCounterFrame(CounterStores& stores, QByteArrayView frameText, bool isLogging,
                         const csvout::OutputContext& context);

// Looks up the current target of each input again by the clock the frames use, as after a
// reload of the target lists, which puts every input back at its start entry: a silent unit's
// panel then shows the target of the time it last sent. An input without samples on that
// clock keeps its start entry.
void searchCurrentTargets(CounterStores& stores);

// Every frame of a reception in order; a bad frame is skipped on its own.
CounterReceptionCounts parseCounterStream(CounterStores& stores, QByteArrayView text,
                                          bool isLogging, const csvout::OutputContext& context);

}  // namespace counter
