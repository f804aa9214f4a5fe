#pragma once

#include "counter/core/CounterStores.h"
#include "csvout/OutputContext.h"

namespace unitlink {
struct CounterFrame;
}

namespace counter {

// The steps of one decoded frame of input `frame.channel`: store the sample, chart its result
// (unless it starts a new working day), log it while logging runs (maybe writing a results
// file), write the ending day's results-with-target log when it falls due, start a new working
// day with this sample as its first result, and look up the input's current target. False when
// a step failed; the steps before it stay done.
bool processCounterFrame(CounterStores& stores, const unitlink::CounterFrame& frame, bool isLogging,
                         const csvout::OutputContext& context);

// Looks up the current target of each input again by the clock the frames use, as after a
// reload of the target lists, which puts every input back at its start entry: a silent unit's
// panel then shows the target of the time it last sent. An input without samples on that
// clock keeps its start entry.
void searchCurrentTargets(CounterStores& stores);

}  // namespace counter
