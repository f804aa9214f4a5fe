#include "counter/core/CounterDataLog.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CounterTime.h"
#include "csvout/CsvBlock.h"
#include "csvout/CsvFileOutput.h"
#include "platform/Cp932.h"

namespace counter {
namespace {

// Longest decimal int64, sign included.
constexpr int kInt64Chars = 20;

// Writes one row at p, which has room for the time, the longest number and three bytes.
char* writeRow(char* p, std::string_view time, std::int64_t value) {
    std::memcpy(p, time.data(), time.size());
    p += time.size();
    *p++ = ',';
    p = std::to_chars(p, p + kInt64Chars, value).ptr;
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// Minutes on the continuous scale of stampDateTimeMinutes as "yyyy/mm/dd hh:mm".
void appendDateTime(QByteArray& out, std::int64_t minutes) {
    const std::int64_t days = minutes >= 0 ? minutes / kMinutesPerDay
                                           : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
    const int minuteOfDay = static_cast<int>(minutes - days * kMinutesPerDay);
    const QDate date = QDate(2000, 1, 1).addDays(days);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", date.year(),
                                date.month(), date.day(), minuteOfDay / 60, minuteOfDay % 60);
    out.append(text, n);
}

void appendNumber(QByteArray& out, std::int64_t value) {
    char text[kInt64Chars];
    out.append(text, std::to_chars(text, text + kInt64Chars, value).ptr - text);
}

std::int64_t continuousMinutes(const QDateTime& at) {
    return QDate(2000, 1, 1).daysTo(at.date()) * kMinutesPerDay + at.time().hour() * 60 +
           at.time().minute();
}

// How far a unit's clock may run ahead of the PC's and still be read as the same moment.
constexpr int kUnitClockLeadMinutes = 60;

// Where row 0 (the working day's start) stands on the continuous minute scale. A dated stamp
// says it: the first result's minute less its row. A unit without a date only gives clock
// times; its last result happened within the day before the write, so the write time counted
// back to it and then back by its row gives the start, and a night shift written after
// midnight, at its end or at the next day's start keeps the date on which it began.
std::int64_t startRowMinutes(const CTChartWithTarget& chart, const QDateTime& writtenAt) {
    const int first = chart.firstActualResultsIndex();
    const std::optional<StampTime> firstTime = readStamp(chart.getActualResults_Timestamp(first));
    if (firstTime && firstTime->dateTimeMinutes) return *firstTime->dateTimeMinutes - first;
    const int last = chart.lastActualResultsIndex();
    const std::optional<ClockTime> lastClock = stampClock(chart.getActualResults_Timestamp(last));
    const std::int64_t now = continuousMinutes(writtenAt);
    int back = minutesForward(lastClock ? lastClock->minuteOfDay() : 0, minuteOfDay(0, now));
    if (back > kMinutesPerDay - kUnitClockLeadMinutes) back -= kMinutesPerDay;
    return now - back - last;
}

}  // namespace

QString counterLogKindText(CounterLogKind kind) {
    return kind == CounterLogKind::Results ? QStringLiteral("実績")
                                           : QStringLiteral("実績と目標値");
}

QString counterLogBaseName(CounterLogKind kind, int input, const csvout::OutputContext& context) {
    return csvout::creationStamp(context.now()) + QStringLiteral("ログ_") +
           counterLogKindText(kind) + QStringLiteral("_入力") + QString::number(input);
}

QByteArray resultsLogContent(const CTChannelClass& channel, int input) {
    QByteArray out = csvout::dataLogHeader(input, counterLogKindText(CounterLogKind::Results),
                                           QStringLiteral("実績"));
    const int rows = channel.getLogData_Top();
    qsizetype capacity = out.size();
    for (int i = 0; i < rows; ++i) {
        capacity +=
            static_cast<qsizetype>(channel.getLogData_Timestamp(i).size()) + kInt64Chars + 3;
    }
    // Rows are written straight into the buffer, sized once: a block holds many rows.
    const qsizetype used = out.size();
    out.resize(capacity);
    char* p = out.data() + used;
    for (int i = 0; i < rows; ++i) {
        p = writeRow(p, channel.getLogData_Timestamp(i), channel.getLogData_Results(i));
    }
    out.truncate(p - out.constData());
    return out;
}

platform::Status writeResultsLog(CTChannelClass& channel, int input,
                                 const csvout::OutputContext& context) {
    if (channel.getLogData_Top() == 0) return platform::Status::success();
    csvout::CsvBlock block{channel.getLogData_OutputDir_CountVal(),
                           counterLogBaseName(CounterLogKind::Results, input, context),
                           resultsLogContent(channel, input)};
    channel.setLogData_Top(0);
    return context.write(std::move(block));
}

QByteArray resultsWithTargetLogContent(const CTChartWithTarget& chart, int input,
                                       const QDateTime& writtenAt) {
    QByteArray out =
        csvout::dataLogHeader(input, counterLogKindText(CounterLogKind::ResultsWithTarget),
                              QStringLiteral("実績,目標値"));
    const int first = chart.firstActualResultsIndex();
    if (first < 0) {
        out.append("No Data,No Data,???\r\n");
        return out;
    }
    const std::int64_t base = startRowMinutes(chart, writtenAt);
    for (int k = 0; k <= chart.getChartLength(); ++k) {
        const std::optional<std::int64_t> result = chart.getActualResults_Value(k);
        const bool target = chart.hasTargetSetting(k);
        if (!result && !target) continue;
        appendDateTime(out, base + k);
        out.append(',');
        if (result) appendNumber(out, *result);
        out.append(',');
        if (target) appendNumber(out, chart.getTargetSetting_Value(k));
        out.append("\r\n");
    }
    return out;
}

platform::Status writeResultsWithTargetLog(CTChartWithTarget& chart, int input,
                                           const QString& folder,
                                           const csvout::OutputContext& context) {
    csvout::CsvBlock block{folder,
                           counterLogBaseName(CounterLogKind::ResultsWithTarget, input, context),
                           resultsWithTargetLogContent(chart, input, context.now())};
    // A day without results is written without a word.
    block.announce = chart.firstActualResultsIndex() >= 0;
    const platform::Status status = context.write(std::move(block));
    // Not written and not handed over: the day stays due, to be tried again.
    if (!status.ok()) chart.SetDatalogOutputtable(true);
    return status;
}

bool isTargetLogDue(CTChartWithTarget& chart, std::string_view timeStamp,
                    std::int32_t SampleSeconds, bool sampleCharted) {
    if (!chart.IsDatalogOutputtable()) return false;
    const std::optional<ClockTime> now = stampClock(timeStamp);
    const std::optional<int> end = chart.getTargetSetting_MinuteOfDay(chart.getChartLength());
    if (!now || !end) return false;
    const int c = now->minuteOfDay();
    const int e = *end;
    bool due = false;
    const std::string_view previousStamp =
        sampleCharted ? chart.GetPreviousResults_Timestamp() : chart.GetLatestResults_Timestamp();
    if (SampleSeconds >= 0 && SampleSeconds < 60 && c == e) {
        due = true;
    } else if (previousStamp.empty()) {
        due = c == e;
    } else if (const std::optional<ClockTime> previous = stampClock(previousStamp)) {
        // Stepping on from the previous minute, the end must come up before this sample's
        // minute is stood on; the end minute itself counts one whole day on when it equals
        // the previous one.
        const int p = previous->minuteOfDay();
        const int toNow = minutesForward(p, c);
        const int toEnd = e == p ? kMinutesPerDay : minutesForward(p, e);
        due = toNow != 0 && toEnd <= toNow;
    }
    if (due) chart.SetDatalogOutputtable(false);
    return due;
}

}  // namespace counter
