#pragma once

#include <QByteArray>
#include <QString>

#include "analog/core/KorvexChannelClass.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace analog {

// "データ値", "スケール変換値", "単純平均データ値", … : the kind's words in names and files.
QString logKindText(LogKind kind);

// The file's bytes (CP932, CR LF) for the rows collected so far.
QByteArray dataLogCsvContent(const KorvexChannelClass& channel, LogKind kind);

// Writes the block collected for that kind into the kind's folder (hands it to the output
// service when there is one) and empties the block. Nothing happens for an empty block. The
// outcome goes to the status line as well.
platform::Status writeDataLogCSVFile(KorvexChannelClass& channel, LogKind kind,
                                     const csvout::OutputContext& context);

}  // namespace analog
