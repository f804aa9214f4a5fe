#pragma once

#include <QString>

#include "counter/core/CounterStores.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace counter {

// The day's results-with-target log of one input, when the input asks for it and its chart
// holds results not written yet; the chart's log flag is cleared once the file is handed over.
platform::Status writePendingTargetLog(CounterStores& stores, int input,
                                       const csvout::OutputContext& context);

// Writes out the counter files still being collected: csvType "Datalog", while logging runs,
// the waiting results of input 0 then input 1; "ResultsWithTarget" the day's results-with-target
// log of every input that asks for it and has results not yet written. Any other type does
// nothing. Every file is reported on the status line; the result is the first failure, if any.
platform::Status ForcedOutputCSVFileUnderConstruction(CounterStores& stores, const QString& csvType,
                                                      bool isLogging,
                                                      const csvout::OutputContext& context);

}  // namespace counter
