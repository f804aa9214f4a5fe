#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

#include "platform/Cp932.h"

namespace e2etest {

// A data-log file as the program writes it, analog or counter: the six header lines of the
// channel (input), the kind ("データ値", "実績", "実績と目標値", …) and its columns, then the
// rows; CP932, CR LF.
inline QByteArray dataLogFile(int channel, const QString& kind, const QString& columns,
                              const QStringList& rows) {
    const QString ch = QString::number(channel);
    QStringList lines = {QStringLiteral("Korvexデータグラフ化ツール / データログ情報"),
                         "Channel:" + ch + QStringLiteral(" ストリーミングデータ・データログ出力"),
                         QStringLiteral("入力") + ch + QStringLiteral("のデータログを出力しました"),
                         QString(),
                         QStringLiteral("出力データ:") + kind,
                         QStringLiteral("時刻,") + columns};
    lines += rows;
    return platform::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// --- counter

// One sample of a counter input as the simulated unit sends it.
struct CounterSample {
    QString stamp;   // as the frame carries it
    qint64 results;  // count total × coefficient
    QDateTime time;
};

// Input c's first `count` samples: sample n (from 1) adds (n mod 5) + 1 + c to the count total
// and carries the coefficient c + 1; it is stamped `stepSeconds` × (n − 1) after `clock`.
inline std::vector<CounterSample> counterSamples(const QDateTime& clock, int stepSeconds, int count,
                                                 int input) {
    std::vector<CounterSample> out;
    qint64 total = 0;
    for (int n = 1; n <= count; ++n) {
        total += n % 5 + 1 + input;
        const QDateTime time = clock.addSecs(qint64(stepSeconds) * (n - 1));
        out.push_back(
            {QLocale::c().toString(time, "yy/MM/dd(ddd)HH:mm:ss"), total * (input + 1), time});
    }
    return out;
}

// The results logs of these samples, `rowsPerFile` rows each, the last one what is left.
inline std::vector<QByteArray> resultsLogFiles(const std::vector<CounterSample>& samples, int input,
                                               int rowsPerFile) {
    std::vector<QByteArray> files;
    QStringList rows;
    for (const CounterSample& s : samples) {
        rows << s.stamp + ',' + QString::number(s.results);
        if (rows.size() == rowsPerFile) {
            files.push_back(dataLogFile(input, "実績", "実績", std::exchange(rows, {})));
        }
    }
    if (!rows.isEmpty()) files.push_back(dataLogFile(input, "実績", "実績", rows));
    return files;
}

// The day's results-with-target log from `start` to the last target ("hh:mm" = value; times
// before the start fall on the next day): a row per minute that holds a sample or a target.
inline QByteArray resultsWithTargetLogFile(const std::vector<CounterSample>& samples, int input,
                                           const QDateTime& start,
                                           const std::map<QString, int>& targets) {
    const auto at = [&start](const QString& time) {
        const QTime clock = QTime::fromString(time, "HH:mm");
        return QDateTime(clock < start.time() ? start.date().addDays(1) : start.date(), clock);
    };
    const QDateTime end = at(targets.rbegin()->first);
    std::map<QDateTime, std::pair<QString, QString>> rows;
    rows[start].second = "0";
    for (const auto& [time, value] : targets) rows[at(time)].second = QString::number(value);
    for (const CounterSample& s : samples) {
        if (s.time >= start && s.time <= end) rows[s.time].first = QString::number(s.results);
    }
    QStringList lines;
    for (const auto& [time, cells] : rows) {
        lines << time.toString("yyyy/MM/dd HH:mm") + ',' + cells.first + ',' + cells.second;
    }
    return dataLogFile(input, "実績と目標値", "実績,目標値", lines);
}

}  // namespace e2etest
