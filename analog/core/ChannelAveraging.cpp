// The simple (block) and moving averages of a channel store. All sums and averages are single
// precision; the moving average runs on its sums, so their rounding carries over until a restart.
#include <cmath>

#include "analog/core/KorvexChannelClass.h"

namespace analog {

void KorvexChannelClass::setNumNmlAvg(std::int32_t n) {
    NumNmlAvg = n;
    NmlAvgDataBuf.reset(n, 0.0f);
    NmlAvgScaleBuf.reset(n, kEmptyFloat);
}

void KorvexChannelClass::setNumSmthAvg(std::int32_t n) {
    NumSmthAvg = n;
    SmthAvgDataBuf.reset(n, 0.0f);
    SmthAvgScaleBuf.reset(n, kEmptyFloat);
}

void KorvexChannelClass::calcNmlAvg(float value, const Cell& scaled, std::string_view time,
                                    bool isLogging) {
    const int n = NumNmlAvg;
    // A window that was never sized has no average.
    if (n < 1 || NmlAvgDataBuf.highest() < n) {
        NewNmlAvg = false;
        return;
    }
    NmlAvgDataBuf.shiftIn(value);
    NmlAvgScaleBuf.shiftIn(storedFloat(scaled));
    ++NmlAvgCount;
    if (NmlAvgCount < n) {
        NewNmlAvg = false;
        return;
    }
    NewNmlAvg = true;
    float sumData = 0.0f;
    float sumScale = 0.0f;
    for (int k = 0; k < n; ++k) {
        sumData += NmlAvgDataBuf[k];
        sumScale += numberOf(NmlAvgScaleBuf[k]);
    }
    publishNmlAvg(sumData / static_cast<float>(n), sumScale / static_cast<float>(n), !scaled, time,
                  isLogging);
    NmlAvgCount = 0;
}

void KorvexChannelClass::publishNmlAvg(float a, float s, bool scaledEmpty, std::string_view time,
                                       bool isLogging) {
    const bool logs = isLogging && Check_Log == 1;
    const float scaledAvg = scaledEmpty ? kEmptyFloat : s;
    setData4NmlAvg(a);
    if (logs && logsAverageOfData()) logAt(LogKind::NmlAvgData, time, a);
    setScaleData4NmlAvg(cellOf(scaledAvg));
    if (logs && logsAverageOfScaled()) {
        logAt(LogKind::NmlAvgScaleData, time, scaledAvg);
    }
    setTimeStamp4NmlAvg(time);
    setDataNmlAvg4Alert(a);
    setScaleDataNmlAvg4Alert(cellOf(scaledAvg));
    setTimeStampNmlAvg4Alert(time);
}

void KorvexChannelClass::calcSmthAvg(float value, const Cell& scaled, std::string_view time,
                                     bool isLogging) {
    const int n = NumSmthAvg;
    if (n < 1 || SmthAvgDataBuf.highest() < n) {
        NewSmthAvg = false;
        return;
    }
    SmthAvgDataBuf.shiftIn(value);
    SmthAvgScaleBuf.shiftIn(storedFloat(scaled));
    const int counted = SmthAvgCount + 1;
    SmthAvgCount = counted;
    if (counted < n) {
        NewSmthAvg = false;
        return;
    }
    NewSmthAvg = true;
    float sumData = 0.0f;
    float sumScale = 0.0f;
    if (counted == n) {
        for (int k = 0; k < n; ++k) {
            sumData += SmthAvgDataBuf[k];
            sumScale += numberOf(SmthAvgScaleBuf[k]);
        }
    } else {
        // The value at index n has just left the window.
        sumData = (SmthAvgSumData - SmthAvgDataBuf[n]) + SmthAvgDataBuf[0];
        sumScale = (SmthAvgSumScale - numberOf(SmthAvgScaleBuf[n])) + numberOf(SmthAvgScaleBuf[0]);
        SmthAvgCount = n;
    }
    publishSmthAvg(sumData / static_cast<float>(n), sumScale / static_cast<float>(n), !scaled, time,
                   isLogging);
    SmthAvgSumData = sumData;
    SmthAvgSumScale = sumScale;
}

void KorvexChannelClass::publishSmthAvg(float a, float s, bool scaledEmpty, std::string_view time,
                                        bool isLogging) {
    const bool logs = isLogging && Check_Log == 1;
    const float scaledAvg = scaledEmpty ? kEmptyFloat : s;
    setData4SmthAvg(a);
    if (logs && logsAverageOfData()) logAt(LogKind::SmthAvgData, time, a);
    setScaleData4SmthAvg(cellOf(scaledAvg));
    if (logs && logsAverageOfScaled()) {
        logAt(LogKind::SmthAvgScaleData, time, scaledAvg);
    }
    setTimeStamp4SmthAvg(time);
    setDataSmthAvg4Alert(a);
    setScaleDataSmthAvg4Alert(cellOf(scaledAvg));
    setTimeStampSmthAvg4Alert(time);
}

void KorvexChannelClass::IniAvgSetting() {
    if (CheckNmlAvg == 1) {
        NmlAvgCount = 0;
    } else if (CheckSmthAvg == 1) {
        SmthAvgCount = 0;
        SmthAvgSumData = 0.0f;
        SmthAvgSumScale = 0.0f;
    }
}

}  // namespace analog
