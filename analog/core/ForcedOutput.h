#pragma once

#include <QString>

#include "analog/core/AnalogStores.h"
#include "csvout/OutputContext.h"
#include "platform/Status.h"

namespace analog {

// Writes out the files still being collected: csvType "Alert" the open alert windows of Ch0
// and Ch1; "Datalog", while logging runs, the partial data-log blocks of Ch0 then Ch1. Any
// other type does nothing. Every file is reported on the status line; the result is the first
// failure, if any.
platform::Status ForcedOutputCSVFileUnderConstruction(AnalogStores& stores, const QString& csvType,
                                                      bool isLogging,
                                                      const csvout::OutputContext& context);

}  // namespace analog
