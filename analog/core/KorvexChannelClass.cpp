#include "analog/core/KorvexChannelClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analog/core/NumberText.h"
#include "platform/Cp932.h"
#include "platform/UserPrompt.h"

namespace analog {
namespace {

constexpr int kInitialHighest = 100;

QString decodeText(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return platform::fromCp932(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// Halves to even, held within the int32 range.
std::int32_t roundToInt32(float v) {
    const double r = std::nearbyint(static_cast<double>(v));
    const double lo = std::numeric_limits<std::int32_t>::min();
    const double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(r, lo, hi));
}

}  // namespace

KorvexChannelClass::KorvexChannelClass() {
    Class_Initialize();
}

void KorvexChannelClass::Class_Initialize() {
    Data.reset(kInitialHighest, kEmptyFloat);
    ScaleData.reset(kInitialHighest, kEmptyFloat);
    TimeStamp.reset(kInitialHighest, {});
    Alert.reset(kInitialHighest, 0);
    Alert4NmlAvg.reset(kInitialHighest, 0);
    Alert4SmthAvg.reset(kInitialHighest, 0);
    ChNo.reset(kInitialHighest, -1);
    for (auto& row : DataLine) row.reset(kInitialHighest, kEmptyDouble);
    for (auto& row : ScaleDataLine) row.reset(kInitialHighest, kEmptyFloat);
    Data4NmlAvg.reset(kInitialHighest, kEmptyFloat);
    ScaleData4NmlAvg.reset(kInitialHighest, kEmptyFloat);
    TimeStamp4NmlAvg.reset(kInitialHighest, {});
    Data4SmthAvg.reset(kInitialHighest, kEmptyFloat);
    ScaleData4SmthAvg.reset(kInitialHighest, kEmptyFloat);
    TimeStamp4SmthAvg.reset(kInitialHighest, {});

    Data4Alert.reset(kInitialHighest, kEmptyFloat);
    ScaleData4Alert.reset(kInitialHighest, kEmptyFloat);
    TimeStamp4Alert.reset(kInitialHighest, {});
    DataNmlAvg4Alert.reset(kInitialHighest, kEmptyFloat);
    ScaleDataNmlAvg4Alert.reset(kInitialHighest, kEmptyFloat);
    TimeStampNmlAvg4Alert.reset(kInitialHighest, {});
    DataSmthAvg4Alert.reset(kInitialHighest, kEmptyFloat);
    ScaleDataSmthAvg4Alert.reset(kInitialHighest, kEmptyFloat);
    TimeStampSmthAvg4Alert.reset(kInitialHighest, {});

    updateLogDataSize(kInitialHighest);

    Unit.clear();
    unitBytes_.clear();
    previousUnit_.clear();
    previousUnitBytes_.clear();
    DataMax = DataMin = kEmptyFloat;
    OldestDataNo = OldestNmlAvgNo = OldestSmthAvgNo = -1;
    OldestDataNo4Alert = OldestNmlAvgNo4Alert = OldestSmthAvgNo4Alert = -1;
    AlertCntUp = -1;
    CSVWhichLimit.clear();
    NumOfAlert = NumOfAlert4NmlAvg = NumOfAlert4SmthAvg = 0;
    NmlAvgCount = SmthAvgCount = 0;
    SmthAvgSumData = SmthAvgSumScale = 0.0f;
    NewNmlAvg = NewSmthAvg = false;
    UpLimitVal = LowLimitVal = 0.0f;
    CheckUpLimit = CheckLowLimit = CheckUpLimitValIsAvg = CheckLowLimitValIsAvg = false;
    CheckCsv = false;
    CsvDataType = 0;
    DoUseAvg4Alert = false;
}

Cell KorvexChannelClass::readCell(const HistoryRing<float>& ring, int i) {
    return ring.contains(i) ? cellOf(ring[i]) : Cell();
}

QString KorvexChannelClass::readText(const HistoryRing<std::string>& ring, int i) {
    return decodeText(readBytes(ring, i));
}

std::string_view KorvexChannelClass::readBytes(const HistoryRing<std::string>& ring, int i) {
    return ring.contains(i) ? std::string_view(ring[i]) : std::string_view();
}

int KorvexChannelClass::leadingFilled(const HistoryRing<float>& ring) {
    int n = 0;
    while (n <= ring.highest() && !std::isnan(ring[n])) ++n;
    return n - 1;
}

// --- identity and latest-sample fields

void KorvexChannelClass::setName(const QString& name) {
    Name = name;
    channelNumber_ = name == QLatin1String("Ch0") ? 0 : 1;
}

void KorvexChannelClass::setUnit(std::string_view cp932) {
    // Decode only when the unit changes; it is the same on almost every sample of a channel.
    const auto same = [cp932](const QByteArray& bytes) {
        return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())) == cp932;
    };
    if (same(unitBytes_)) return;
    std::swap(unitBytes_, previousUnitBytes_);
    std::swap(Unit, previousUnit_);
    if (same(unitBytes_)) return;
    unitBytes_ = QByteArray(cp932.data(), static_cast<qsizetype>(cp932.size()));
    Unit = decodeText(cp932);
}

bool KorvexChannelClass::changeDataTypeInto(int kind, const MenuCheckSetter& setMenuCheck,
                                            platform::UserPrompt& prompt) {
    if (kind < 0 || kind > 3) {
        prompt.message(QStringLiteral("引数の取りうる値が範囲を超えています。"),
                       QStringLiteral("changeDataTypeInto"), platform::PromptIcon::Critical);
        return false;
    }
    DataType = kind;
    if (Name != QLatin1String("Ch0") && Name != QLatin1String("Ch1")) return true;
    static const char* const kItems[] = {"_ChangeData_BeforeScaling", "_ChangeData_AfterScaling",
                                         "_ChangeData_AvgData", "_ChangeData_AvgScaleData"};
    if (!setMenuCheck) return true;
    for (int k = 0; k < 4; ++k) {
        setMenuCheck(QStringLiteral("mnuSetting") + Name + QLatin1String(kItems[k]), k == kind);
    }
    return true;
}

void KorvexChannelClass::updateScaleDataMax(float v) {
    if (v > static_cast<float>(ScaleDataMax)) ScaleDataMax = roundToInt32(v);
}

void KorvexChannelClass::updateScaleDataMin(float v) {
    if (v < static_cast<float>(ScaleDataMin)) ScaleDataMin = roundToInt32(v);
}

// --- display history

void KorvexChannelClass::updateDataSize(int n) {
    n = std::max(n, 0);
    Data.resize(n, kEmptyFloat);
    ScaleData.resize(n, kEmptyFloat);
    TimeStamp.resize(n, {});
    Alert.resize(n, 0);
    Alert4NmlAvg.resize(n, 0);
    Alert4SmthAvg.resize(n, 0);
    ChNo.resize(n, 0);
    for (auto& row : DataLine) row.resize(n, kEmptyDouble);
    for (auto& row : ScaleDataLine) row.resize(n, kEmptyFloat);
    Data4NmlAvg.resize(n, kEmptyFloat);
    ScaleData4NmlAvg.resize(n, kEmptyFloat);
    TimeStamp4NmlAvg.resize(n, {});
    Data4SmthAvg.resize(n, kEmptyFloat);
    ScaleData4SmthAvg.resize(n, kEmptyFloat);
    TimeStamp4SmthAvg.resize(n, {});
    OldestDataNo = leadingFilled(Data);
    OldestNmlAvgNo = leadingFilled(Data4NmlAvg);
    OldestSmthAvgNo = leadingFilled(Data4SmthAvg);
}

Cell KorvexChannelClass::getData(int i) const {
    return readCell(Data, i);
}

void KorvexChannelClass::setScaleData(const Cell& v) {
    ScaleData.shiftIn(storedFloat(v));
    updateScaleDataMax(numberOf(v));
    updateScaleDataMin(numberOf(v));
}

Cell KorvexChannelClass::getScaleData(int i) const {
    return readCell(ScaleData, i);
}

QString KorvexChannelClass::getTimeStamp(int i) const {
    return readText(TimeStamp, i);
}

void KorvexChannelClass::setAlert4NmlAvg(std::int32_t marker) {
    if (NmlAvgCount != 0) return;
    Alert4NmlAvg.shiftIn(marker);
    if (marker == 1) ++NumOfAlert4NmlAvg;
}

void KorvexChannelClass::setAlert4SmthAvg(std::int32_t marker) {
    if (SmthAvgCount < NumSmthAvg) return;
    Alert4SmthAvg.shiftIn(marker);
    if (marker == 1) ++NumOfAlert4SmthAvg;
}

// The combined store gets each channel's values with gaps where the other channel's samples
// came; a new value closes the gap behind it by linear interpolation.
void KorvexChannelClass::setDataLine(int row, const Cell& v) {
    if (row != 0 && row != 1) return;
    HistoryRing<double>& line = DataLine[static_cast<std::size_t>(row)];
    line.shiftIn(v ? *v : kEmptyDouble);
    if (OldestDataNo <= 0 || !v) return;
    const int limit = std::min(OldestDataNo, line.highest());
    int i = 1;
    while (i <= limit && std::isnan(line[i])) ++i;
    if (i > limit || i == 1) return;
    const double base = line[i];
    const double d = static_cast<float>(*v - base);
    for (int j = i - 1; j >= 1; --j) line[j] = base + (d / i) * (i - j);
}

Cell KorvexChannelClass::getDataLine(int row, int i) const {
    if (row != 0 && row != 1) return {};
    const HistoryRing<double>& line = DataLine[static_cast<std::size_t>(row)];
    return line.contains(i) ? cellOf(line[i]) : Cell();
}

void KorvexChannelClass::setScaleDataLine(int row, const Cell& v) {
    if (row != 0 && row != 1) return;
    HistoryRing<float>& line = ScaleDataLine[static_cast<std::size_t>(row)];
    line.shiftIn(storedFloat(v));
    if (OldestDataNo <= 0 || !v) return;
    const int limit = std::min(OldestDataNo, line.highest());
    int i = 1;
    while (i <= limit && std::isnan(line[i])) ++i;
    if (i > limit || i == 1) return;
    const float base = line[i];
    const double d = static_cast<float>(static_cast<float>(*v) - base);
    for (int j = i - 1; j >= 1; --j) {
        const float step = static_cast<float>((d / i) * (i - j));
        line[j] = base + step;
    }
}

Cell KorvexChannelClass::getScaleDataLine(int row, int i) const {
    if (row != 0 && row != 1) return {};
    return readCell(ScaleDataLine[static_cast<std::size_t>(row)], i);
}

void KorvexChannelClass::setData4NmlAvg(const Cell& v) {
    Data4NmlAvg.shiftIn(storedFloat(v));
    countIn(OldestNmlAvgNo, Data4NmlAvg.highest());
}
Cell KorvexChannelClass::getData4NmlAvg(int i) const {
    return readCell(Data4NmlAvg, i);
}
void KorvexChannelClass::setScaleData4NmlAvg(const Cell& v) {
    ScaleData4NmlAvg.shiftIn(storedFloat(v));
}
Cell KorvexChannelClass::getScaleData4NmlAvg(int i) const {
    return readCell(ScaleData4NmlAvg, i);
}
void KorvexChannelClass::setTimeStamp4NmlAvg(std::string_view text) {
    shiftInText(TimeStamp4NmlAvg, text);
}
QString KorvexChannelClass::getTimeStamp4NmlAvg(int i) const {
    return readText(TimeStamp4NmlAvg, i);
}

void KorvexChannelClass::setData4SmthAvg(const Cell& v) {
    Data4SmthAvg.shiftIn(storedFloat(v));
    countIn(OldestSmthAvgNo, Data4SmthAvg.highest());
}
Cell KorvexChannelClass::getData4SmthAvg(int i) const {
    return readCell(Data4SmthAvg, i);
}
void KorvexChannelClass::setScaleData4SmthAvg(const Cell& v) {
    ScaleData4SmthAvg.shiftIn(storedFloat(v));
}
Cell KorvexChannelClass::getScaleData4SmthAvg(int i) const {
    return readCell(ScaleData4SmthAvg, i);
}
void KorvexChannelClass::setTimeStamp4SmthAvg(std::string_view text) {
    shiftInText(TimeStamp4SmthAvg, text);
}
QString KorvexChannelClass::getTimeStamp4SmthAvg(int i) const {
    return readText(TimeStamp4SmthAvg, i);
}

// --- alert window

void KorvexChannelClass::updateDataSize4Alert(int n) {
    n = std::max(n, 0);
    Data4Alert.resize(n, kEmptyFloat);
    ScaleData4Alert.resize(n, kEmptyFloat);
    TimeStamp4Alert.resize(n, {});
    DataNmlAvg4Alert.resize(n, kEmptyFloat);
    ScaleDataNmlAvg4Alert.resize(n, kEmptyFloat);
    TimeStampNmlAvg4Alert.resize(n, {});
    DataSmthAvg4Alert.resize(n, kEmptyFloat);
    ScaleDataSmthAvg4Alert.resize(n, kEmptyFloat);
    TimeStampSmthAvg4Alert.resize(n, {});
    OldestDataNo4Alert = leadingFilled(Data4Alert);
    OldestNmlAvgNo4Alert = leadingFilled(DataNmlAvg4Alert);
    OldestSmthAvgNo4Alert = leadingFilled(DataSmthAvg4Alert);
}

Cell KorvexChannelClass::getData4Alert(int i) const {
    return readCell(Data4Alert, i);
}
Cell KorvexChannelClass::getScaleData4Alert(int i) const {
    return readCell(ScaleData4Alert, i);
}
QString KorvexChannelClass::getTimeStamp4Alert(int i) const {
    return readText(TimeStamp4Alert, i);
}

void KorvexChannelClass::setDataNmlAvg4Alert(const Cell& v) {
    DataNmlAvg4Alert.shiftIn(storedFloat(v));
    countIn(OldestNmlAvgNo4Alert, DataNmlAvg4Alert.highest());
}
Cell KorvexChannelClass::getDataNmlAvg4Alert(int i) const {
    return readCell(DataNmlAvg4Alert, i);
}
void KorvexChannelClass::setScaleDataNmlAvg4Alert(const Cell& v) {
    ScaleDataNmlAvg4Alert.shiftIn(storedFloat(v));
}
Cell KorvexChannelClass::getScaleDataNmlAvg4Alert(int i) const {
    return readCell(ScaleDataNmlAvg4Alert, i);
}
void KorvexChannelClass::setTimeStampNmlAvg4Alert(std::string_view text) {
    shiftInText(TimeStampNmlAvg4Alert, text);
}
QString KorvexChannelClass::getTimeStampNmlAvg4Alert(int i) const {
    return readText(TimeStampNmlAvg4Alert, i);
}

void KorvexChannelClass::setDataSmthAvg4Alert(const Cell& v) {
    DataSmthAvg4Alert.shiftIn(storedFloat(v));
    countIn(OldestSmthAvgNo4Alert, DataSmthAvg4Alert.highest());
}
Cell KorvexChannelClass::getDataSmthAvg4Alert(int i) const {
    return readCell(DataSmthAvg4Alert, i);
}
void KorvexChannelClass::setScaleDataSmthAvg4Alert(const Cell& v) {
    ScaleDataSmthAvg4Alert.shiftIn(storedFloat(v));
}
Cell KorvexChannelClass::getScaleDataSmthAvg4Alert(int i) const {
    return readCell(ScaleDataSmthAvg4Alert, i);
}
void KorvexChannelClass::setTimeStampSmthAvg4Alert(std::string_view text) {
    shiftInText(TimeStampSmthAvg4Alert, text);
}
QString KorvexChannelClass::getTimeStampSmthAvg4Alert(int i) const {
    return readText(TimeStampSmthAvg4Alert, i);
}

Cell KorvexChannelClass::alertWindowData(AlertKind kind, int i) const {
    switch (kind) {
        case AlertKind::NmlAvg:
            return readCell(DataNmlAvg4Alert, i);
        case AlertKind::SmthAvg:
            return readCell(DataSmthAvg4Alert, i);
        case AlertKind::RawData:
            break;
    }
    return readCell(Data4Alert, i);
}

Cell KorvexChannelClass::alertWindowScaleData(AlertKind kind, int i) const {
    switch (kind) {
        case AlertKind::NmlAvg:
            return readCell(ScaleDataNmlAvg4Alert, i);
        case AlertKind::SmthAvg:
            return readCell(ScaleDataSmthAvg4Alert, i);
        case AlertKind::RawData:
            break;
    }
    return readCell(ScaleData4Alert, i);
}

std::string_view KorvexChannelClass::alertWindowTime(AlertKind kind, int i) const {
    switch (kind) {
        case AlertKind::NmlAvg:
            return readBytes(TimeStampNmlAvg4Alert, i);
        case AlertKind::SmthAvg:
            return readBytes(TimeStampSmthAvg4Alert, i);
        case AlertKind::RawData:
            break;
    }
    return readBytes(TimeStamp4Alert, i);
}

int KorvexChannelClass::alertWindowOldestNo(AlertKind kind) const {
    switch (kind) {
        case AlertKind::NmlAvg:
            return OldestNmlAvgNo4Alert;
        case AlertKind::SmthAvg:
            return OldestSmthAvgNo4Alert;
        case AlertKind::RawData:
            break;
    }
    return OldestDataNo4Alert;
}

// --- alert settings

void KorvexChannelClass::setUpLimitValDataType(const QString& type) {
    UpLimitValDataType = type;
    upLimitTestsData_ = type == QLatin1String("Data");
}

void KorvexChannelClass::setLowLimitValDataType(const QString& type) {
    LowLimitValDataType = type;
    lowLimitTestsData_ = type == QLatin1String("Data");
}

void KorvexChannelClass::setCSVDataSize(std::int32_t n) {
    CSVDataSize = n;
    AlertCntUp_MaxLimit = n % 2 == 0 ? n / 2 : (n + 1) / 2;
    if (AlertCntUp >= AlertCntUp_MaxLimit) AlertCntUp = -1;
    updateDataSize4Alert(n - 1);
}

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
    logAt(LogKind::Data, time, toSingle(dataText).value_or(kEmptyFloat));
}

void KorvexChannelClass::setLogScaleData(std::string_view time, std::string_view scaledText) {
    logAt(LogKind::ScaleData, time, toSingle(scaledText).value_or(kEmptyFloat));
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
