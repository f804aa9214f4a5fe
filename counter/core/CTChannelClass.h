#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/HistoryRing.h"

namespace counter {

// One received sample. The time stamp is kept as the unit's bytes, exactly as received; an
// entry whose time stamp is empty holds no sample.
struct CTSample {
    std::int32_t Seq = 0;
    std::int32_t CountSum = 0;
    std::int32_t CountPer = 0;
    std::int32_t NumofCoeff = 0;  // the coefficient this sample came with
    std::string TimeStamp;

    // Count total times coefficient; 64-bit, so no product of two 32-bit values overflows.
    std::int64_t results() const { return std::int64_t{CountSum} * NumofCoeff; }
};

// The memory of one counter input: newest-first recent samples, the latest two samples, and the
// samples waiting for the results log. An index outside a buffer reads as an empty entry and
// writes nowhere.
class CTChannelClass {
  public:
    CTChannelClass();

    void Class_Initialize();

    // Shifts the sample in at index 0; costs the same whatever the data size.
    void setStreamData(std::int32_t seq, std::int32_t countSum, std::int32_t countPer,
                       std::int32_t numofCoeff, std::string_view timeStamp);

    std::int32_t getSeq(int i) const { return at(i).Seq; }
    std::int32_t getCountSum(int i) const { return at(i).CountSum; }
    std::int32_t getCountPer(int i) const { return at(i).CountPer; }
    std::int32_t getNumofCoeffAt(int i) const { return at(i).NumofCoeff; }
    std::int64_t getResults(int i) const { return at(i).results(); }
    std::string_view getTimeStamp(int i) const { return at(i).TimeStamp; }
    std::int32_t getNumofCoeff() const { return NumofCoeff; }

    // The upper index of the history; indices 0 … data size - 1 hold samples.
    int getDataSize() const { return dataSize_; }
    int getOldestDataID() const { return OldestDataID; }
    // Keeps the newest samples that still fit; the entry at the new upper index and everything
    // past it is emptied, so growing again never brings back a sample that was cut off.
    void updateDataSize(int n);

    // --- latest two samples
    std::string_view GetLatestData_Timestamp() const { return LatestData.TimeStamp; }
    std::int32_t GetLatestData_CountSum() const { return LatestData.CountSum; }
    std::int64_t GetLatestData_Results() const { return LatestData.results(); }
    std::string_view GetPreviousData_Timestamp() const { return PreviousData.TimeStamp; }
    std::int32_t GetPreviousData_CountSum() const { return PreviousData.CountSum; }
    std::int64_t GetPreviousData_Results() const { return PreviousData.results(); }

    // --- results log buffer (oldest first)
    // False, and nothing is written, when the buffer is full.
    bool setLogData(std::int32_t countSum, std::int32_t numofCoeff, std::string_view timeStamp);
    std::int32_t getLogData_CountSum(int i) const { return logAt(i).CountSum; }
    std::int32_t getLogData_NumofCoeff(int i) const { return logAt(i).NumofCoeff; }
    std::int64_t getLogData_Results(int i) const { return logAt(i).results(); }
    std::string_view getLogData_Timestamp(int i) const { return logAt(i).TimeStamp; }
    // Entries 0 … n, all empty; waiting samples are dropped.
    void updateLogDataSize(int n);
    int getLogData_Top() const { return LogData_Top; }
    void setLogData_Top(int top);
    int logDataHighest() const { return static_cast<int>(LogData.size()) - 1; }

    // --- logging settings
    const QString& getLogData_OutputDir_CountVal() const { return LogData_OutputDir_CountVal; }
    void setLogData_OutputDir_CountVal(const QString& dir) { LogData_OutputDir_CountVal = dir; }
    std::int32_t getLoggingSetting_CheckLog() const { return LoggingSetting_CheckLog; }
    void setLoggingSetting_CheckLog(std::int32_t v) { LoggingSetting_CheckLog = v; }
    std::int32_t getLoggingSetting_CSVDataSize() const { return LoggingSetting_CSVDataSize; }
    void setLoggingSetting_CSVDataSize(std::int32_t n) { LoggingSetting_CSVDataSize = n; }

  private:
    static constexpr int kInitialSize = 10;
    static const CTSample& emptySample();

    const CTSample& at(int i) const { return i >= 0 && i < dataSize_ ? Data[i] : emptySample(); }
    const CTSample& logAt(int i) const {
        return i >= 0 && i <= logDataHighest() ? LogData[static_cast<std::size_t>(i)]
                                               : emptySample();
    }

    std::int32_t NumofCoeff = 0;
    int OldestDataID = -1;
    // Holds the entries 0 … data size - 1; the upper index itself is never written.
    platform::HistoryRing<CTSample> Data;
    int dataSize_ = kInitialSize;
    CTSample LatestData;
    CTSample PreviousData;
    std::int32_t LoggingSetting_CheckLog = 0;
    std::int32_t LoggingSetting_CSVDataSize = 0;
    std::vector<CTSample> LogData;
    int LogData_Top = 0;
    QString LogData_OutputDir_CountVal;
};

}  // namespace counter
