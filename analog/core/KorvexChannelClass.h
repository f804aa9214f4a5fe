/*
 * Samples enter through setData, setScaleData and setTimeStamp into the display history, and the
 * *4Alert setters put copies into the alert window. Averages are fed through calcNmlAvg and
 * calcSmthAvg, which publish each new average into both. Log rows collect per LogKind until
 * writeDataLogCSVFile reads them up to logPoint and resets the point. Class_Initialize sets
 * history, window and log back to highest index 100 and resets every other part except
 * logSettings_, so other sizes need their resize calls again afterwards. Setters of int switches
 * treat only 1 as on.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analog/core/Cell.h"
#include "analog/core/ChannelAlertSettings.h"
#include "analog/core/ChannelAlertWindow.h"
#include "analog/core/ChannelAveraging.h"
#include "analog/core/ChannelDataLog.h"
#include "analog/core/ChannelHistory.h"
#include "analog/core/ChannelKinds.h"
#include "analog/core/ChannelLatest.h"
#include "analog/core/ChannelLogSettings.h"
#include "analog/core/DataKind.h"

namespace analog {

// The memory of one analog input ("Ch0" or "Ch1"), made of its parts: the latest values, the
// display history, the alert window and settings, the averages, and the data log with its
// settings. The accessors keep the names and int flags the settings file and dialogs use and
// hand each call to its part. Time and unit texts are kept as the unit's CP932 bytes.
// An index outside a buffer reads as the buffer's initial value and writes nowhere.
class KorvexChannelClass {
  public:
    // Runs Class_Initialize, so a new channel starts with buffers at highest index 100, channel
    // number 1 and the Data chart kind.
    KorvexChannelClass();

    // Reset everything but the settings that survive a reset (name, chart kind, folders,
    // averaging and logging settings, the scaled extremes, the level values).
    void Class_Initialize();

    // --- identity and chart kind
    const QString& getName() const { return Name; }
    // Sets channelNumber too. Until this is called the number is 1, which the data-log header and
    // file names then carry.
    void setName(const QString& name);
    // 0 for "Ch0", 1 for any other name (the row and channel number it uses).
    int channelNumber() const { return channelNumber_; }
    // Gives the kind as its number through kindNumber, the same numbering changeDataTypeInto takes
    // back.
    int getDataType() const { return kindNumber(dataKind_); }
    DataKind dataKind() const { return dataKind_; }
    void setDataKind(DataKind kind) { dataKind_ = kind; }
    // The kind now shown; nullopt, and nothing changes, for a number outside 0..3.
    std::optional<DataKind> changeDataTypeInto(int kind);

    // --- latest values (ChannelLatest)
    const QString& getUnit() const { return latest_.unit(); }
    // setUnit receives the unit's CP932 bytes. unitBytes returns them, and getUnit returns a
    // QString form, which the data-log header uses.
    const QByteArray& unitBytes() const { return latest_.unitBytes(); }
    void setUnit(std::string_view cp932) { latest_.setUnit(cp932); }
    // Data extremes are Cells and may read as empty; the scaled extremes are plain floats.
    Cell getDataMax() const { return latest_.dataMax(); }
    Cell getDataMin() const { return latest_.dataMin(); }
    float getScaleDataMax() const { return latest_.scaledMax(); }
    float getScaleDataMin() const { return latest_.scaledMin(); }
    // setData and setScaleData already call these with each stored sample.
    void updateDataMax(const Cell& v) { latest_.updateDataMax(v); }
    void updateDataMin(const Cell& v) { latest_.updateDataMin(v); }
    void updateScaleDataMax(float v) { latest_.updateScaledMax(v); }
    void updateScaleDataMin(float v) { latest_.updateScaledMin(v); }
    float getLevelValue() const { return latest_.level(); }
    void setLevelValue(float v) { latest_.setLevel(v); }
    float getLevelScaleValue() const { return latest_.levelScaled(); }
    void setLevelScaleValue(float v) { latest_.setLevelScaled(v); }

    // --- display history (ChannelHistory; highest index = data size)
    int getDataSize() const { return history_.highest(); }
    // Resizes history_ as one unit; the alert window and the log keep their own sizes.
    void updateDataSize(int n) { history_.resize(n); }
    // Stores storedFloat(v) in the buffer but hands the original Cell to the extremes, so an empty
    // sample reaches updateDataMax and updateDataMin as empty.
    void setData(const Cell& v) {
        raw().shiftData(storedFloat(v));
        latest_.updateDataMax(v);
        latest_.updateDataMin(v);
    }
    Cell getData(int i) const { return raw().data(i); }
    void setScaleData(const Cell& v) {
        raw().shiftScaled(storedFloat(v));
        // The scaled extremes take numberOf(v), the Cell as a float, since they are not Cells.
        latest_.updateScaledMax(numberOf(v));
        latest_.updateScaledMin(numberOf(v));
    }
    Cell getScaleData(int i) const { return raw().scaled(i); }
    void setTimeStamp(std::string_view text) { raw().shiftTime(text); }
    // Times go in as bytes and come back through timeText as a QString.
    QString getTimeStamp(int i) const { return raw().timeText(i); }
    // Unlike the average versions, this shifts every marker and counts none; a raw alert is
    // counted only through incrementNumOfAlert.
    void setAlert(std::int32_t marker) { history_.shiftAlert(AlertKind::RawData, marker); }
    std::int32_t getAlert(int i) const { return history_.alert(AlertKind::RawData, i); }
    // Shifts only when the average's marker is due; a 1 counts an alert.
    void setAlert4NmlAvg(std::int32_t marker);
    std::int32_t getAlert4NmlAvg(int i) const { return history_.alert(AlertKind::NmlAvg, i); }
    void setAlert4SmthAvg(std::int32_t marker);
    std::int32_t getAlert4SmthAvg(int i) const { return history_.alert(AlertKind::SmthAvg, i); }
    // These shift on every call. calcNmlAvg already shifts each new average into the same buffer
    // through publishAverage, so using both adds the average twice.
    void setData4NmlAvg(const Cell& v) { nml().shiftData(storedFloat(v)); }
    Cell getData4NmlAvg(int i) const { return nml().data(i); }
    void setScaleData4NmlAvg(const Cell& v) { nml().shiftScaled(storedFloat(v)); }
    Cell getScaleData4NmlAvg(int i) const { return nml().scaled(i); }
    void setTimeStamp4NmlAvg(std::string_view text) { nml().shiftTime(text); }
    QString getTimeStamp4NmlAvg(int i) const { return nml().timeText(i); }
    void setData4SmthAvg(const Cell& v) { smth().shiftData(storedFloat(v)); }
    Cell getData4SmthAvg(int i) const { return smth().data(i); }
    void setScaleData4SmthAvg(const Cell& v) { smth().shiftScaled(storedFloat(v)); }
    Cell getScaleData4SmthAvg(int i) const { return smth().scaled(i); }
    void setTimeStamp4SmthAvg(std::string_view text) { smth().shiftTime(text); }
    QString getTimeStamp4SmthAvg(int i) const { return smth().timeText(i); }
    // Oldest index of each history buffer. The raw one has no setter here; the two average ones
    // do.
    int getOldestDataNo() const { return raw().oldest(); }
    int getOldestNmlAvgNo() const { return nml().oldest(); }
    void setOldestNmlAvgNo(int n) { nml().setOldest(n); }
    int getOldestSmthAvgNo() const { return smth().oldest(); }
    void setOldestSmthAvgNo(int n) { smth().setOldest(n); }
    // The NmlAvg and SmthAvg counts also rise through setAlert4NmlAvg and setAlert4SmthAvg with
    // marker 1.
    std::int32_t getNumOfAlert() const { return history_.alertCount(AlertKind::RawData); }
    void incrementNumOfAlert() { history_.countAlert(AlertKind::RawData); }
    std::int32_t getNumOfAlert4NmlAvg() const { return history_.alertCount(AlertKind::NmlAvg); }
    void incrementNumOfAlert4NmlAvg() { history_.countAlert(AlertKind::NmlAvg); }
    std::int32_t getNumOfAlert4SmthAvg() const { return history_.alertCount(AlertKind::SmthAvg); }
    void incrementNumOfAlert4SmthAvg() { history_.countAlert(AlertKind::SmthAvg); }

    // --- alert window (ChannelAlertWindow; highest index = CSVDataSize - 1)
    void updateDataSize4Alert(int n) { alertWindow_.resize(n); }
    // The same shift-in setters as the history, aimed at the alert window. publishAverage fills
    // the average windows itself.
    void setData4Alert(const Cell& v) { rawWindow().shiftData(storedFloat(v)); }
    Cell getData4Alert(int i) const { return rawWindow().data(i); }
    void setScaleData4Alert(const Cell& v) { rawWindow().shiftScaled(storedFloat(v)); }
    Cell getScaleData4Alert(int i) const { return rawWindow().scaled(i); }
    void setTimeStamp4Alert(std::string_view text) { rawWindow().shiftTime(text); }
    QString getTimeStamp4Alert(int i) const { return rawWindow().timeText(i); }
    void setDataNmlAvg4Alert(const Cell& v) { nmlWindow().shiftData(storedFloat(v)); }
    Cell getDataNmlAvg4Alert(int i) const { return nmlWindow().data(i); }
    void setScaleDataNmlAvg4Alert(const Cell& v) { nmlWindow().shiftScaled(storedFloat(v)); }
    Cell getScaleDataNmlAvg4Alert(int i) const { return nmlWindow().scaled(i); }
    void setTimeStampNmlAvg4Alert(std::string_view text) { nmlWindow().shiftTime(text); }
    QString getTimeStampNmlAvg4Alert(int i) const { return nmlWindow().timeText(i); }
    void setDataSmthAvg4Alert(const Cell& v) { smthWindow().shiftData(storedFloat(v)); }
    Cell getDataSmthAvg4Alert(int i) const { return smthWindow().data(i); }
    void setScaleDataSmthAvg4Alert(const Cell& v) { smthWindow().shiftScaled(storedFloat(v)); }
    Cell getScaleDataSmthAvg4Alert(int i) const { return smthWindow().scaled(i); }
    void setTimeStampSmthAvg4Alert(std::string_view text) { smthWindow().shiftTime(text); }
    QString getTimeStampSmthAvg4Alert(int i) const { return smthWindow().timeText(i); }
    int getOldestDataNo4Alert() const { return rawWindow().oldest(); }
    int getOldestNmlAvgNo4Alert() const { return nmlWindow().oldest(); }
    void setOldestNmlAvgNo4Alert(int n) { nmlWindow().setOldest(n); }
    int getOldestSmthAvgNo4Alert() const { return smthWindow().oldest(); }
    void setOldestSmthAvgNo4Alert(int n) { smthWindow().setOldest(n); }
    // The triple of a kind, for the alert file.
    Cell alertWindowData(AlertKind kind, int i) const { return alertWindow_.values(kind).data(i); }
    // Reading by AlertKind reaches the same buffers as the named *4Alert getters above.
    Cell alertWindowScaleData(AlertKind kind, int i) const {
        return alertWindow_.values(kind).scaled(i);
    }
    // Returns the time as the kept bytes, where the named getters give a QString.
    std::string_view alertWindowTime(AlertKind kind, int i) const {
        return alertWindow_.values(kind).timeBytes(i);
    }
    int alertWindowOldestNo(AlertKind kind) const { return alertWindow_.values(kind).oldest(); }
    // getAlertCntUp_MaxLimit is the window's halfSize, derived from this size.
    std::int32_t getCSVDataSize() const { return alertWindow_.size(); }
    void setCSVDataSize(std::int32_t n) { alertWindow_.setSize(n); }
    std::int32_t getAlertCntUp_MaxLimit() const { return alertWindow_.halfSize(); }
    // A count-up of -1 makes ForcedOutputCSVFileUnderConstruction skip this channel's alert file.
    std::int32_t getAlertCntUp() const { return alertWindow_.countUp(); }
    void setAlertCntUp(std::int32_t n) { alertWindow_.setCountUp(n); }
    void incrementAlertCntUp() { alertWindow_.incrementCountUp(); }
    // This limit text is handed to writeAlertCSVFile along with the window when files are forced
    // out.
    const QString& getCSVWhichLimit() const { return alertWindow_.whichLimit(); }
    void setCSVWhichLimit(const QString& which) { alertWindow_.setWhichLimit(which); }

    // --- alert settings (ChannelAlertSettings)
    float getUpLimitVal() const { return alert_.upper().value(); }
    void setUpLimitVal(float v) { alert_.upper().setValue(v); }
    float getLowLimitVal() const { return alert_.lower().value(); }
    void setLowLimitVal(float v) { alert_.lower().setValue(v); }
    const QString& getUpLimitValDataType() const { return alert_.upper().dataType(); }
    void setUpLimitValDataType(const QString& type) { alert_.upper().setDataType(type); }
    const QString& getLowLimitValDataType() const { return alert_.lower().dataType(); }
    void setLowLimitValDataType(const QString& type) { alert_.lower().setDataType(type); }
    // "Data" compares the data value; anything else the scaled value.
    bool upLimitTestsData() const { return alert_.upper().testsData(); }
    bool lowLimitTestsData() const { return alert_.lower().testsData(); }
    bool getCheckUpLimit() const { return alert_.upper().on(); }
    void setCheckUpLimit(bool on) { alert_.upper().setOn(on); }
    bool getCheckLowLimit() const { return alert_.lower().on(); }
    void setCheckLowLimit(bool on) { alert_.lower().setOn(on); }
    bool getCheckUpLimitValIsAvg() const { return alert_.upper().valueIsAvg(); }
    void setCheckUpLimitValIsAvg(bool on) { alert_.upper().setValueIsAvg(on); }
    bool getCheckLowLimitValIsAvg() const { return alert_.lower().valueIsAvg(); }
    void setCheckLowLimitValIsAvg(bool on) { alert_.lower().setValueIsAvg(on); }
    // These say whether alert files are written, which value type they hold (an int code) and
    // which folder they go to.
    bool getCheckCsv() const { return alert_.writesFiles(); }
    void setCheckCsv(bool on) { alert_.setWritesFiles(on); }
    std::int32_t getCsvDataType() const { return alert_.fileValueType(); }
    void setCsvDataType(std::int32_t t) { alert_.setFileValueType(t); }
    const QString& getCSVOutputDir() const { return alert_.folder(); }
    void setCSVOutputDir(const QString& dir) { alert_.setFolder(dir); }
    bool getDoUseAvg4Alert() const { return alert_.useAverages(); }
    void setDoUseAvg4Alert(bool on) { alert_.setUseAverages(on); }

    // --- averaging (ChannelAveraging); the switches are 1 for on, as the settings file has them
    std::int32_t getCheckNmlAvg() const { return flag(averaging_.simpleOn()); }
    void setCheckNmlAvg(std::int32_t on) { averaging_.setSimpleOn(on == 1); }
    std::int32_t getCheckSmthAvg() const { return flag(averaging_.movingOn()); }
    void setCheckSmthAvg(std::int32_t on) { averaging_.setMovingOn(on == 1); }
    std::int32_t getNumNmlAvg() const { return averaging_.simpleSize(); }
    void setNumNmlAvg(std::int32_t n) { averaging_.setSimpleSize(n); }
    std::int32_t getNumSmthAvg() const { return averaging_.movingSize(); }
    void setNumSmthAvg(std::int32_t n) { averaging_.setMovingSize(n); }
    // Counts kept by averaging_, read but never set here.
    std::int32_t nmlAvgCount() const { return averaging_.simpleCount(); }
    std::int32_t smthAvgCount() const { return averaging_.movingCount(); }
    // Read from averaging_; clearNewAverages clears both.
    bool existNewNmlAvg() const { return averaging_.newSimple(); }
    bool existNewSmthAvg() const { return averaging_.newMoving(); }
    // One value into an average; a new average goes into the history, the alert window and,
    // while logging, the average logs.
    void calcNmlAvg(float value, const Cell& scaled, std::string_view time, bool isLogging) {
        if (const auto average = averaging_.addSimple(value, scaled)) {
            publishAverage(AlertKind::NmlAvg, *average, time, isLogging);
        }
    }
    void calcSmthAvg(float value, const Cell& scaled, std::string_view time, bool isLogging) {
        if (const auto average = averaging_.addMoving(value, scaled)) {
            publishAverage(AlertKind::SmthAvg, *average, time, isLogging);
        }
    }
    // Hands the restart to averaging_; what it clears is decided there.
    void IniAvgSetting() { averaging_.restart(); }
    // A sample that took no part in averaging produced no new average.
    void clearNewAverages() { averaging_.clearNew(); }

    // --- data-log settings (ChannelLogSettings); the switches are 1 for on
    std::int32_t getCheck_Log() const { return flag(logSettings_.on()); }
    void setCheck_Log(std::int32_t on) { logSettings_.setOn(on == 1); }
    // The four DataKind switches are kept in logSettings_. publishAverage asks logsAverageOfData
    // and logsAverageOfScaled instead of these flags.
    std::int32_t getCheck_LogDataType_Data() const { return logsFlag(DataKind::Data); }
    void setCheck_LogDataType_Data(std::int32_t on) { setLogs(DataKind::Data, on); }
    std::int32_t getCheck_LogDataType_ScaleData() const { return logsFlag(DataKind::ScaleData); }
    void setCheck_LogDataType_ScaleData(std::int32_t on) { setLogs(DataKind::ScaleData, on); }
    std::int32_t getCheck_LogDataType_AvgData() const { return logsFlag(DataKind::AvgData); }
    void setCheck_LogDataType_AvgData(std::int32_t on) { setLogs(DataKind::AvgData, on); }
    std::int32_t getCheck_LogDataType_AvgScaleData() const {
        return logsFlag(DataKind::AvgScaleData);
    }
    void setCheck_LogDataType_AvgScaleData(std::int32_t on) { setLogs(DataKind::AvgScaleData, on); }
    const QString& getText_LogDataSize() const { return logSettings_.sizeText(); }
    void setText_LogDataSize(const QString& text) { logSettings_.setSizeText(text); }
    bool logsAverageOfData() const { return logSettings_.logsAverageOfData(); }
    bool logsAverageOfScaled() const { return logSettings_.logsAverageOfScaled(); }
    const QString& getText_LogOutputDir_Data() const { return logSettings_.folder(DataKind::Data); }
    void setText_LogOutputDir_Data(const QString& dir) {
        logSettings_.setFolder(DataKind::Data, dir);
    }
    const QString& getText_LogOutputDir_ScaleData() const {
        return logSettings_.folder(DataKind::ScaleData);
    }
    void setText_LogOutputDir_ScaleData(const QString& dir) {
        logSettings_.setFolder(DataKind::ScaleData, dir);
    }
    const QString& getText_LogOutputDir_AvgData() const {
        return logSettings_.folder(DataKind::AvgData);
    }
    void setText_LogOutputDir_AvgData(const QString& dir) {
        logSettings_.setFolder(DataKind::AvgData, dir);
    }
    const QString& getText_LogOutputDir_AvgScaleData() const {
        return logSettings_.folder(DataKind::AvgScaleData);
    }
    void setText_LogOutputDir_AvgScaleData(const QString& dir) {
        logSettings_.setFolder(DataKind::AvgScaleData, dir);
    }
    // Takes a LogKind where the setters above take a DataKind. writeDataLogCSVFile writes each
    // kind's file to this folder.
    const QString& logFolder(LogKind kind) const { return logSettings_.folder(kind); }

    // --- data log (ChannelDataLog; highest index = rows per file)
    // A damaged text is logged as an empty cell, so the row and its time stay.
    void setLogData(std::string_view time, std::string_view dataText);
    // Same rule as setLogData, applied to the scaled value.
    void setLogScaleData(std::string_view time, std::string_view scaledText);
    // The same with the value already converted from its text (empty when it is no number).
    void setLogDataValue(std::string_view time, const Cell& value) {
        // storedFloat turns an empty Cell into the stored empty value; a row is added either way.
        log_.add(LogKind::Data, time, storedFloat(value));
    }
    void setLogScaleDataValue(std::string_view time, const Cell& value) {
        log_.add(LogKind::ScaleData, time, storedFloat(value));
    }
    // Each getter reads one LogKind's column by row index.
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
    // A point is the count of rows collected so far for that kind. writeDataLogCSVFile writes rows
    // 0 to point - 1 and then sets it to 0.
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
    // Resizes the data log; logRowsPerFile then reads the new highest index.
    void updateLogDataSize(int n) { log_.resize(n); }
    void iniLogDataPointer() { log_.rewind(); }
    void makeLogCSVFile(const QString&) {}
    // Rows per data-log file: the highest index set by updateLogDataSize (the dialog rounds
    // the typed text once; the text itself is kept only to be shown).
    std::int32_t logRowsPerFile() const { return log_.highest(); }

    // The log of a kind, for its file.
    int logHighest() const { return log_.highest(); }
    Cell logValue(LogKind kind, int i) const { return log_.value(kind, i); }
    std::string_view logTime(LogKind kind, int i) const { return log_.time(kind, i); }
    QString logTimeText(LogKind kind, int i) const { return log_.timeText(kind, i); }
    // The row count that writeDataLogCSVFile reads before writing and clears afterwards.
    int logPoint(LogKind kind) const { return log_.point(kind); }
    void setLogPoint(LogKind kind, int p) { log_.setPoint(kind, p); }

  private:
    // Maps a bool to the 1/0 int the settings file uses.
    static std::int32_t flag(bool on) { return on ? 1 : 0; }
    std::int32_t logsFlag(DataKind kind) const { return flag(logSettings_.logs(kind)); }
    // As with the averaging switches, only 1 is on.
    void setLogs(DataKind kind, std::int32_t on) { logSettings_.setLogs(kind, on == 1); }

    // Short names for the three kinds' buffers in history_ and alertWindow_, in const and
    // non-const forms, used by the named accessors.
    ValueHistory& raw() { return history_.values(AlertKind::RawData); }
    const ValueHistory& raw() const { return history_.values(AlertKind::RawData); }
    ValueHistory& nml() { return history_.values(AlertKind::NmlAvg); }
    const ValueHistory& nml() const { return history_.values(AlertKind::NmlAvg); }
    ValueHistory& smth() { return history_.values(AlertKind::SmthAvg); }
    const ValueHistory& smth() const { return history_.values(AlertKind::SmthAvg); }
    ValueHistory& rawWindow() { return alertWindow_.values(AlertKind::RawData); }
    const ValueHistory& rawWindow() const { return alertWindow_.values(AlertKind::RawData); }
    ValueHistory& nmlWindow() { return alertWindow_.values(AlertKind::NmlAvg); }
    const ValueHistory& nmlWindow() const { return alertWindow_.values(AlertKind::NmlAvg); }
    ValueHistory& smthWindow() { return alertWindow_.values(AlertKind::SmthAvg); }
    const ValueHistory& smthWindow() const { return alertWindow_.values(AlertKind::SmthAvg); }

    // A new average of `kind` (NmlAvg or SmthAvg) into the history, the alert window and the
    // average logs.
    void publishAverage(AlertKind kind, const ChannelAveraging::Average& average,
                        std::string_view time, bool isLogging);

    // Kept by a reset.
    QString Name;
    // Stays 1 until setName sees "Ch0".
    int channelNumber_ = 1;
    // Stays Data until setDataKind or a valid changeDataTypeInto changes it.
    DataKind dataKind_ = DataKind::Data;
    // Not touched by Class_Initialize, so logging choices and folders outlive a reset.
    ChannelLogSettings logSettings_;

    // Reset in part by Class_Initialize: see each part's reset.
    ChannelLatest latest_;
    // history_, alertWindow_ and log_ return to highest index 100 on a reset.
    ChannelHistory history_;
    ChannelAlertWindow alertWindow_;
    ChannelAlertSettings alert_;
    ChannelAveraging averaging_;
    // Keyed by LogKind, with values, times and a point per kind.
    ChannelDataLog log_;
};

}  // namespace analog
