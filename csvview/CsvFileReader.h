#pragma once

#include <QString>
#include <string_view>

#include "csvview/CsvFileRecord.h"

namespace csvview {

// Reads one of the tool's CSV files by its exact name: alert files, analog data-log files,
// counter results files and, handing over to readCsvData_ResultsWithTarget, counter
// results-with-target files. Only the lines the writers put at fixed places are looked at.
CsvReadResult readCsvData(const QString& filePath);

// The reader of counter results-with-target files: rows go into the result's chart by minute.
CsvReadResult readCsvData_ResultsWithTarget(const QString& filePath);

// The name shown in the chart title: the file's name without ".csv".
QString csvTitleFileName(const QString& filePath);

// The channel of a "Channel:n …" line: 0, 1, or -1 for any other text.
std::int16_t channelOfLine(std::string_view line);

}  // namespace csvview
