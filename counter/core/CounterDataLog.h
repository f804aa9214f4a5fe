#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string_view>

#include "counter/core/CTChannelClass.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace counter {

class CTChartWithTarget;

// The two data logs of a counter input.
enum class CounterLogKind { Results, ResultsWithTarget };

// "実績" or "実績と目標値": the kind's words in file names and files.
QString counterLogKindText(CounterLogKind kind);

// "[…作成]ログ_" + kind + "_入力" + input, without ".csv".
QString counterLogBaseName(CounterLogKind kind, int input, const csvout::OutputContext& context);

// The results log's bytes (CP932, CR LF) for the samples waiting in the channel: each row is the
// unit's time stamp as received and the count total times the coefficient it came with.
QByteArray resultsLogContent(const CTChannelClass& channel, int input);

// Writes the waiting samples into the channel's results folder (hands them to the output service,
// which keeps them until written, when there is one) and empties the buffer. Without a service a
// failure goes to the status line. Nothing happens while no sample waits.
platform::Status writeResultsLog(CTChannelClass& channel, int input,
                                 const csvout::OutputContext& context);

// The results-with-target log's bytes for the day in the chart: one row per minute that holds a
// result or a target, from the start row on, with its date and time; "No Data,No Data,???"
// when nothing was charted. The times count from the first result's stamp. Stamps whose date is
// not a calendar date (a unit whose clock was never set) are dated from `writtenAt`, the PC's
// time of the write: the day is the one on which the working day started, also when the write
// comes after midnight.
QByteArray resultsWithTargetLogContent(const CTChartWithTarget& chart, int input,
                                       const QDateTime& writtenAt);

// Writes the day's results-with-target log into `folder` (hands it to the output service when
// there is one); the PC's clock dates a unit that sends no date. A failure goes to the
// status line and leaves the day due again; a written day without results is not announced.
platform::Status writeResultsWithTargetLog(CTChartWithTarget& chart, int input,
                                           const QString& folder,
                                           const csvout::OutputContext& context);

// Whether this sample passed the end of the input's working day (the time of the chart's last
// row): exactly at the end minute when samples come more often than once a minute, otherwise
// when the end minute lies after the minute of the result charted before this sample and not
// after this sample's. That result is the previous one when this sample was just charted, else
// the latest. A yes clears the chart's log flag, so a day's log is written once.
bool isTargetLogDue(CTChartWithTarget& chart, std::string_view timeStamp,
                    std::int32_t SampleSeconds, bool sampleCharted = true);

}  // namespace counter
