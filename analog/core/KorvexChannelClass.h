#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analog/core/Cell.h"
#include "platform/HistoryRing.h"

namespace platform {
class UserPrompt;
}

namespace analog {

using platform::HistoryRing;

// The tested value of an alert check, and the alert-window triple used for its file.
enum class AlertKind { RawData, NmlAvg, SmthAvg };

// The six data logs, in the order their files are written.
enum class LogKind { Data, ScaleData, NmlAvgData, NmlAvgScaleData, SmthAvgData, SmthAvgScaleData };
inline constexpr std::array<LogKind, 6> kLogKinds = {
    LogKind::Data,        LogKind::ScaleData,       LogKind::NmlAvgData, LogKind::NmlAvgScaleData,
    LogKind::SmthAvgData, LogKind::SmthAvgScaleData};

// Sets one chart menu item's check mark, named by its objectName.
using MenuCheckSetter = std::function<void(const QString& menuItemName, bool checked)>;

// The memory of one analog input ("Ch0", "Ch1") or of both in arrival order ("ChAll"):
// newest-first histories, the window kept around alerts, the data-log blocks, averaging state
// and the channel's settings. Time and unit texts are kept as the unit's CP932 bytes.
// An index outside a buffer reads as the buffer's initial value and writes nowhere.
class KorvexChannelClass {
  public:
    KorvexChannelClass();

    // Reset everything but the settings that survive a reset (name, chart kind, folders,
    // averaging and logging settings, the scaled extremes, the level values).
    void Class_Initialize();

    // --- identity and latest-sample fields
    const QString& getName() const { return Name; }
    void setName(const QString& name);
    // 0 for "Ch0", 1 for every other store (the row and channel number it uses).
    int channelNumber() const { return channelNumber_; }
    const QString& getUnit() const { return Unit; }
    const QByteArray& unitBytes() const { return unitBytes_; }
    void setUnit(std::string_view cp932);
    int getDataType() const { return DataType; }
    // False (and nothing changes) for a kind outside 0..3, after the error message.
    bool changeDataTypeInto(int kind, const MenuCheckSetter& setMenuCheck,
                            platform::UserPrompt& prompt);
    Cell getDataMax() const { return cellOf(DataMax); }
    Cell getDataMin() const { return cellOf(DataMin); }
    float getScaleDataMax() const { return static_cast<float>(ScaleDataMax); }
    float getScaleDataMin() const { return static_cast<float>(ScaleDataMin); }
    // Empty cells take no part in the extremes: they come only from damaged texts.
    void updateDataMax(const Cell& v) {
        if (v && (std::isnan(DataMax) || static_cast<float>(*v) > DataMax)) {
            DataMax = static_cast<float>(*v);
        }
    }
    void updateDataMin(const Cell& v) {
        if (v && (std::isnan(DataMin) || static_cast<float>(*v) < DataMin)) {
            DataMin = static_cast<float>(*v);
        }
    }
    void updateScaleDataMax(float v);
    void updateScaleDataMin(float v);
    float getLevelValue() const { return LevelValue; }
    void setLevelValue(float v) { LevelValue = v; }
    float getLevelScaleValue() const { return LevelScaleValue; }
    void setLevelScaleValue(float v) { LevelScaleValue = v; }

    // --- display history (highest index = data size)
    int getDataSize() const { return Data.highest(); }
    void updateDataSize(int n);
    void setData(const Cell& v) {
        Data.shiftIn(storedFloat(v));
        countIn(OldestDataNo, Data.highest());
        updateDataMax(v);
        updateDataMin(v);
    }
    Cell getData(int i) const;
    void setScaleData(const Cell& v);
    Cell getScaleData(int i) const;
    void setTimeStamp(std::string_view text) { shiftInText(TimeStamp, text); }
    QString getTimeStamp(int i) const;
    void setAlert(std::int32_t marker) { Alert.shiftIn(marker); }
    std::int32_t getAlert(int i) const { return read(Alert, i, 0); }
    void setAlert4NmlAvg(std::int32_t marker);
    std::int32_t getAlert4NmlAvg(int i) const { return read(Alert4NmlAvg, i, 0); }
    void setAlert4SmthAvg(std::int32_t marker);
    std::int32_t getAlert4SmthAvg(int i) const { return read(Alert4SmthAvg, i, 0); }
    void setChNo(std::int32_t channel) { ChNo.shiftIn(channel); }
    std::int32_t getChNo(int i) const { return read(ChNo, i, -1); }
    void setDataLine(int row, const Cell& v);
    Cell getDataLine(int row, int i) const;
    void setScaleDataLine(int row, const Cell& v);
    Cell getScaleDataLine(int row, int i) const;
    void setData4NmlAvg(const Cell& v);
    Cell getData4NmlAvg(int i) const;
    void setScaleData4NmlAvg(const Cell& v);
    Cell getScaleData4NmlAvg(int i) const;
    void setTimeStamp4NmlAvg(std::string_view text);
    QString getTimeStamp4NmlAvg(int i) const;
    void setData4SmthAvg(const Cell& v);
    Cell getData4SmthAvg(int i) const;
    void setScaleData4SmthAvg(const Cell& v);
    Cell getScaleData4SmthAvg(int i) const;
    void setTimeStamp4SmthAvg(std::string_view text);
    QString getTimeStamp4SmthAvg(int i) const;
    int getOldestDataNo() const { return OldestDataNo; }
    int getOldestNmlAvgNo() const { return OldestNmlAvgNo; }
    void setOldestNmlAvgNo(int n) { OldestNmlAvgNo = n; }
    int getOldestSmthAvgNo() const { return OldestSmthAvgNo; }
    void setOldestSmthAvgNo(int n) { OldestSmthAvgNo = n; }

    // --- alert window (highest index = CSVDataSize - 1)
    void updateDataSize4Alert(int n);
    void setData4Alert(const Cell& v) {
        Data4Alert.shiftIn(storedFloat(v));
        countIn(OldestDataNo4Alert, Data4Alert.highest());
    }
    Cell getData4Alert(int i) const;
    void setScaleData4Alert(const Cell& v) { ScaleData4Alert.shiftIn(storedFloat(v)); }
    Cell getScaleData4Alert(int i) const;
    void setTimeStamp4Alert(std::string_view text) { shiftInText(TimeStamp4Alert, text); }
    QString getTimeStamp4Alert(int i) const;
    void setDataNmlAvg4Alert(const Cell& v);
    Cell getDataNmlAvg4Alert(int i) const;
    void setScaleDataNmlAvg4Alert(const Cell& v);
    Cell getScaleDataNmlAvg4Alert(int i) const;
    void setTimeStampNmlAvg4Alert(std::string_view text);
    QString getTimeStampNmlAvg4Alert(int i) const;
    void setDataSmthAvg4Alert(const Cell& v);
    Cell getDataSmthAvg4Alert(int i) const;
    void setScaleDataSmthAvg4Alert(const Cell& v);
    Cell getScaleDataSmthAvg4Alert(int i) const;
    void setTimeStampSmthAvg4Alert(std::string_view text);
    QString getTimeStampSmthAvg4Alert(int i) const;
    int getOldestDataNo4Alert() const { return OldestDataNo4Alert; }
    int getOldestNmlAvgNo4Alert() const { return OldestNmlAvgNo4Alert; }
    void setOldestNmlAvgNo4Alert(int n) { OldestNmlAvgNo4Alert = n; }
    int getOldestSmthAvgNo4Alert() const { return OldestSmthAvgNo4Alert; }
    void setOldestSmthAvgNo4Alert(int n) { OldestSmthAvgNo4Alert = n; }
    // The triple of a kind, for the alert file.
    Cell alertWindowData(AlertKind kind, int i) const;
    Cell alertWindowScaleData(AlertKind kind, int i) const;
    std::string_view alertWindowTime(AlertKind kind, int i) const;
    int alertWindowOldestNo(AlertKind kind) const;

    // --- alert settings and state
    float getUpLimitVal() const { return UpLimitVal; }
    void setUpLimitVal(float v) { UpLimitVal = v; }
    float getLowLimitVal() const { return LowLimitVal; }
    void setLowLimitVal(float v) { LowLimitVal = v; }
    const QString& getUpLimitValDataType() const { return UpLimitValDataType; }
    void setUpLimitValDataType(const QString& type);
    const QString& getLowLimitValDataType() const { return LowLimitValDataType; }
    void setLowLimitValDataType(const QString& type);
    // "Data" compares the data value; anything else the scaled value.
    bool upLimitTestsData() const { return upLimitTestsData_; }
    bool lowLimitTestsData() const { return lowLimitTestsData_; }
    bool getCheckUpLimit() const { return CheckUpLimit; }
    void setCheckUpLimit(bool on) { CheckUpLimit = on; }
    bool getCheckLowLimit() const { return CheckLowLimit; }
    void setCheckLowLimit(bool on) { CheckLowLimit = on; }
    bool getCheckUpLimitValIsAvg() const { return CheckUpLimitValIsAvg; }
    void setCheckUpLimitValIsAvg(bool on) { CheckUpLimitValIsAvg = on; }
    bool getCheckLowLimitValIsAvg() const { return CheckLowLimitValIsAvg; }
    void setCheckLowLimitValIsAvg(bool on) { CheckLowLimitValIsAvg = on; }
    bool getCheckCsv() const { return CheckCsv; }
    void setCheckCsv(bool on) { CheckCsv = on; }
    std::int32_t getCsvDataType() const { return CsvDataType; }
    void setCsvDataType(std::int32_t t) { CsvDataType = t; }
    const QString& getCSVOutputDir() const { return CSVOutputDir; }
    void setCSVOutputDir(const QString& dir) { CSVOutputDir = dir; }
    const QString& getCSVWhichLimit() const { return CSVWhichLimit; }
    void setCSVWhichLimit(const QString& which) { CSVWhichLimit = which; }
    std::int32_t getCSVDataSize() const { return CSVDataSize; }
    void setCSVDataSize(std::int32_t n);
    std::int32_t getAlertCntUp_MaxLimit() const { return AlertCntUp_MaxLimit; }
    std::int32_t getAlertCntUp() const { return AlertCntUp; }
    void setAlertCntUp(std::int32_t n) { AlertCntUp = n; }
    void incrementAlertCntUp() { ++AlertCntUp; }
    bool getDoUseAvg4Alert() const { return DoUseAvg4Alert; }
    void setDoUseAvg4Alert(bool on) { DoUseAvg4Alert = on; }
    std::int32_t getNumOfAlert() const { return NumOfAlert; }
    void incrementNumOfAlert() { ++NumOfAlert; }
    std::int32_t getNumOfAlert4NmlAvg() const { return NumOfAlert4NmlAvg; }
    void incrementNumOfAlert4NmlAvg() { ++NumOfAlert4NmlAvg; }
    std::int32_t getNumOfAlert4SmthAvg() const { return NumOfAlert4SmthAvg; }
    void incrementNumOfAlert4SmthAvg() { ++NumOfAlert4SmthAvg; }

    // --- averaging (ChannelAveraging.cpp)
    std::int32_t getCheckNmlAvg() const { return CheckNmlAvg; }
    void setCheckNmlAvg(std::int32_t on) { CheckNmlAvg = on; }
    std::int32_t getCheckSmthAvg() const { return CheckSmthAvg; }
    void setCheckSmthAvg(std::int32_t on) { CheckSmthAvg = on; }
    std::int32_t getNumNmlAvg() const { return NumNmlAvg; }
    void setNumNmlAvg(std::int32_t n);
    std::int32_t getNumSmthAvg() const { return NumSmthAvg; }
    void setNumSmthAvg(std::int32_t n);
    std::int32_t nmlAvgCount() const { return NmlAvgCount; }
    std::int32_t smthAvgCount() const { return SmthAvgCount; }
    bool existNewNmlAvg() const { return NewNmlAvg; }
    bool existNewSmthAvg() const { return NewSmthAvg; }
    void calcNmlAvg(float value, const Cell& scaled, std::string_view time, bool isLogging);
    void calcSmthAvg(float value, const Cell& scaled, std::string_view time, bool isLogging);
    void IniAvgSetting();
    // A sample that took no part in averaging produced no new average.
    void clearNewAverages() { NewNmlAvg = NewSmthAvg = false; }

    // --- data log (highest index = rows per file)
    std::int32_t getCheck_Log() const { return Check_Log; }
    void setCheck_Log(std::int32_t on) { Check_Log = on; }
    std::int32_t getCheck_LogDataType_Data() const { return Check_LogDataType_Data; }
    void setCheck_LogDataType_Data(std::int32_t on) { Check_LogDataType_Data = on; }
    std::int32_t getCheck_LogDataType_ScaleData() const { return Check_LogDataType_ScaleData; }
    void setCheck_LogDataType_ScaleData(std::int32_t on) { Check_LogDataType_ScaleData = on; }
    std::int32_t getCheck_LogDataType_AvgData() const { return Check_LogDataType_AvgData; }
    void setCheck_LogDataType_AvgData(std::int32_t on) { Check_LogDataType_AvgData = on; }
    std::int32_t getCheck_LogDataType_AvgScaleData() const {
        return Check_LogDataType_AvgScaleData;
    }
    void setCheck_LogDataType_AvgScaleData(std::int32_t on) { Check_LogDataType_AvgScaleData = on; }
    const QString& getText_LogDataSize() const { return Text_LogDataSize; }
    void setText_LogDataSize(const QString& text);
    // The average logs follow the value's own switch or the average switch, so ticking only
    // an average kind in the logging dialog logs that average.
    bool logsAverageOfData() const {
        return Check_LogDataType_Data == 1 || Check_LogDataType_AvgData == 1;
    }
    bool logsAverageOfScaled() const {
        return Check_LogDataType_ScaleData == 1 || Check_LogDataType_AvgScaleData == 1;
    }
    // Rows per data-log file: the highest index set by updateLogDataSize (the dialog rounds
    // the typed text once; the text itself is kept only to be shown).
    std::int32_t logRowsPerFile() const;
    const QString& getText_LogOutputDir_Data() const { return Text_LogOutputDir_Data; }
    void setText_LogOutputDir_Data(const QString& dir) { Text_LogOutputDir_Data = dir; }
    const QString& getText_LogOutputDir_ScaleData() const { return Text_LogOutputDir_ScaleData; }
    void setText_LogOutputDir_ScaleData(const QString& dir) { Text_LogOutputDir_ScaleData = dir; }
    const QString& getText_LogOutputDir_AvgData() const { return Text_LogOutputDir_AvgData; }
    void setText_LogOutputDir_AvgData(const QString& dir) { Text_LogOutputDir_AvgData = dir; }
    const QString& getText_LogOutputDir_AvgScaleData() const {
        return Text_LogOutputDir_AvgScaleData;
    }
    void setText_LogOutputDir_AvgScaleData(const QString& dir) {
        Text_LogOutputDir_AvgScaleData = dir;
    }

    void setLogData(std::string_view time, std::string_view dataText);
    void setLogScaleData(std::string_view time, std::string_view scaledText);
    // The same with the value already converted from its text (empty when it is no number).
    void setLogDataValue(std::string_view time, const Cell& value) {
        logAt(LogKind::Data, time, storedFloat(value));
    }
    void setLogScaleDataValue(std::string_view time, const Cell& value) {
        logAt(LogKind::ScaleData, time, storedFloat(value));
    }
    Cell getLogData(int i) const { return logValue(LogKind::Data, i); }
    Cell getLogScaleData(int i) const { return logValue(LogKind::ScaleData, i); }
    Cell getLogNmlAvgData(int i) const { return logValue(LogKind::NmlAvgData, i); }
    Cell getLogNmlAvgScaleData(int i) const { return logValue(LogKind::NmlAvgScaleData, i); }
    Cell getLogSmthAvgData(int i) const { return logValue(LogKind::SmthAvgData, i); }
    Cell getLogSmthAvgScaleData(int i) const { return logValue(LogKind::SmthAvgScaleData, i); }
    QString getLogData_Time(int i) const { return logTimeText(LogKind::Data, i); }
    QString getLogScaleData_Time(int i) const { return logTimeText(LogKind::ScaleData, i); }
    QString getLogNmlAvgData_Time(int i) const { return logTimeText(LogKind::NmlAvgData, i); }
    QString getLogNmlAvgScaleData_Time(int i) const {
        return logTimeText(LogKind::NmlAvgScaleData, i);
    }
    QString getLogSmthAvgData_Time(int i) const { return logTimeText(LogKind::SmthAvgData, i); }
    QString getLogSmthAvgScaleData_Time(int i) const {
        return logTimeText(LogKind::SmthAvgScaleData, i);
    }
    int getLogData_Point() const { return logPoint(LogKind::Data); }
    int getLogScaleData_Point() const { return logPoint(LogKind::ScaleData); }
    int getLogNmlAvgData_Point() const { return logPoint(LogKind::NmlAvgData); }
    int getLogNmlAvgScaleData_Point() const { return logPoint(LogKind::NmlAvgScaleData); }
    int getLogSmthAvgData_Point() const { return logPoint(LogKind::SmthAvgData); }
    int getLogSmthAvgScaleData_Point() const { return logPoint(LogKind::SmthAvgScaleData); }
    void setLogData_Point(int p) { setLogPoint(LogKind::Data, p); }
    void setLogScaleData_Point(int p) { setLogPoint(LogKind::ScaleData, p); }
    void setLogNmlAvgData_Point(int p) { setLogPoint(LogKind::NmlAvgData, p); }
    void setLogNmlAvgScaleData_Point(int p) { setLogPoint(LogKind::NmlAvgScaleData, p); }
    void setLogSmthAvgData_Point(int p) { setLogPoint(LogKind::SmthAvgData, p); }
    void setLogSmthAvgScaleData_Point(int p) { setLogPoint(LogKind::SmthAvgScaleData, p); }
    void updateLogDataSize(int n);
    void iniLogDataPointer();
    void makeLogCSVFile(const QString&) {}

    // The log of a kind, for its file.
    int logHighest() const { return static_cast<int>(logs_[0].values.size()) - 1; }
    Cell logValue(LogKind kind, int i) const;
    std::string_view logTime(LogKind kind, int i) const;
    QString logTimeText(LogKind kind, int i) const;
    int logPoint(LogKind kind) const { return logs_[index(kind)].point; }
    void setLogPoint(LogKind kind, int p);
    const QString& logFolder(LogKind kind) const;

  private:
    struct LogBlock {
        std::vector<float> values;
        std::vector<std::string> times;
        int point = 0;
    };

    static constexpr std::size_t index(LogKind kind) { return static_cast<std::size_t>(kind); }
    template <typename T>
    static T read(const HistoryRing<T>& ring, int i, T fallback) {
        return ring.contains(i) ? ring[i] : fallback;
    }
    static Cell readCell(const HistoryRing<float>& ring, int i);
    static QString decodeText(std::string_view bytes);  // ASCII fast, else CP932
    static QString readText(const HistoryRing<std::string>& ring, int i);
    static std::string_view readBytes(const HistoryRing<std::string>& ring, int i);
    static void shiftInText(HistoryRing<std::string>& ring, std::string_view text) {
        ring.shiftInPlace().assign(text);
    }
    static void countIn(int& oldest, int highest) {
        if (oldest < highest) ++oldest;
    }
    static int leadingFilled(const HistoryRing<float>& ring);
    void logAt(LogKind kind, std::string_view time, float stored);
    void publishNmlAvg(float a, float s, bool scaledEmpty, std::string_view time, bool isLogging);
    void publishSmthAvg(float a, float s, bool scaledEmpty, std::string_view time, bool isLogging);

    // Kept by a reset.
    QString Name;
    int channelNumber_ = 1;
    std::int32_t DataType = 0;
    std::int32_t ScaleDataMax = 0;
    std::int32_t ScaleDataMin = 0;
    float LevelValue = 0.0f;
    float LevelScaleValue = 0.0f;
    QString UpLimitValDataType;
    QString LowLimitValDataType;
    bool upLimitTestsData_ = false;
    bool lowLimitTestsData_ = false;
    QString CSVOutputDir;
    std::int32_t CSVDataSize = 0;
    std::int32_t AlertCntUp_MaxLimit = 0;
    std::int32_t CheckNmlAvg = 0;
    std::int32_t CheckSmthAvg = 0;
    std::int32_t NumNmlAvg = 0;
    std::int32_t NumSmthAvg = 0;
    HistoryRing<float> NmlAvgDataBuf;
    HistoryRing<float> NmlAvgScaleBuf;
    HistoryRing<float> SmthAvgDataBuf;
    HistoryRing<float> SmthAvgScaleBuf;
    std::int32_t Check_Log = 0;
    std::int32_t Check_LogDataType_Data = 0;
    std::int32_t Check_LogDataType_ScaleData = 0;
    std::int32_t Check_LogDataType_AvgData = 0;
    std::int32_t Check_LogDataType_AvgScaleData = 0;
    QString Text_LogDataSize;
    QString Text_LogOutputDir_Data;
    QString Text_LogOutputDir_ScaleData;
    QString Text_LogOutputDir_AvgData;
    QString Text_LogOutputDir_AvgScaleData;

    // Reset by Class_Initialize.
    QString Unit;
    QByteArray unitBytes_;
    // The unit before the current one: the combined store alternates between two.
    QString previousUnit_;
    QByteArray previousUnitBytes_;
    float DataMax = kEmptyFloat;
    float DataMin = kEmptyFloat;
    int OldestDataNo = -1;
    int OldestNmlAvgNo = -1;
    int OldestSmthAvgNo = -1;
    int OldestDataNo4Alert = -1;
    int OldestNmlAvgNo4Alert = -1;
    int OldestSmthAvgNo4Alert = -1;
    float UpLimitVal = 0.0f;
    float LowLimitVal = 0.0f;
    bool CheckUpLimit = false;
    bool CheckLowLimit = false;
    bool CheckUpLimitValIsAvg = false;
    bool CheckLowLimitValIsAvg = false;
    bool CheckCsv = false;
    std::int32_t CsvDataType = 0;
    QString CSVWhichLimit;
    std::int32_t AlertCntUp = -1;
    bool DoUseAvg4Alert = false;
    std::int32_t NumOfAlert = 0;
    std::int32_t NumOfAlert4NmlAvg = 0;
    std::int32_t NumOfAlert4SmthAvg = 0;
    std::int32_t NmlAvgCount = 0;
    std::int32_t SmthAvgCount = 0;
    float SmthAvgSumData = 0.0f;
    float SmthAvgSumScale = 0.0f;
    bool NewNmlAvg = false;
    bool NewSmthAvg = false;

    HistoryRing<float> Data;
    HistoryRing<float> ScaleData;
    HistoryRing<std::string> TimeStamp;
    HistoryRing<std::int32_t> Alert;
    HistoryRing<std::int32_t> Alert4NmlAvg;
    HistoryRing<std::int32_t> Alert4SmthAvg;
    HistoryRing<std::int32_t> ChNo;
    std::array<HistoryRing<double>, 2> DataLine;
    std::array<HistoryRing<float>, 2> ScaleDataLine;
    HistoryRing<float> Data4NmlAvg;
    HistoryRing<float> ScaleData4NmlAvg;
    HistoryRing<std::string> TimeStamp4NmlAvg;
    HistoryRing<float> Data4SmthAvg;
    HistoryRing<float> ScaleData4SmthAvg;
    HistoryRing<std::string> TimeStamp4SmthAvg;

    HistoryRing<float> Data4Alert;
    HistoryRing<float> ScaleData4Alert;
    HistoryRing<std::string> TimeStamp4Alert;
    HistoryRing<float> DataNmlAvg4Alert;
    HistoryRing<float> ScaleDataNmlAvg4Alert;
    HistoryRing<std::string> TimeStampNmlAvg4Alert;
    HistoryRing<float> DataSmthAvg4Alert;
    HistoryRing<float> ScaleDataSmthAvg4Alert;
    HistoryRing<std::string> TimeStampSmthAvg4Alert;

    std::array<LogBlock, 6> logs_;
};

}  // namespace analog
