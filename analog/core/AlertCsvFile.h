#pragma once

#include <QByteArray>
#include <QString>

#include "analog/core/KorvexChannelClass.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace analog {

// The alert kind the channel's files are about: the raw sample, or the average that is on.
AlertKind alertFileKind(const KorvexChannelClass& channel);

// The file's bytes (CP932, CR LF) for the alert value at index AlertCntUp.
QByteArray alertCsvContent(const KorvexChannelClass& channel, const QString& whichLimit);

// Writes the channel's alert file into its CSVOutputDir and closes the alert window, also when
// the file cannot be written. The outcome goes to the status line as well.
platform::Status writeAlertCSVFile(KorvexChannelClass& channel, const QString& whichLimit,
                                   const csvout::OutputContext& context);

}  // namespace analog
