/*
 * Turns one sample's texts into stored values and runs them through the channel's processing.
 * Numbers are parsed through a fast path for short plain decimals, with the general conversion as
 * fallback. The sample is then added to the combined store and the channel, fed into the channel's
 * average, tested against the thresholds and, while logging, logged, with any full log block
 * flushed to its file. The steps keep a fixed order because the threshold test may read the
 * average that this same sample has just completed. The record overload only wraps the parser
 * record's byte views as SampleTexts.
 */
#include "analog/core/SamplePipeline.h"

#include <cstdint>
#include <optional>

#include "analog/core/AlertCheck.h"
#include "analog/core/DataLogFile.h"
#include "link/records/AnalogStreamParser.h"
#include "platform/NumberText.h"

namespace analog {
namespace {

// A plain decimal of up to seven digits ("512", "-12.5", "3.08"): the digits and the power
// of ten are exact floats and one IEEE division rounds correctly, as the general conversion
// does. False for any other text, which takes the general conversion.
bool plainDecimal(std::string_view text, float& value) {
    static constexpr float kPow10[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const start = p;
    std::uint32_t mantissa = 0;
    for (; p != end; ++p) {
        // The subtraction is unsigned, so a character below '0' wraps to a large value, and the
        // single test `digit > 9` rejects characters on both sides of the digit range.
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
        if (digit > 9) break;
        mantissa = mantissa * 10 + digit;
    }
    const auto integerDigits = p - start;
    // The whole text is digits. "-" alone and the empty text have no digits and fail here. Seven
    // digits at most keep the mantissa at or below 9,999,999, which is under 2^24 and so converts
    // to float exactly.
    if (p == end) {
        if (integerDigits == 0 || integerDigits > 7) return false;
        value = negative ? -static_cast<float>(mantissa) : static_cast<float>(mantissa);
        return true;
    }
    // Anything other than a point after the digits fails: "1e5", "+5", " 5". So do ".5" (no
    // integer digit) and seven integer digits followed by a point.
    if (*p != '.' || integerDigits == 0 || integerDigits > 6) return false;
    const char* const point = p;
    for (++p; p != end; ++p) {
        const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(*p) - '0');
        // The position check counts the point as well, so integer and fraction digits together
        // never exceed seven. The fraction therefore has at most six digits, which keeps the index
        // into kPow10 in range.
        if (digit > 9 || p - start > 7) return false;
        mantissa = mantissa * 10 + digit;
    }
    const auto fraction = end - point - 1;
    // "12." has no fraction digit and is left to the general conversion.
    if (fraction == 0) return false;
    // For example, "-12.5" gives mantissa 125 and fraction 1: 125 / 10 = 12.5, which is then
    // negated to -12.5.
    const float magnitude = static_cast<float>(mantissa) / kPow10[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

Cell cellFromText(std::string_view text) {
    float value = 0.0f;
    if (plainDecimal(text, value)) return Cell(static_cast<double>(value));
    // A text that neither the fast path nor fieldSingle accepts becomes an empty Cell, not zero.
    return platform::fieldSingle(text, value) ? Cell(static_cast<double>(value)) : Cell();
}

float levelFromText(std::string_view text) {
    // Most levels are one digit.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        return static_cast<float>(text[0] - '0');
    }
    float value = 0.0f;
    if (plainDecimal(text, value)) return value;
    // When there is no plain decimal, the leading number is used: "12)" gives 12, and a text
    // starting with no number gives 0.
    return platform::leadingSingle(text);
}

std::string_view bytesOf(QByteArrayView view) {
    // The view borrows the record's bytes without copying them, so it is valid only while the
    // record's buffer lives.
    return {view.data(), static_cast<std::size_t>(view.size())};
}

// data and scaled are the sample's values, just stored as entry 0 of Data and ScaleData.
void checkThresholds(KorvexChannelClass& c, CombinedChannelStore& all, const Cell& data,
                     const Cell& scaled, const csvout::OutputContext& context) {
    // This chooses the value to test. It is the raw sample unless the channel alerts on an
    // average; in that case normal averaging takes precedence over smoothing.
    if (!c.getDoUseAvg4Alert()) {
        // An unknown data value trips nothing; an empty scaled value counts as 0.
        const float value = data ? static_cast<float>(*data) : kEmptyFloat;
        checkAlertThresholds(c, all, AlertKind::RawData, value, numberOf(scaled), context);
    } else if (c.getCheckNmlAvg() == 1 && c.existNewNmlAvg()) {
        checkAlertThresholds(c, all, AlertKind::NmlAvg, numberOf(c.getData4NmlAvg(0)),
                             numberOf(c.getScaleData4NmlAvg(0)), context);
    } else if (c.getCheckSmthAvg() == 1 && c.existNewSmthAvg()) {
        checkAlertThresholds(c, all, AlertKind::SmthAvg, numberOf(c.getData4SmthAvg(0)),
                             numberOf(c.getScaleData4SmthAvg(0)), context);
    }
}

void logSample(KorvexChannelClass& c, std::string_view time, const Cell& data, const Cell& scaled,
               const csvout::OutputContext& context) {
    // The values are stored before the block sizes are checked, so the sample that fills a block
    // is written out with it.
    if (c.getCheck_LogDataType_Data() == 1) c.setLogDataValue(time, data);
    if (c.getCheck_LogDataType_ScaleData() == 1) c.setLogScaleDataValue(time, scaled);
    const int rowsPerFile = c.logRowsPerFile();
    for (const LogKind kind : kLogKinds) {
        // Each log kind is flushed on its own once its point count reaches the rows per file.
        if (c.logPoint(kind) >= rowsPerFile) {
            // Failures are reported on the status line; logging goes on.
            (void)writeDataLogCSVFile(c, kind, context);
        }
    }
}

}  // namespace

void processChannelSample(KorvexChannelClass& channel, CombinedChannelStore& all,
                          const SampleTexts& texts, bool isLogging,
                          const csvout::OutputContext& context) {
    KorvexChannelClass& c = channel;
    const Cell data = cellFromText(texts.dataText);
    const Cell scaled = cellFromText(texts.scaledText);

    // The combined store is keyed by the channel's number, so Ch0 and Ch1 samples interleave there
    // in arrival order.
    all.addSample(c.channelNumber(), data, scaled, texts.timeText);
    c.setData(data);
    c.setTimeStamp(texts.timeText);
    c.setUnit(texts.unitText);
    c.setScaleData(scaled);
    c.setScaleData4Alert(scaled);
    c.setLevelValue(levelFromText(texts.levelText));
    c.setLevelScaleValue(levelFromText(texts.levelScaleText));
    c.setData4Alert(data);
    c.setTimeStamp4Alert(texts.timeText);

    // An empty data value feeds no average; the channel's new-average state is cleared instead.
    if (!data) {
        c.clearNewAverages();
    } else if (c.getCheckNmlAvg() == 1) {
        c.calcNmlAvg(static_cast<float>(*data), scaled, texts.timeText, isLogging);
    } else if (c.getCheckSmthAvg() == 1) {
        c.calcSmthAvg(static_cast<float>(*data), scaled, texts.timeText, isLogging);
    }

    // This runs after averaging, so the averaged threshold branches see the average this sample
    // produced.
    checkThresholds(c, all, data, scaled, context);

    // Logging needs both the session's logging flag and the channel's own log check.
    if (isLogging && c.getCheck_Log() == 1) logSample(c, texts.timeText, data, scaled, context);
}

void processChannelSample(AnalogStores& stores, const unitlink::AnalogRecord& record,
                          bool isLogging, const csvout::OutputContext& context) {
    // The braced list follows the field order of SampleTexts (data, scaled, unit, time, level,
    // level scale), so reordering either side would swap the texts.
    const SampleTexts texts{bytesOf(record.dataText),  bytesOf(record.scaledText),
                            bytesOf(record.unitText),  bytesOf(record.timeText),
                            bytesOf(record.levelText), bytesOf(record.levelScaleText)};
    processChannelSample(stores.channel(record.channel), stores.ChAll, texts, isLogging, context);
}

}  // namespace analog
