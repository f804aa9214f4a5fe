#include "csvview/CsvFileReader.h"

#include <QFileInfo>

#include "csvview/CsvFields.h"
#include "csvview/CsvFileBytes.h"
#include "csvview/CsvLineText.h"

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

// A fixed text as the file's bytes, so that lines are matched without decoding them. Each of
// its characters has one CP932 form, and a line's first byte starts a character, so a line
// starts with (or is) the text exactly when its bytes start with (or are) these bytes.
struct FixedText {
    FixedText(std::string_view utf8, TextEncoding encoding) : text(qText(utf8)) {
        if (encoding == TextEncoding::Utf8) {
            bytes.assign(utf8);
        } else {
            const QByteArray cp932 = platform::toCp932(text);
            bytes.assign(cp932.constData(), static_cast<std::size_t>(cp932.size()));
        }
    }
    QString text;
    std::string bytes;
};

struct FixedTexts {
    explicit FixedTexts(TextEncoding e)
        : encoding(e),
          alertTitle(kAlertTitle, e),
          resultsWithTarget(kResultsWithTarget, e),
          alertValue(kAlertValue, e),
          outputData(kOutputData, e),
          exclusion(kExclusion, e),
          columnTitle(kColumnTitle, e) {}

    static const FixedTexts& of(TextEncoding e) {
        static const FixedTexts utf8(TextEncoding::Utf8);
        static const FixedTexts cp932(TextEncoding::Cp932);
        return e == TextEncoding::Utf8 ? utf8 : cp932;
    }

    // Inside a CP932 line the bytes may also match from the second byte of a character: a
    // line whose bytes hold the text is decoded to make sure.
    bool contains(std::string_view line, const FixedText& fixed) const {
        if (line.find(fixed.bytes) == std::string_view::npos) return false;
        if (encoding == TextEncoding::Utf8 || isAscii(line)) return true;
        return csvText(line, encoding).contains(fixed.text);
    }

    TextEncoding encoding;
    FixedText alertTitle;
    FixedText resultsWithTarget;
    FixedText alertValue;
    FixedText outputData;
    FixedText exclusion;
    FixedText columnTitle;
};

CsvReadResult failed(CsvReadError error) {
    CsvReadResult result;
    result.error = error;
    return result;
}

void takeColumnTitles(std::string_view line, TextEncoding encoding, CsvFileRecord& record) {
    record.horizontalAxisName = csvText(csvField(line, 0).value_or(std::string_view()), encoding);
    record.verticalAxisName = csvText(csvField(line, 1).value_or(std::string_view()), encoding);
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
    record.encoding = encoding;
    record.rows.reserveBytes(static_cast<std::size_t>(file.size()));
    const FixedTexts& fixed = FixedTexts::of(encoding);
    bool alertMode = false;
    bool dataStarted = false;
    // Lines are looked at as the file's bytes; only the few the window shows as text are
    // decoded, and data rows are kept as they are.
    std::string_view line;
    for (int lineCounter = 0; file.nextLine(line); ++lineCounter) {
        if (line == fixed.alertTitle.bytes) {
            alertMode = true;
            continue;
        }
        if (fixed.contains(line, fixed.resultsWithTarget)) {
            return readCsvData_ResultsWithTarget(filePath);
        }
        if (alertMode) {
            if (line.starts_with(fixed.alertValue.bytes) &&
                line.find('=', fixed.alertValue.bytes.size()) != std::string_view::npos) {
                result.alert.setDetectAlertData(csvText(line, encoding));
                continue;
            }
            if (line.starts_with(fixed.outputData.bytes)) {
                result.alert.setOutputDataType(csvText(line, encoding));
                continue;
            }
        }
        if (fixed.contains(line, fixed.exclusion)) continue;
        if (line.starts_with(fixed.columnTitle.bytes)) {
            if (!dataStarted) takeColumnTitles(line, encoding, record);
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
