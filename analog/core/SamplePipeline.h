#pragma once

#include <string_view>

#include "analog/core/AnalogStores.h"
#include "analog/core/CombinedChannelStore.h"
#include "analog/core/KorvexChannelClass.h"
#include "csvout/OutputContext.h"

namespace unitlink {
struct AnalogRecord;
}

namespace analog {

// The texts of one sample as the unit sent them (CP932 bytes).
struct SampleTexts {
    std::string_view dataText;
    std::string_view scaledText;  // empty when the sample has no scaled value
    std::string_view unitText;
    std::string_view timeText;
    std::string_view levelText;
    std::string_view levelScaleText;
};

// One sample of `channel` (Ch0 or Ch1): stores it there and in the combined store `all`,
// averages it, tests it against the thresholds (maybe writing an alert file) and, while
// logging runs, logs it (maybe writing data-log files).
//
// A data text that is not a number is kept as an empty value (a gap in the histories, an
// empty cell in the logs) and takes no part in averaging or threshold checks; a scaled text
// that is not a number counts as no scaled value; a level text gives its leading number or 0.
void processChannelSample(KorvexChannelClass& channel, CombinedChannelStore& all,
                          const SampleTexts& texts, bool isLogging,
                          const csvout::OutputContext& context);

// The same for a record of the stream parser.
void processChannelSample(AnalogStores& stores, const unitlink::AnalogRecord& record,
                          bool isLogging, const csvout::OutputContext& context);

}  // namespace analog
