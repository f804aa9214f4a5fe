#include "csvview/CsvFileReader.h"

#include <QFileInfo>

#include "csvview/CsvFileBytes.h"
#include "csvview/CsvLineText.h"
#include "csvview/CsvNumbers.h"

namespace csvview {
namespace {

// The fixed lines of the writers, in UTF-8 (this source file's encoding).
constexpr std::string_view kAlertTitle = "Korvexデータグラフ化ツール / アラート情報";
constexpr std::string_view kResultsWithTarget = "出力データ:実績と目標値";
constexpr std::string_view kAlertValue = "アラート値(";
constexpr std::string_view kOutputData = "出力データ:";
constexpr std::string_view kExclusion = "Exclusion";
constexpr std::string_view kColumnTitle = "時刻,";
constexpr std::string_view kWithoutMeasureData = "Without measure Data";
constexpr std::string_view kChannel = "Channel:";

bool contains(std::string_view line, std::string_view part) {
    return line.find(part) != std::string_view::npos;
}

CsvReadResult failed(CsvReadError error) {
    CsvReadResult result;
    result.error = error;
    return result;
}

void takeColumnTitles(std::string_view line, CsvFileRecord& record) {
    record.horizontalAxisName = qText(csvField(line, 0).value_or(std::string_view()));
    record.verticalAxisName = qText(csvField(line, 1).value_or(std::string_view()));
}

}  // namespace

std::int16_t channelOfLine(std::string_view line) {
    const std::string_view head = line.substr(0, line.find(' '));
    const std::size_t colon = head.find(':');
    if (colon == std::string_view::npos) return -1;
    std::string_view number = head.substr(colon + 1);
    number = number.substr(0, number.find(':'));
    if (number == "0") return 0;
    if (number == "1") return 1;
    return -1;
}

QString csvTitleFileName(const QString& filePath) {
    QString name = QFileInfo(filePath).fileName();
    if (name.endsWith(QStringLiteral(".csv"))) name.chop(4);
    return name;
}

CsvReadResult readCsvData(const QString& filePath) {
    CsvFileBytes file;
    if (const int error = file.open(filePath)) return failed(CsvReadError::numbered(error));
    TextEncoding encoding = TextEncoding::Cp932;
    if (const int error = file.sniffEncoding(encoding)) {
        return failed(CsvReadError::numbered(error));
    }

    // The alert descriptor starts empty for every file.
    CsvReadResult result;
    CsvFileRecord& record = result.record;
    record.fileName = csvTitleFileName(filePath);
    record.rows.reserveBytes(static_cast<std::size_t>(file.size()));
    bool alertMode = false;
    bool dataStarted = false;
    std::string storage;
    std::string_view raw;
    for (int lineCounter = 0; file.nextLine(raw); ++lineCounter) {
        // Data rows are ASCII: none of the Japanese fixed lines can match them.
        const bool ascii = isAscii(raw);
        const std::string_view line = utf8Line(raw, ascii, encoding, storage);
        if (!ascii && line == kAlertTitle) {
            alertMode = true;
            continue;
        }
        if (!ascii && contains(line, kResultsWithTarget)) {
            return readCsvData_ResultsWithTarget(filePath);
        }
        if (alertMode && !ascii) {
            if (line.starts_with(kAlertValue) &&
                line.find('=', kAlertValue.size()) != std::string_view::npos) {
                result.alert.setDetectAlertData(qText(line));
                continue;
            }
            if (line.starts_with(kOutputData)) {
                result.alert.setOutputDataType(qText(line));
                continue;
            }
        }
        if (contains(line, kExclusion)) continue;
        if (!ascii && line.starts_with(kColumnTitle)) {
            if (!dataStarted) takeColumnTitles(line, record);
            dataStarted = true;
            continue;
        }
        if (line == kWithoutMeasureData) {
            return failed(CsvReadError::of(CsvReadError::Kind::WithoutMeasureData));
        }
        if (dataStarted) {
            if (record.rows.size() >= kMaxDataRows) {
                return failed(CsvReadError::numbered(CsvReadError::kTooLarge));
            }
            record.rows.append(line);
        } else if (lineCounter == 1 && line.starts_with(kChannel)) {
            record.channel = channelOfLine(line);
        }
    }
    if (file.error() != 0) return failed(CsvReadError::numbered(file.error()));
    if (record.rows.size() == 0) return failed(CsvReadError::of(CsvReadError::Kind::NoDataRows));
    record.rowCount = record.rows.size();
    result.alert.setIsAlertCSVFile(alertMode);
    return result;
}

}  // namespace csvview
