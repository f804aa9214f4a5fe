#pragma once

#include <QByteArrayView>
#include <functional>

// Not `link`: that name is taken by the POSIX function link() in the global namespace.
namespace unitlink {

// One sample line cut into its texts. The views point into the chunk being parsed and are
// valid only during the consumer call; numbers are the consumer's business.
struct AnalogRecord {
    int channel = 0;  // 0 or 1
    QByteArrayView dataText;
    QByteArrayView scaledText;  // empty when the line carries no scaled value
    QByteArrayView unitText;    // CP932 bytes; empty when there is no scaled value
    QByteArrayView timeText;
    QByteArrayView levelText;       // "0" when the line has no bracket part
    QByteArrayView levelScaleText;  // "0" when the bracket part has no second number
};

using AnalogRecordConsumer = std::function<void(const AnalogRecord&)>;

// Cuts the text into CR LF lines and hands each sample line to the consumer, in order.
// A line that names no channel, or that cannot be cut into all its texts, is skipped on its
// own; the lines after it are still parsed. Returns the number of records handed over.
int parseAnalogStream(QByteArrayView chunk, const AnalogRecordConsumer& consumer);

}  // namespace unitlink
