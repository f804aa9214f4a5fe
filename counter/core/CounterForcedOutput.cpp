/*
 * Forces out the counter logs that are still being collected, either one input's pending
 * results-with-target log or every input's file of one type. A failing input does not stop the
 * rest, and only the first failure is returned.
 */
#include "counter/core/CounterForcedOutput.h"

#include <optional>

#include "counter/core/CounterDataLog.h"

namespace counter {

platform::Status writePendingTargetLog(CounterStores& stores, int input,
                                       const csvout::OutputContext& context) {
    CTChartWithTarget& chart = stores.chart(input);
    // The write needs both conditions: the input's datalog setting must be exactly 1, and its
    // chart must still hold results not yet written. Otherwise nothing is written and the call
    // counts as a success.
    if (stores.targets.getDatalog_use_datalog(input) != 1 || !chart.IsDatalogOutputtable()) {
        return platform::Status::success();
    }
    chart.SetDatalogOutputtable(false);
    return writeResultsWithTargetLog(chart, input, stores.targets.getDatalog_output_dir(input),
                                     context);
}

platform::Status ForcedOutputCSVFileUnderConstruction(CounterStores& stores, const QString& csvType,
                                                      bool isLogging,
                                                      const csvout::OutputContext& context) {
    // Every input is written even after a failure. If inputs 0 and 1 both fail, input 0's status
    // is the one returned.
    std::optional<platform::Status> firstFailure;
    const auto keep = [&firstFailure](platform::Status status) {
        if (!status.ok() && !firstFailure) firstFailure = std::move(status);
    };
    if (csvType == QLatin1String("Datalog") && isLogging) {
        for (int ch = 0; ch < CounterStores::kInputs; ++ch) {
            keep(writeResultsLog(stores.channel(ch), ch, context));
        }
    } else if (csvType == QLatin1String("ResultsWithTarget")) {
        for (int ch = 0; ch < CounterStores::kInputs; ++ch) {
            keep(writePendingTargetLog(stores, ch, context));
        }
    }
    return firstFailure.value_or(platform::Status::success());
}

}  // namespace counter
