#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <optional>

namespace unitlink {

// One counter frame cut into its values. The time stamp points into the text being decoded and
// is valid only as long as that text.
struct CounterFrame {
    int channel = 0;  // 0 when field 1 holds "Ch=0", else 1
    std::int32_t Seq = 0;
    std::int32_t CountSum = 0;
    std::int32_t CountPer = 0;
    std::int32_t NumofCoeff = 0;
    QByteArrayView TimeStamp;  // "yy/mm/dd(Www)hh:mm:ss", the bytes as received
    std::int32_t SampleSeconds = 0;
    // The clock of the time stamp, already checked to be a time of day.
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Decodes the text between "[[" and "]]": at least seven ","-separated fields taken by
// position. nullopt for a bad frame: too few fields, a missing "=", "<" or ">", a number that
// is no 32-bit integer, or a time stamp whose clock after ")" is not h:m:s within a day or that
// holds control characters.
std::optional<CounterFrame> decodeCounterFrame(QByteArrayView frameText);

// A unit's number text: blanks around it allowed, a fraction rounded to the nearest integer
// (halves to even); nullopt for no number or one outside 32 bits.
std::optional<std::int32_t> counterNumber(QByteArrayView text);

struct CounterStreamCounts {
    int frames = 0;     // frame texts handed over
    int badFrames = 0;  // pieces cut off before "[[" or missing it
};

using CounterFrameConsumer = std::function<void(QByteArrayView frameText)>;

// Cuts the text at every "]]" and hands the frame text of each piece to the consumer, in
// order; the text after the last "]]" is not a frame. A piece without "[[" is a bad frame and
// skipped on its own. A piece with several "[[" holds a frame cut short by a newer one: the
// text after the last "[[" is the frame, the cut one is bad.
CounterStreamCounts parseCounterStream(QByteArrayView text, const CounterFrameConsumer& consumer);

}  // namespace unitlink
