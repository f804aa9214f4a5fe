/*
 * Keeps one counter input's samples. setStreamData shifts each received sample into the
 * newest-first history ring and moves the latest sample to previous. setLogData appends to the
 * results-log buffer from LogData_Top upward until it is full. The sizes change only through
 * updateDataSize and updateLogDataSize, which bring OldestDataID and LogData_Top back in range.
 */
#include "counter/core/CTChannelClass.h"

#include <algorithm>

#include "platform/ShortText.h"

namespace counter {

CTChannelClass::CTChannelClass() {
    Class_Initialize();
}

const CTSample& CTChannelClass::emptySample() {
    static const CTSample empty;
    return empty;
}

void CTChannelClass::Class_Initialize() {
    NumofCoeff = 0;
    OldestDataID = -1;
    dataSize_ = kInitialSize;
    Data.reset(dataSize_ - 1, CTSample());
    LatestData = CTSample();
    PreviousData = CTSample();
    LoggingSetting_CheckLog = 0;
    LoggingSetting_CSVDataSize = 0;
    // kInitialSize + 1 entries, indices 0 … 10, matching updateLogDataSize(n), which gives 0 … n.
    LogData.assign(kInitialSize + 1, CTSample());
    LogData_Top = 0;
    LogData_OutputDir_CountVal.clear();
}

void CTChannelClass::setStreamData(std::int32_t seq, std::int32_t countSum, std::int32_t countPer,
                                   std::int32_t numofCoeff, std::string_view timeStamp) {
    // A data size of 0 keeps no history: the single slot is never read.
    CTSample& slot = Data.shiftInPlace();
    slot.Seq = seq;
    slot.CountSum = countSum;
    slot.CountPer = countPer;
    slot.NumofCoeff = numofCoeff;
    platform::assignText(slot.TimeStamp, timeStamp);
    NumofCoeff = numofCoeff;
    // After the swap PreviousData holds the former latest; the new latest gets only the fields its
    // getters read.
    std::swap(PreviousData, LatestData);
    LatestData.CountSum = countSum;
    LatestData.NumofCoeff = numofCoeff;
    platform::assignText(LatestData.TimeStamp, timeStamp);
    // Grows by one a sample until it reaches data size - 1, so it is 0 after the first sample.
    if (OldestDataID < dataSize_ - 1) ++OldestDataID;
}

void CTChannelClass::updateDataSize(int n) {
    dataSize_ = std::max(n, 0);
    Data.resize(std::max(dataSize_, 1) - 1, CTSample());
    OldestDataID = -1;
    // Counts the filled entries from index 0 up to the first empty time stamp.
    while (OldestDataID + 1 < dataSize_ && !Data[OldestDataID + 1].TimeStamp.empty()) {
        ++OldestDataID;
    }
}

bool CTChannelClass::setLogData(std::int32_t countSum, std::int32_t numofCoeff,
                                std::string_view timeStamp) {
    // With 11 entries, the 12th call finds LogData_Top at 11 and returns false.
    if (LogData_Top < 0 || LogData_Top > logDataHighest()) return false;
    CTSample& entry = LogData[static_cast<std::size_t>(LogData_Top)];
    entry.CountSum = countSum;
    entry.NumofCoeff = numofCoeff;
    platform::assignText(entry.TimeStamp, timeStamp);
    ++LogData_Top;
    return true;
}

void CTChannelClass::updateLogDataSize(int n) {
    LogData.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, CTSample());
    LogData_Top = 0;
}

void CTChannelClass::setLogData_Top(int top) {
    // highest + 1 is allowed and means full; any other value is clamped into 0 … highest.
    LogData_Top = std::clamp(top, 0, logDataHighest() + 1);
}

}  // namespace counter
