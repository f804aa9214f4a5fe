/*
 * Turns each record the stream parser hands over into one string with its fields joined by bars,
 * so tests compare whole records as plain strings and a mismatch prints every text at once.
 */
#include "tests/link/AnalogRecordText.h"

#include "link/records/AnalogStreamParser.h"

namespace testlink {

std::string recordText(int channel, QByteArrayView data, QByteArrayView scaled, QByteArrayView unit,
                       QByteArrayView time, QByteArrayView level, QByteArrayView levelScale) {
    std::string text = std::to_string(channel);
    for (QByteArrayView part : {data, scaled, unit, time, level, levelScale}) {
        text += '|';
        text.append(part.data(), static_cast<size_t>(part.size()));
    }
    return text;
}

std::vector<std::string> recordsOf(QByteArrayView chunk) {
    std::vector<std::string> records;
    // Each record is copied into a string inside the callback, so the result stays usable after
    // the chunk's bytes are gone.
    unitlink::parseAnalogStream(chunk, [&](const unitlink::AnalogRecord& r) {
        records.push_back(recordText(r.channel, r.dataText, r.scaledText, r.unitText, r.timeText,
                                     r.levelText, r.levelScaleText));
    });
    return records;
}

}  // namespace testlink
