#pragma once

// A counter unit's working day as the simulated unit sends it, and the results logs and the
// results-with-target log the program must leave of it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "settings/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "tests/e2e/DataLogFiles.h"

namespace e2etest {

constexpr int kWebPort = 18081;
constexpr int kStepMinutes = 5;
constexpr int kLogRows = 100;

struct TargetRow {
    const char* time;
    int value;
};

struct DayCase {
    const char* name;
    QDateTime unitClock;  // the stamp of the first frame pair, five minutes before the start
    const char* startTime;
    std::vector<TargetRow> targets[2];
    int samplesPerInput;  // from five minutes before the start to five minutes after the end
};

inline const DayCase kCases[] = {
    {"DayShift",
     QDateTime(QDate(2015, 1, 31), QTime(8, 25)),
     "08:30",
     {{{"12:00", 300}, {"17:30", 900}}, {{"12:00", 600}, {"17:30", 1800}}},
     111},
    {"NightShiftAcrossMidnight",
     QDateTime(QDate(2015, 1, 31), QTime(21, 55)),
     "22:00",
     {{{"23:30", 100}, {"02:00", 400}}, {{"23:30", 200}, {"02:00", 800}}},
     51},
};

// Test names and messages show the case's name, not its bytes.
inline void PrintTo(const DayCase& day, std::ostream* os) {
    *os << day.name;
}

// What the unit sends for input c, sample n (from 1): the running total of (n mod 5) + 1 + c,
// coefficient c + 1, stamped five minutes a sample from the case's clock.
struct UnitSample {
    QByteArray stamp;
    std::int64_t results;
    QDateTime time;
};
inline std::vector<UnitSample> unitSamples(const DayCase& day, int input) {
    std::vector<UnitSample> samples;
    std::int64_t total = 0;
    for (int n = 1; n <= day.samplesPerInput; ++n) {
        total += n % 5 + 1 + input;
        const QDateTime time = day.unitClock.addSecs(60LL * kStepMinutes * (n - 1));
        samples.push_back({QLocale::c().toString(time, "yy/MM/dd(ddd)HH:mm:ss").toLatin1(),
                           total * (input + 1), time});
    }
    return samples;
}

// The results files of an input: kLogRows samples each, the rest written at the disconnect.
inline std::vector<QByteArray> expectedResultsLogs(const DayCase& day, int input) {
    std::vector<QByteArray> files;
    QStringList rows;
    for (const UnitSample& s : unitSamples(day, input)) {
        rows << QString::fromLatin1(s.stamp) + ',' + QString::number(s.results);
        if (rows.size() == kLogRows)
            files.push_back(dataLogFile(input, "実績", "実績", std::exchange(rows, {})));
    }
    if (!rows.isEmpty()) files.push_back(dataLogFile(input, "実績", "実績", rows));
    return files;
}

// One row per charted minute (every sample from the start time to the end time) and per target.
inline QByteArray expectedTargetLog(const DayCase& day, int input) {
    const QTime start = QTime::fromString(day.startTime, "HH:mm");
    std::map<QDateTime, std::pair<QString, QString>> rows;  // time -> results, target
    const QDateTime dayStart(day.unitClock.date(), start);
    rows[dayStart].second = "0";
    QDateTime end;
    for (const TargetRow& t : day.targets[input]) {
        QDateTime at(dayStart.date(), QTime::fromString(t.time, "HH:mm"));
        if (at < dayStart) at = at.addDays(1);
        rows[at].second = QString::number(t.value);
        end = at;
    }
    for (const UnitSample& s : unitSamples(day, input)) {
        if (s.time >= dayStart && s.time <= end) rows[s.time].first = QString::number(s.results);
    }
    QStringList lines;
    for (const auto& [time, cells] : rows) {
        lines << time.toString("yyyy/MM/dd HH:mm") + ',' + cells.first + ',' + cells.second;
    }
    return dataLogFile(input, "実績と目標値", "実績,目標値", lines);
}

// The simulated counter unit of the day at `address`: written 7 bytes at a time, both inputs'
// samples, five minutes of its clock a frame pair.
inline QStringList dayUnitArguments(const DayCase& day, const QString& address) {
    return {"--counter",     address,
            "--web-port",    QString::number(kWebPort),
            "--chunk",       "7",
            "--rate",        "40",
            "--clock",       day.unitClock.toString(Qt::ISODate),
            "--clock-step",  QString::number(60 * kStepMinutes),
            "--period",      "60",
            "--first-input", "1",
            "--count",       QString::number(2 * day.samplesPerInput)};
}

// Each input's results folder and results-with-target folder under `root`, made.
struct DayFolders {
    QString results[2];
    QString target[2];
};
inline DayFolders makeDayFolders(const QString& root) {
    DayFolders made;
    for (int c = 0; c < 2; ++c) {
        const QString ch = QString::number(c);
        made.results[c] = root + "/results" + ch + "/";
        made.target[c] = root + "/target" + ch + "/";
        QDir().mkpath(made.results[c]);
        QDir().mkpath(made.target[c]);
    }
    return made;
}

// Input c's target list and its results-with-target log into `targetDir`, in the unit section.
inline bool writeDayTargets(const QString& section, const DayCase& day, int c,
                            const QString& targetDir) {
    const QString ini = settings::iniFilePath();
    const QString ch = QString::number(c);
    bool ok = settings::writePrivateProfileString(section, "Ch(" + ch + ")_ListView_StartTime",
                                                  day.startTime, ini);
    int row = 2;
    for (const TargetRow& t : day.targets[c]) {
        const QString n = QString::number(row++);
        ok = ok &&
             settings::writePrivateProfileString(section, "Ch(" + ch + ")_ListView_Time(" + n + ")",
                                                 t.time, ini) &&
             settings::writePrivateProfileString(section,
                                                 "Ch(" + ch + ")_ListView_TargetValue(" + n + ")",
                                                 QString::number(t.value), ini);
    }
    return ok &&
           settings::writePrivateProfileString(section, "Ch(" + ch + ")_Check_TargetDatalog", "1",
                                               ini) &&
           settings::writePrivateProfileString(section, "Ch(" + ch + ")_Text_TargetDatalogOutput",
                                               targetDir, ini);
}

// Both inputs' targets and results logging (blocks of kLogRows) in the unit section.
inline bool writeDaySection(const QString& section, const DayCase& day, const DayFolders& dirs) {
    const QString ini = settings::iniFilePath();
    bool ok = true;
    for (int c = 0; c < 2; ++c) {
        const QString ch = QString::number(c);
        ok = ok && writeDayTargets(section, day, c, dirs.target[c]) &&
             settings::writePrivateProfileString(section, "Check_Log_Ch(" + ch + ")", "1", ini) &&
             settings::writePrivateProfileString(section, "Text_LogDataSize_Ch(" + ch + ")",
                                                 QString::number(kLogRows), ini) &&
             settings::writePrivateProfileString(
                 section, settings::dataLogFolderKey("Dir_CountVal", c), dirs.results[c], ini);
    }
    return ok;
}

inline QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Input c's results logs (the clock that names files stood still at 2024-05-06 10:00:30, so
// later files take " (2)", …) and its one results-with-target log, byte for byte.
inline void expectDayFiles(const DayCase& day, int c, const QString& resultsDir,
                           const QString& targetDir) {
    const QString stamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");
    const QString ch = QString::number(c);
    const std::vector<QByteArray> expected = expectedResultsLogs(day, c);
    const QStringList files = QDir(resultsDir).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t f = 0; f < expected.size(); ++f) {
        const QString name = stamp + "ログ_実績_入力" + ch +
                             (f == 0 ? QString() : QStringLiteral(" (%1)").arg(f + 1)) + ".csv";
        EXPECT_EQ(read(resultsDir + name), expected[f]) << name.toStdString();
    }
    const QString targetName = stamp + "ログ_実績と目標値_入力" + ch + ".csv";
    EXPECT_EQ(QDir(targetDir).entryList(QDir::Files | QDir::Hidden), QStringList{targetName});
    EXPECT_EQ(read(targetDir + targetName), expectedTargetLog(day, c));
}

}  // namespace e2etest
