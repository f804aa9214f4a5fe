#pragma once

// A known analog stream of both inputs (the simulated unit's sequence file) and the alert and
// data-log files its settings must leave, byte for byte.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/Cp932.h"
#include "tests/e2e/DataLogFiles.h"

namespace e2etest {

// One sample per channel and second. Channel 0 alerts above 1.5 on the raw data value;
// channel 1 averages two samples and alerts when that average's scaled value is below 5.
struct Pair {
    const char* time;
    const char* data0;
    const char* scaled0;
    const char* data1;
    const char* scaled1;
};
inline constexpr Pair kStream[] = {
    {"10:00:01", "1", "10", "850", "8.5"},
    {"10:00:02", "1.25", "12.5", "650", "6.5"},  // channel 1 average 750 / 7.5
    {"10:00:03", "1.5", "15", "700", "7"},       // equal to the upper threshold: no alert
    {"10:00:04", "1.75", "17.5", "500", "5"},    // channel 0 alert; average 600 / 6
    {"10:00:05", "1.5", "15", "525", "5.25"},
    {"10:00:06", "2", "20", "275", "2.75"},  // channel 0 file; average 400 / 4: alert
    {"10:00:07", "1", "10", "450", "4.5"},
    {"10:00:08", "0.5", "5", "350", "3.5"},  // average 400 / 4: channel 1 file
    {"10:00:09", "0.25", "2.5", "900", "9"},
    {"10:00:10", "0.125", "1.25", "700", "7"},  // average 800 / 8
};
constexpr int kSampleLines = 2 * static_cast<int>(std::size(kStream));
// Lines that name no channel lead the stream, so the unit can be held before its first sample
// whatever the machine's speed (five seconds of them at the rate used).
constexpr int kLeadLines = 100;
constexpr const char* kRate = "10";

inline const QDateTime kClock(QDate(2024, 5, 6), QTime(10, 0, 30));
inline const QString kStamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");

inline QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(E2E_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "no fixture " << name;
    return file.readAll();
}

// Block n of a kind: the clock stands still, so later blocks take the next free name.
inline QString blockName(const QString& base, int n) {
    return kStamp + base + (n == 1 ? QStringLiteral(".csv") : QStringLiteral(" (%1).csv").arg(n));
}

// The file's text with its line ends shown, for failure messages.
inline std::string readable(const QByteArray& cp932) {
    return platform::fromCp932(cp932)
        .replace(QStringLiteral("\r\n"), QStringLiteral("<CR LF>\n"))
        .toStdString();
}

inline QStringList sortedFiles(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::Files);
    names.sort();
    return names;
}

template <typename Folders>
inline QStringList filesIn(const Folders& folders) {
    QStringList paths;
    for (const auto& entry : folders) {
        for (const QString& name : sortedFiles(entry.first)) paths << entry.first + name;
    }
    return paths;
}

inline QString writeSequence(const QString& root) {
    QStringList lines;
    for (int i = 0; i < kLeadLines; ++i) lines << QStringLiteral("status waiting");
    for (const Pair& p : kStream) {
        lines << QStringLiteral("ch.0,v(%1) (%2 mA),<%3>").arg(p.data0, p.scaled0, p.time);
        lines << QStringLiteral("ch.1,v(%1) (%2 V),<%3>").arg(p.data1, p.scaled1, p.time);
    }
    const QString path = root + QStringLiteral("/stream.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write the stream";
    file.write(lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return path;
}

using Files = std::vector<std::pair<QString, QByteArray>>;

// Where the settings put the files; the unused folders must stay empty.
struct StreamFolders {
    QString alert0;
    QString alert0Unused;
    QString alert1;
    QString log0Data;
    QString log0Scaled;
    QString log0DataUnused;
    QString log1DataUnused;
    QString log1Scaled;
    QString log1AvgScaled;
};

// Fresh folders under `root` (the unused ones too).
inline StreamFolders makeStreamFolders(const QString& root) {
    const auto folder = [&](const char* name) {
        const QString path = root + '/' + QLatin1String(name);
        QDir().mkpath(path);
        return path;
    };
    return {folder("alerts-in0"),   folder("alerts-in0-unused"), folder("alerts-in1"),
            folder("log-in0-data"), folder("log-in0-scaled"),    folder("unused0"),
            folder("unused1"),      folder("log-in1-scaled"),    folder("log-in1-avgscaled")};
}

// The unit section's keys as the alert, averaging and logging dialogs save them for the
// stream's case.
inline std::vector<std::pair<QString, QString>> streamSectionKeys(const StreamFolders& f) {
    return {
        {"Check_NmlAvg_Ch(1)", "1"},
        {"Text_NmlAvg_Ch(1)", "2"},
        {"Check_Ch0UpLimit", "1"},
        {"Option_Ch0UpLimit(0)", "True"},
        {"Ch0UpLimitDataVal", "1.5"},
        {"Check_Ch0CSV", "1"},
        {"Text_Ch0CSVDataSize", "5"},
        {"Combo_Ch0CSVDataType", "0"},
        {"Ch0CSVOutputDir", f.alert0},
        {"Check_Ch1LowLimit", "1"},
        {"Option_Ch1LowLimit(1)", "True"},
        {"Ch1LowLimitScaleDataVal", "5"},
        {"Check_Ch1UseAvg", "1"},
        {"Check_Ch1CSV", "1"},
        {"Text_Ch1CSVDataSize", "4"},
        {"Combo_Ch1CSVDataType", "1"},
        {"Ch1CSVOutputDir", f.alert1},
        {"Check_Log_Ch(0)", "1"},
        {"Check_LogDataType_Data_Ch(0)", "1"},
        {"Check_LogDataType_ScaleData_Ch(0)", "1"},
        {"Text_LogDataSize_Ch(0)", "4"},
        {"Text_LogOutputDir_Data_Ch(0)", f.log0Data},
        {"Text_LogOutputDir_ScaleData_Ch(0)", f.log0Scaled},
        {"Check_Log_Ch(1)", "1"},
        {"Check_LogDataType_ScaleData_Ch(1)", "1"},
        {"Check_LogDataType_NmlAvgScaleData_Ch(1)", "1"},
        {"Text_LogDataSize_Ch(1)", "3"},
        {"Text_LogOutputDir_ScaleData_Ch(1)", f.log1Scaled},
        {"Text_LogOutputDir_NmlAvgScaleData_Ch(1)", f.log1AvgScaled},
    };
}

// Channel 0: upper alert on the data value above 1.5, five samples a file; data and scaled
// values logged in blocks of four. Channel 1: simple average of two, lower alert on its scaled
// value below 5, four samples a file; scaled values and their average logged in blocks of three.
inline std::map<QString, Files> expectedFiles(const StreamFolders& f) {
    const QString data = QStringLiteral("データ値");
    const QString scaled = QStringLiteral("スケール変換値");
    const QString avgScaled = QStringLiteral("単純平均スケール変換値");
    const QString data0 = QStringLiteral("ログ_データ値_入力0");
    const QString scaled0 = QStringLiteral("ログ_スケール変換値_入力0");
    const QString scaled1 = QStringLiteral("ログ_スケール変換値_入力1");
    const QString avgScaled1 = QStringLiteral("ログ_単純平均スケール変換値_入力1");
    return {
        {f.alert0,
         {{kStamp + QStringLiteral("アラート_入力0_10時00分04秒.csv"),
           fixture("alert_ch0_upper_on_data.csv")}}},
        {f.alert0Unused, {}},
        {f.alert1,
         {{kStamp + QStringLiteral("アラート_入力1_10時00分06秒.csv"),
           fixture("alert_ch1_lower_on_simple_average_scaled.csv")}}},
        // Blocks of four, and the two rows collected when logging stopped.
        {f.log0Data,
         {{blockName(data0, 1),
           dataLogFile(0, data, "mA",
                       {"10:00:01,1", "10:00:02,1.25", "10:00:03,1.5", "10:00:04,1.75"})},
          {blockName(data0, 2),
           dataLogFile(0, data, "mA",
                       {"10:00:05,1.5", "10:00:06,2", "10:00:07,1", "10:00:08,0.5"})},
          {blockName(data0, 3), dataLogFile(0, data, "mA", {"10:00:09,0.25", "10:00:10,0.125"})}}},
        {f.log0Scaled,
         {{blockName(scaled0, 1),
           dataLogFile(0, scaled, "mA",
                       {"10:00:01,10", "10:00:02,12.5", "10:00:03,15", "10:00:04,17.5"})},
          {blockName(scaled0, 2),
           dataLogFile(0, scaled, "mA",
                       {"10:00:05,15", "10:00:06,20", "10:00:07,10", "10:00:08,5"})},
          {blockName(scaled0, 3),
           dataLogFile(0, scaled, "mA", {"10:00:09,2.5", "10:00:10,1.25"})}}},
        {f.log0DataUnused, {}},
        {f.log1DataUnused, {}},
        // Blocks of three; the average of two samples fills its blocks half as fast.
        {f.log1Scaled,
         {{blockName(scaled1, 1),
           dataLogFile(1, scaled, "V", {"10:00:01,8.5", "10:00:02,6.5", "10:00:03,7"})},
          {blockName(scaled1, 2),
           dataLogFile(1, scaled, "V", {"10:00:04,5", "10:00:05,5.25", "10:00:06,2.75"})},
          {blockName(scaled1, 3),
           dataLogFile(1, scaled, "V", {"10:00:07,4.5", "10:00:08,3.5", "10:00:09,9"})},
          {blockName(scaled1, 4), dataLogFile(1, scaled, "V", {"10:00:10,7"})}}},
        {f.log1AvgScaled,
         {{blockName(avgScaled1, 1),
           dataLogFile(1, avgScaled, "V", {"10:00:02,7.5", "10:00:04,6", "10:00:06,4"})},
          {blockName(avgScaled1, 2),
           dataLogFile(1, avgScaled, "V", {"10:00:08,4", "10:00:10,8"})}}},
    };
}

// Each folder holds exactly its files, byte for byte.
inline void expectWritten(const std::map<QString, Files>& expected) {
    for (const auto& [folder, files] : expected) {
        SCOPED_TRACE(folder.toStdString());
        QStringList names;
        for (const auto& file : files) names << file.first;
        names.sort();
        EXPECT_EQ(sortedFiles(folder), names);
        for (const auto& [name, bytes] : files) {
            QFile file(folder + name);
            if (!file.open(QIODevice::ReadOnly)) continue;  // missing: reported above
            const QByteArray written = file.readAll();
            EXPECT_TRUE(written == bytes) << name.toStdString() << "\nwritten:\n"
                                          << readable(written) << "expected:\n"
                                          << readable(bytes);
        }
    }
}

}  // namespace e2etest
