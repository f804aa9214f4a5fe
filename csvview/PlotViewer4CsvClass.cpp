/*
 * Fills a ChartTable with one page of rows, StartN up to EndN. clampPage must run first to keep
 * the page inside the file. Plain and alert files take their labels from field 0 and their values
 * from field 1. Alert files add a second column, holding the value only at the first row that
 * equals the alert text. Results-with-target files copy rows from the chart's interpolated table.
 */
#include "csvview/PlotViewer4CsvClass.h"

#include "counter/core/CTChartWithTarget.h"
#include "csvview/AlertCSVFile4CSVCls.h"
#include "csvview/CsvFileRecord.h"
#include "csvview/CsvLineText.h"
#include "csvview/CsvNumber.h"

namespace csvview {

// ViewDataSize −1 shows every row. A page past the end slides back: with ViewDataSize 100, StartN
// 950, EndN 1050 and 1000 rows, it becomes 900 to 1000. For a file shorter than a page, StartN
// turns negative.
void PlotViewer4CsvClass::clampPage(std::int32_t rowCount) {
    if (ViewDataSize == -1) {
        StartN = 0;
        EndN = rowCount;
    } else if (rowCount < EndN) {
        EndN = rowCount;
        StartN = rowCount - ViewDataSize;
    } else if (StartN < 0) {
        StartN = 0;
        EndN = ViewDataSize;
    }
}

void PlotViewer4CsvClass::setPlotNData(platform::ChartTable& table, const CsvFileRecord& record,
                                       const AlertCSVFile4CSVCls& alert, const QString& kind) {
    clampPage(record.rowCount);
    const bool isAlert = kind == kAlertCsvFile;
    // Any other kind leaves the table untouched after the page is clamped.
    if (!isAlert && kind != kElseCsvFile) return;

    // Rows that a page may name but the file does not hold stay empty.
    const int first = std::max(StartN, 0);
    const int last = std::min(EndN, record.rows.size());
    const int rows = std::max(EndN - StartN, 0);
    table.reset(rows, isAlert ? 2 : 1);
    // The labels are written over in place: a page of the same size as the last one then
    // allocates nothing.
    table.rowLabels.resize(std::max(rows, first - StartN));
    for (int i = 0; i < first - StartN; ++i) table.rowLabels[i] = QString();

    const QString alertText = isAlert ? alert.getDetectAlertData(alert.alertColumn()) : QString();
    const QByteArray alertUtf8 = alertText.toUtf8();
    // Rows are the file's bytes: ASCII rows and UTF-8 files compare as bytes, other rows as text.
    const auto isAlertRow = [&](std::string_view row) {
        if (record.encoding == TextEncoding::Utf8 || isAscii(row)) {
            return row == std::string_view(alertUtf8.constData(), alertUtf8.size());
        }
        return csvText(row, record.encoding) == alertText;
    };
    // With no alert text, no row is marked.
    bool alertMarked = alertText.isEmpty();
    for (int r = first; r < last; ++r) {
        const int i = r - StartN;
        const std::string_view row = record.rows.row(r);
        const std::size_t comma = row.find(',');
        setCsvLabel(table.rowLabels[i], row.substr(0, comma), record.encoding);
        std::optional<double> value;
        if (comma != std::string_view::npos) {
            const std::string_view rest = row.substr(comma + 1);
            value = csvNumber(rest.substr(0, rest.find(',')));
        }
        // A row whose value field is not a number gets no cell set.
        if (value) table.setCell(i, 0, *value);
        if (!alertMarked && isAlertRow(row)) {
            alertMarked = true;
            if (value) table.setCell(i, 1, *value);
        }
    }
    // Rows past the file's end lose the labels left from an earlier page.
    for (int i = std::max(last - StartN, 0); i < rows; ++i) table.rowLabels[i] = QString();
}

void PlotViewer4CsvClass::setPlotNData_ResultsWithTarget(platform::ChartTable& table,
                                                         const CsvFileRecord& record,
                                                         const counter::CTChartWithTarget& chart) {
    clampPage(record.rowCount);
    const platform::ChartTable& data = chart.getInterpolatedChartData();
    const int rows = std::max(EndN - StartN, 0);
    table.reset(rows, counter::CTChartWithTarget::kColumns);
    table.rowLabels.clear();
    table.rowLabels.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        const int m = StartN + i;
        if (m < 0 || m >= data.rowCount()) {
            table.rowLabels.append(QString());
            continue;
        }
        // The label is the actual-results time, or the target-setting time when that is empty.
        // Minutes outside the chart data keep an empty label and no cells.
        const std::string_view stamp = chart.getActualResults_Timestamp(m);
        table.rowLabels.append(stamp.empty() ? chart.getTargetSetting_Timestamp(m) : qText(stamp));
        for (int c = 0; c < counter::CTChartWithTarget::kColumns; ++c) {
            table.setCell(i, c, data.cell(m, c));
        }
    }
}

}  // namespace csvview
