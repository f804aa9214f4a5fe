/*
 * Builds one result message from a processed frame and the input's current target. It then
 * publishes the message under "counter" for the frame's input.
 */
#include "counter/session/ResultPublishing.h"

#include "link/records/CounterStreamParser.h"
#include "monitor/core/UnitPublisher.h"

namespace counter {

void publishResult(monitor::UnitPublisher& publisher, const CounterStores& stores,
                   const unitlink::CounterFrame& frame, const QString& received) {
    const int input = frame.channel;
    mqtt::CounterResultMessage message;
    message.head = publisher.head(input, received);
    message.time = mqtt::counterTime(frame.TimeStamp);
    message.count = frame.CountSum;
    message.coefficient = frame.NumofCoeff;
    // The multiplication is done in 64 bits. For example, 100000 × 50000 = 5000000000 fits,
    // although it exceeds the int32 range.
    message.result = std::int64_t{frame.CountSum} * frame.NumofCoeff;
    // The target is filled in only when the input has at least one target entry.
    if (stores.targets.getTargetSetting_Length(input) >= 1) {
        message.target = stores.targets.getTargetSetting_Current_Target_Value(input);
    }
    publisher.publish("counter", input, mqtt::counterResultPayload(message));
}

}  // namespace counter
