#pragma once

#include <QByteArrayView>

#include "analog/core/AnalogStores.h"
#include "csvout/OutputContext.h"

namespace analog {

// Every sample line of a reception decoded and processed in order
// (analog::processChannelSample); returns the number of lines.
int parseAnalogStream(AnalogStores& stores, QByteArrayView text, bool isLogging,
                      const csvout::OutputContext& context);

}  // namespace analog
