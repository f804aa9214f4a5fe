#pragma once

#include <QByteArrayView>
#include <functional>

#include "analog/core/AnalogStores.h"
#include "csvout/OutputContext.h"

namespace unitlink {
struct AnalogRecord;
}

namespace analog {

// Every sample line of a reception decoded and processed in order
// (analog::processChannelSample); returns the number of lines.
int parseAnalogStream(AnalogStores& stores, QByteArrayView text, bool isLogging,
                      const csvout::OutputContext& context);
// The same, and `processed` hears of each record once it is processed.
int parseAnalogStream(AnalogStores& stores, QByteArrayView text, bool isLogging,
                      const csvout::OutputContext& context,
                      const std::function<void(const unitlink::AnalogRecord&)>& processed);

}  // namespace analog
