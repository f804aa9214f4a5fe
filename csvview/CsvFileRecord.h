#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "counter/core/CTChartWithTarget.h"
#include "csvview/AlertCSVFile4CSVCls.h"
#include "csvview/CsvFileBytes.h"
#include "csvview/CsvReadError.h"
#include "csvview/CsvRows.h"

namespace csvview {

// What a read keeps of a file.
struct CsvFileRecord {
    // The name for the chart title: the file's name without ".csv".
    QString fileName;
    // The two fields of the column-title line ("時刻" and the unit, "実績", …).
    QString horizontalAxisName;
    QString verticalAxisName;
    // 0 or 1 from the "Channel:" line, -1 when it names another; none without that line.
    std::optional<std::int16_t> channel;
    // Data rows; for a results-with-target file the chart length + 1.
    int rowCount = 0;
    // The data lines as read, bytes in the file's encoding (empty for a results-with-target
    // file). Kept undecoded: decoded text can be three times as long (one-byte katakana and
    // undecodable bytes of CP932 become three bytes of UTF-8).
    CsvRows rows;
    TextEncoding encoding = TextEncoding::Utf8;
    bool resultsWithTarget = false;
};

// Everything one read produced. The window takes it over as a whole only when it is complete,
// so a failed read never touches the file it shows.
struct CsvReadResult {
    CsvReadError error;
    CsvFileRecord record;
    AlertCSVFile4CSVCls alert;
    // The rows of a results-with-target file by minute.
    counter::CTChartWithTarget chart;

    bool ok() const { return error.ok(); }
};

}  // namespace csvview
