// The alert window of a channel store: the samples around an alert, and its settings.
#include "analog/core/KorvexChannelClass.h"

namespace analog {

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

}  // namespace analog
