/*
 * Binds the unit stream decoder to the sample pipeline. Each decoded record is processed into the
 * stores at once, and the second overload then hands the same record to the caller. The callback
 * therefore always sees the stores already updated for that record.
 */
#include "analog/session/AnalogReception.h"

#include "analog/core/SamplePipeline.h"
#include "link/records/AnalogStreamParser.h"

namespace analog {

int parseAnalogStream(AnalogStores& stores, QByteArrayView text, bool isLogging,
                      const csvout::OutputContext& context) {
    return unitlink::parseAnalogStream(text, [&](const unitlink::AnalogRecord& record) {
        processChannelSample(stores, record, isLogging, context);
    });
}

int parseAnalogStream(AnalogStores& stores, QByteArrayView text, bool isLogging,
                      const csvout::OutputContext& context,
                      const std::function<void(const unitlink::AnalogRecord&)>& processed) {
    return unitlink::parseAnalogStream(text, [&](const unitlink::AnalogRecord& record) {
        processChannelSample(stores, record, isLogging, context);
        processed(record);
    });
}

}  // namespace analog
