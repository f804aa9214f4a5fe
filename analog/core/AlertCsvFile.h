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

// Writes the channel's alert file into its CSVOutputDir (hands it to the output service when
// there is one) and closes the alert window. The outcome goes to the status line as well.
platform::Status writeAlertCSVFile(KorvexChannelClass& channel, const QString& whichLimit,
                                   const csvout::OutputContext& context);

}  // namespace analog
