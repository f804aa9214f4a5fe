#pragma once

#include <QString>
#include <cstdint>

#include "platform/ChartTable.h"

namespace counter {
class CTChartWithTarget;
}

namespace csvview {

class AlertCSVFile4CSVCls;
struct CsvFileRecord;

// The kinds setPlotNData fills.
inline const QString kElseCsvFile = QStringLiteral("Else_CSVFile");
inline const QString kAlertCsvFile = QStringLiteral("Alert_CSVFile");

// The page of rows the CSV window shows: rows start … end − 1 (0-based) of the file, viewDataSize
// rows at a time or all rows (-1).
class PlotViewer4CsvClass {
  public:
    void setStartN(std::int32_t n) { StartN = n; }
    std::int32_t getStartN() const { return StartN; }
    void setEndN(std::int32_t n) { EndN = n; }
    std::int32_t getEndN() const { return EndN; }
    void setViewDataSize(std::int32_t n) { ViewDataSize = n; }
    std::int32_t getViewDataSize() const { return ViewDataSize; }

    // Keeps the page inside rowCount rows: all rows for -1; a page past the end becomes the last
    // full page; a page before the start the first.
    void clampPage(std::int32_t rowCount);

    // Clamps the page, then fills `table` with its rows: label = the row's time (field 1),
    // column 0 = its value (field 2) or a gap when that is no finite number. For kAlertCsvFile,
    // column 1 holds the value of the first row on the page whose text is the detected alert
    // row, other cells are gaps. Any other kind leaves the table as it was.
    void setPlotNData(platform::ChartTable& table, const CsvFileRecord& record,
                      const AlertCSVFile4CSVCls& alert, const QString& kind);
    // Clamps the page, then fills the four columns of the results-with-target chart for the
    // page's minutes, labelled with the results stamp of the minute or else its target time.
    void setPlotNData_ResultsWithTarget(platform::ChartTable& table, const CsvFileRecord& record,
                                        const counter::CTChartWithTarget& chart);

  private:
    std::int32_t ViewDataSize = -1;
    std::int32_t StartN = 0;
    std::int32_t EndN = 10;
};

}  // namespace csvview
