// The data-log buffers of a channel store: one block per kind, written when full.
#include "analog/core/KorvexChannelClass.h"

#include "platform/NumberText.h"

namespace analog {

// --- data log

void KorvexChannelClass::setText_LogDataSize(const QString& text) {
    Text_LogDataSize = text;
}

std::int32_t KorvexChannelClass::logRowsPerFile() const {
    // One number for the buffers and the block test: the size handed to updateLogDataSize.
    return static_cast<std::int32_t>(logs_[0].values.size()) - 1;
}

void KorvexChannelClass::logAt(LogKind kind, std::string_view time, float stored) {
    LogBlock& log = logs_[index(kind)];
    const int highest = static_cast<int>(log.values.size()) - 1;
    if (log.point < 0 || log.point > highest) return;
    const auto p = static_cast<std::size_t>(log.point);
    log.values[p] = stored;
    log.times[p].assign(time);
    if (log.point < highest) ++log.point;
}

// A damaged text is logged as an empty cell, so the row and its time stay.
void KorvexChannelClass::setLogData(std::string_view time, std::string_view dataText) {
    logAt(LogKind::Data, time, platform::fieldSingle(dataText).value_or(kEmptyFloat));
}

void KorvexChannelClass::setLogScaleData(std::string_view time, std::string_view scaledText) {
    logAt(LogKind::ScaleData, time, platform::fieldSingle(scaledText).value_or(kEmptyFloat));
}

Cell KorvexChannelClass::logValue(LogKind kind, int i) const {
    const LogBlock& log = logs_[index(kind)];
    if (i < 0 || i >= static_cast<int>(log.values.size())) return {};
    return cellOf(log.values[static_cast<std::size_t>(i)]);
}

std::string_view KorvexChannelClass::logTime(LogKind kind, int i) const {
    const LogBlock& log = logs_[index(kind)];
    if (i < 0 || i >= static_cast<int>(log.times.size())) return {};
    return log.times[static_cast<std::size_t>(i)];
}

QString KorvexChannelClass::logTimeText(LogKind kind, int i) const {
    return decodeText(logTime(kind, i));
}

void KorvexChannelClass::setLogPoint(LogKind kind, int p) {
    logs_[index(kind)].point = std::clamp(p, 0, logHighest());
}

const QString& KorvexChannelClass::logFolder(LogKind kind) const {
    switch (kind) {
        case LogKind::Data:
            return Text_LogOutputDir_Data;
        case LogKind::ScaleData:
            return Text_LogOutputDir_ScaleData;
        case LogKind::NmlAvgData:
        case LogKind::SmthAvgData:
            return Text_LogOutputDir_AvgData;
        case LogKind::NmlAvgScaleData:
        case LogKind::SmthAvgScaleData:
            break;
    }
    return Text_LogOutputDir_AvgScaleData;
}

void KorvexChannelClass::updateLogDataSize(int n) {
    const auto entries = static_cast<std::size_t>(std::max(n, 0)) + 1;
    for (LogBlock& log : logs_) {
        log.values.assign(entries, kEmptyFloat);
        log.times.assign(entries, std::string());
    }
    iniLogDataPointer();
}

void KorvexChannelClass::iniLogDataPointer() {
    for (LogBlock& log : logs_) log.point = 0;
}

}  // namespace analog
