#include "counter/core/CounterFramePipeline.h"

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterDataLog.h"
#include "counter/core/CounterForcedOutput.h"
#include "link/records/CounterStreamParser.h"  // CounterFrame

namespace counter {
namespace {

std::string_view bytes(QByteArrayView view) {
    return {view.data(), static_cast<std::size_t>(view.size())};
}

// Channel 0's clock drives the targets of both inputs; until it has a sample, the input's own.
std::string_view targetClock(CounterStores& stores, std::string_view ownStamp) {
    const std::string_view clock0 = stores.channel(0).GetLatestData_Timestamp();
    return clock0.empty() ? ownStamp : clock0;
}

}  // namespace

bool processCounterFrame(CounterStores& stores, const unitlink::CounterFrame& frame, bool isLogging,
                         const csvout::OutputContext& context) {
    const int ch = frame.channel;
    const std::string_view stamp = bytes(frame.TimeStamp);
    CTChannelClass& channel = stores.channel(ch);
    CTChartWithTarget& chart = stores.chart(ch);

    stores.SampleSeconds = frame.SampleSeconds;
    channel.setStreamData(frame.Seq, frame.CountSum, frame.CountPer, frame.NumofCoeff, stamp);
    const int minutes = stores.targets.getMinutesFromStartToTarget(ch, frame.hour, frame.minute);
    const std::int64_t results = std::int64_t{frame.CountSum} * frame.NumofCoeff;

    // The day change is decided before charting: a sample that starts a new day belongs to
    // the new day only, so the ending day's log never holds it.
    const bool newDay =
        isNewWorkDay(stores.targets, ch, chart, channel.GetPreviousData_Timestamp(), stamp);
    const bool charted = !newDay && chart.setActualResults(minutes, stamp, results);

    if (isLogging && channel.getLoggingSetting_CheckLog() == 1) {
        // A full buffer means its file failed to empty it; write again rather than drop.
        if (!channel.setLogData(frame.CountSum, frame.NumofCoeff, stamp)) {
            (void)writeResultsLog(channel, ch, context);
            (void)channel.setLogData(frame.CountSum, frame.NumofCoeff, stamp);
        }
        if (channel.getLogData_Top() >= channel.getLoggingSetting_CSVDataSize()) {
            (void)writeResultsLog(channel, ch, context);
        }
    }

    if (stores.targets.getDatalog_use_datalog(ch) == 1 &&
        isTargetLogDue(chart, stamp, frame.SampleSeconds, charted)) {
        (void)writeResultsWithTargetLog(chart, ch, stores.targets.getDatalog_output_dir(ch),
                                        context);
    }

    if (newDay) {
        // Results of the ending day that were not written yet (a unit that stayed silent past
        // the end of the day) are written before the chart forgets them.
        (void)writePendingTargetLog(stores, ch, context);
        chart.RefreshChart();
        chart.setActualResults(minutes, stamp, results);
        chart.SetDatalogOutputtable(true);
    }

    if (stores.targets.getTargetSetting_Length(ch) >= 1) {
        if (!stores.targets.searchTargetIndexId(ch, targetClock(stores, stamp))) return false;
    }
    return true;
}

void searchCurrentTargets(CounterStores& stores) {
    for (int ch = 0; ch < CounterStores::kInputs; ++ch) {
        if (stores.targets.getTargetSetting_Length(ch) < 1) continue;
        const std::string_view clock =
            targetClock(stores, stores.channel(ch).GetLatestData_Timestamp());
        if (!clock.empty()) (void)stores.targets.searchTargetIndexId(ch, clock);
    }
}

}  // namespace counter
