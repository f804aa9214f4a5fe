// The second reader: counter results-with-target files, rows by minute of the working day.
#include <vector>

#include "counter/core/CounterTime.h"
#include "csvview/CsvFields.h"
#include "csvview/CsvFileBytes.h"
#include "csvview/CsvFileReader.h"
#include "csvview/CsvLineText.h"
#include "platform/NumberText.h"

namespace csvview {
namespace {

using platform::WholeNumber;
using platform::WholeNumberStatus;

// A day has 1441 minutes from its start to the same clock time, plus one row of slack as the
// writer allows.
constexpr int kMaxTargetRows = 1442;
// The writer's rows are below 60 bytes. Each row's first field is kept twice as labels of the
// chart, so a longer row is refused (error 7) to keep such a file's memory near its size.
constexpr std::size_t kMaxTargetRowBytes = 256;

struct TargetRow {
    std::string firstField;  // "yyyy/mm/dd hh:mm"
    int minuteOfDay = 0;
    std::optional<std::int64_t> results;
    std::optional<std::int32_t> target;
};

// Reads one data row "date time,results,target"; 0 or the error number.
int parseTargetRow(std::string_view line, TargetRow& row) {
    const auto first = csvField(line, 0);
    const auto resultsField = csvField(line, 1);
    const auto targetField = csvField(line, 2);
    if (!first || !resultsField || !targetField) return CsvReadError::kSubscript;
    const std::size_t blank = first->find(' ');
    if (blank == std::string_view::npos) return CsvReadError::kSubscript;
    // The time: hour ":" minute, anything after a further ":" is not used.
    const std::string_view time = first->substr(blank + 1);
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos) return CsvReadError::kTypeMismatch;
    std::string_view minuteText = time.substr(colon + 1);
    minuteText = minuteText.substr(0, minuteText.find(':'));
    const WholeNumber hour = platform::fieldWholeNumber(time.substr(0, colon));
    const WholeNumber minute = platform::fieldWholeNumber(minuteText);
    // A time that is no time of day would land on a wrong minute: refused.
    if (hour.status != WholeNumberStatus::Ok || minute.status != WholeNumberStatus::Ok ||
        hour.value < 0 || hour.value > 23 || minute.value < 0 || minute.value > 59) {
        return CsvReadError::kTypeMismatch;
    }
    row.firstField.assign(*first);
    row.minuteOfDay = counter::minuteOfDay(hour.value, minute.value);

    if (!resultsField->empty()) {
        const WholeNumber results = platform::fieldWholeNumber(*resultsField);
        if (results.status == WholeNumberStatus::OutOfRange) return CsvReadError::kOverflow;
        if (results.status != WholeNumberStatus::Ok) return CsvReadError::kTypeMismatch;
        row.results = results.value;
    }
    if (!targetField->empty()) {
        const WholeNumber target = platform::fieldWholeNumber(*targetField);
        if (target.status == WholeNumberStatus::OutOfRange ||
            (target.status == WholeNumberStatus::Ok &&
             (target.value < INT32_MIN || target.value > INT32_MAX))) {
            return CsvReadError::kOverflow;
        }
        if (target.status != WholeNumberStatus::Ok) return CsvReadError::kTypeMismatch;
        row.target = static_cast<std::int32_t>(target.value);
    }
    return 0;
}

bool isTargetColumnTitle(std::string_view line) {
    const std::size_t at = line.find("時刻,");
    return at != std::string_view::npos &&
           line.find(',', at + std::string_view("時刻,").size()) != std::string_view::npos;
}

}  // namespace

CsvReadResult readCsvData_ResultsWithTarget(const QString& filePath) {
    CsvReadResult result;
    const auto fail = [&result](CsvReadError error) {
        result = CsvReadResult();
        result.error = error;
        return std::move(result);
    };
    CsvFileBytes file;
    if (const int error = file.open(filePath)) return fail(CsvReadError::numbered(error));
    TextEncoding encoding = TextEncoding::Cp932;
    if (const int error = file.sniffEncoding(encoding)) return fail(CsvReadError::numbered(error));

    CsvFileRecord& record = result.record;
    record.fileName = csvTitleFileName(filePath);
    record.resultsWithTarget = true;
    result.alert.setIsAlertCSVFile(false);

    std::vector<TargetRow> rows;
    bool dataStarted = false;
    std::string storage;
    std::string_view raw;
    while (file.nextLine(raw)) {
        if (dataStarted && raw.size() > kMaxTargetRowBytes) {
            return fail(CsvReadError::numbered(CsvReadError::kTooLarge));
        }
        const std::string_view line = utf8Line(raw, isAscii(raw), encoding, storage);
        if (!dataStarted) {
            if (isTargetColumnTitle(line)) {
                record.horizontalAxisName = qText(*csvField(line, 0));
                record.verticalAxisName = qText(*csvField(line, 1));
                dataStarted = true;
            } else if (line.starts_with("Channel:")) {
                record.channel = channelOfLine(line);
            }
            continue;
        }
        if (static_cast<int>(rows.size()) >= kMaxTargetRows) {
            return fail(CsvReadError::numbered(CsvReadError::kSubscript));
        }
        TargetRow row;
        if (const int error = parseTargetRow(line, row)) {
            return fail(CsvReadError::numbered(error));
        }
        rows.push_back(std::move(row));
    }
    if (file.error() != 0) return fail(CsvReadError::numbered(file.error()));
    if (rows.empty()) return fail(CsvReadError::of(CsvReadError::Kind::NoDataRows));

    // getMinutesBetween: forward from the first row's time, wrapping at midnight.
    const int start = rows.front().minuteOfDay;
    const int length = counter::minutesForward(start, rows.back().minuteOfDay);
    result.chart.setChartLength(length);
    record.rowCount = length + 1;
    for (const TargetRow& row : rows) {
        const int index = counter::minutesForward(start, row.minuteOfDay);
        // A row outside the day from the first to the last row has no place on the chart.
        if (index > length) return fail(CsvReadError::numbered(CsvReadError::kSubscript));
        if (row.results) result.chart.setActualResults(index, row.firstField, *row.results);
        if (row.target) {
            result.chart.setTargetSetting(index, QString::fromStdString(row.firstField),
                                          *row.target);
        }
    }
    return result;
}

}  // namespace csvview
