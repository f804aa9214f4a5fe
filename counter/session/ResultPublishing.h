#pragma once

#include <QString>

#include "counter/core/CounterStores.h"

namespace monitor {
class UnitPublisher;
}
namespace unitlink {
struct CounterFrame;
}

namespace counter {

// One counter result at the broker, once the frame is processed: the result against the
// input's current target.
void publishResult(monitor::UnitPublisher& publisher, const CounterStores& stores,
                   const unitlink::CounterFrame& frame, const QString& received);

}  // namespace counter
