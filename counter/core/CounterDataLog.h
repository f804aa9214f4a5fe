#pragma once

#include <QByteArray>
#include <QDate>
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

// Writes the waiting samples into the channel's results folder and empties the buffer, also
// when the file cannot be written (the failure goes to the status line, so the buffer never
// overruns). Nothing happens while no sample waits.
platform::Status writeResultsLog(CTChannelClass& channel, int input,
                                 const csvout::OutputContext& context);

}  // namespace counter
