#include "analog/core/KorvexChannelClass.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Cp932.h"
#include "platform/UserPrompt.h"

namespace analog {
namespace {

constexpr int kInitialHighest = 100;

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

QString KorvexChannelClass::decodeText(std::string_view bytes) {
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return platform::fromCp932(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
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

}  // namespace analog
