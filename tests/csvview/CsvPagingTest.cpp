/*
 * Tests how PlotViewer4CsvClass turns a read CSV record into a ChartTable page. clampPage pulls
 * start and end into the row range. setPlotNData fills a value column, plus an alert column for
 * alert files, with NaN where a row gives no number. setPlotNData_ResultsWithTarget lays target
 * files out one row per minute. Files are written into a CsvFolder and read through readCsvData
 * first, and paging is set with setViewDataSize, setStartN and setEndN before each fill.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "csvview/CsvFileReader.h"
#include "csvview/PlotViewer4CsvClass.h"
#include "tests/csvview/CsvTestSupport.h"

namespace {

using csvview::CsvReadResult;
using csvview::PlotViewer4CsvClass;
using platform::ChartTable;

// With 25 rows, view 10 and a page of 20..30, clampPage moves the page back to 15..25 so it keeps
// its size. A view of -1 means all rows, giving 0..rows whatever start and end were.
TEST(CsvPagingTest, PageLimits) {
    const struct {
        const char* name;
        int rows, view, start, end;
        int expectedStart, expectedEnd;
    } cases[] = {
        {"PastTheEndBecomesTheLastPage", 25, 10, 20, 30, 15, 25},
        {"AllRows", 25, -1, 7, 3, 0, 25},
        {"AllOfOneRow", 1, -1, 0, 10, 0, 1},
        {"BeforeTheStartBecomesTheFirstPage", 25, 10, -10, 0, 0, 10},
        {"InsideStaysPut", 25, 10, 10, 20, 10, 20},
        {"LastPageExactly", 25, 10, 15, 25, 15, 25},
    };
    for (const auto& c : cases) {
        // Each case gets a new viewer, so no earlier case's page settings carry over.
        PlotViewer4CsvClass viewer;
        viewer.setViewDataSize(c.view);
        viewer.setStartN(c.start);
        viewer.setEndN(c.end);
        viewer.clampPage(c.rows);
        EXPECT_EQ(viewer.getStartN(), c.expectedStart) << c.name;
        EXPECT_EQ(viewer.getEndN(), c.expectedEnd) << c.name;
    }
}

CsvReadResult readText(const csvtest::CsvFolder& folder, const QString& text) {
    // crlfCp932 turns the text into CP932 bytes with CRLF line ends before it is written as
    // page.csv.
    return csvview::readCsvData(folder.write("page.csv", csvtest::crlfCp932(text)));
}

TEST(CsvPagingTest, RowsThatAreNoNumberBecomeGapsAndKeepTheirLabels) {
    csvtest::CsvFolder folder;
    // Rows with no second field, an empty line, a non-numeric value, an empty value and the
    // overflowing 1e999 must each become a NaN cell while keeping their first field as the label.
    // A third field is ignored.
    const CsvReadResult r = readText(folder, csvtest::kDataLogHead +
                                                 "t1,0.1\n"
                                                 "t2\n"
                                                 "\n"
                                                 "t4,abc\n"
                                                 "t5,\n"
                                                 "t6,1e999\n"
                                                 "t7,16777217,extra\n");
    ASSERT_TRUE(r.ok());
    PlotViewer4CsvClass viewer;
    ChartTable table;
    viewer.setPlotNData(table, r.record, r.alert, csvview::kElseCsvFile);
    ASSERT_EQ(table.rowCount(), 7);
    ASSERT_EQ(table.columnCount(), 1);
    EXPECT_EQ(table.rowLabels, QStringList({"t1", "t2", "", "t4", "t5", "t6", "t7"}));
    EXPECT_EQ(table.cell(0, 0), 0.1);  // a double, not a float widened
    for (int row = 1; row <= 5; ++row) EXPECT_TRUE(std::isnan(table.cell(row, 0))) << row;
    // 16777217 is 2^24 + 1, the first integer a float cannot hold, so an exact match shows the
    // value stayed a double.
    EXPECT_EQ(table.cell(6, 0), 16777217.0);
}

// In an alert file the second column holds the value only at the first row whose text matches the
// detected alert row; every other row holds NaN.
TEST(CsvPagingTest, AlertPointOnlyAtTheFirstMatchingRowOfThePage) {
    csvtest::CsvFolder folder;
    QString text = csvtest::kAlertExample;
    text += "10:00:03,1.6\n";  // the same text again: not marked a second time
    const CsvReadResult r = readText(folder, text);
    ASSERT_TRUE(r.ok());
    PlotViewer4CsvClass viewer;
    ChartTable table;
    viewer.setPlotNData(table, r.record, r.alert, csvview::kAlertCsvFile);
    ASSERT_EQ(table.columnCount(), 2);
    int marked = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!std::isnan(table.cell(row, 1))) {
            ++marked;
            // Row 2 is the row the reader records as the first detected alert row.
            EXPECT_EQ(row, 2);
            EXPECT_EQ(table.cell(row, 1), 1.6);
        }
    }
    EXPECT_EQ(marked, 1);

    // A page that starts after the alert row has no alert point; one that ends on it has.
    viewer.setViewDataSize(2);
    // With view 2, the page covers file rows 3 and 4. The appended repeat at file row 4 is the
    // page's first match, so it is marked at table row 1 and table row 0 stays NaN.
    viewer.setStartN(3);
    viewer.setEndN(5);
    viewer.setPlotNData(table, r.record, r.alert, csvview::kAlertCsvFile);
    EXPECT_TRUE(std::isnan(table.cell(0, 1)));
    EXPECT_EQ(table.cell(1, 1), 1.6);
}

TEST(CsvPagingTest, ScaledAlertsMarkTheScaledRow) {
    csvtest::CsvFolder folder;
    QString text = csvtest::kAlertExample;
    text.replace(QStringLiteral("出力データ:データ値"),
                 QStringLiteral("出力データ:単純平均スケール変換値"));
    // The replace turns the second detected row into 10:00:04,1.4, which matches data row 3. With
    // alertColumn 1 the mark follows that row, and row 2, which matches only the first detected
    // row, stays NaN.
    text.replace(QStringLiteral("10:00:03,16\n"), QStringLiteral("10:00:04,1.4\n"));
    const CsvReadResult r = readText(folder, text);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.alert.alertColumn(), 1);
    PlotViewer4CsvClass viewer;
    ChartTable table;
    viewer.setPlotNData(table, r.record, r.alert, csvview::kAlertCsvFile);
    EXPECT_TRUE(std::isnan(table.cell(2, 1)));
    EXPECT_EQ(table.cell(3, 1), 1.4);
}

// Rows are kept as the file's bytes: labels and the alert row are compared as text in both
// encodings, also where the alert row is not ASCII.
TEST(CsvPagingTest, NonAsciiRowsShowAsTextInBothEncodings) {
    QString text = csvtest::kAlertExample;
    // Row 2's label becomes non-ASCII, so the CP932 case needs multi-byte characters there and the
    // UTF-8 case different bytes for the same text.
    text.replace(QStringLiteral("10:00:03"), QStringLiteral("午前ｺﾞｾﾞﾝ10:00:03"));
    QString withCrLf = text;
    withCrLf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"Cp932", csvtest::crlfCp932(text)},
        {"Utf8", withCrLf.toUtf8()},
    };
    csvtest::CsvFolder folder;
    for (const auto& c : cases) {
        const CsvReadResult r =
            csvview::readCsvData(folder.write(QString::fromLatin1(c.name) + ".csv", c.bytes));
        ASSERT_TRUE(r.ok()) << c.name;
        PlotViewer4CsvClass viewer;
        ChartTable table;
        viewer.setPlotNData(table, r.record, r.alert, csvview::kAlertCsvFile);
        EXPECT_EQ(table.rowLabels,
                  QStringList({"10:00:01", "10:00:02", "午前ｺﾞｾﾞﾝ10:00:03", "10:00:04"}))
            << c.name;
        // Row 1 is not the detected row, so it stays NaN, while row 2 still matches despite its
        // non-ASCII label.
        EXPECT_TRUE(std::isnan(table.cell(1, 1))) << c.name;
        EXPECT_EQ(table.cell(2, 1), 1.6) << c.name;
    }
}

// A window pages with one table: what an earlier page left there (longer labels, non-ASCII
// labels, more rows, labels a chart still holds a copy of) must not show through.
TEST(CsvPagingTest, AReusedTableShowsTheSameAsAFreshOne) {
    csvtest::CsvFolder folder;
    const CsvReadResult r = readText(folder, csvtest::kDataLogHead +
                                                 "10:00:01,1\n"
                                                 "午前ｺﾞｾﾞﾝ10:00:02,2\n"
                                                 "t3,3\n"
                                                 ",4\n"
                                                 "10:00:05.123456,5\n"
                                                 "t6\n"
                                                 "10:00:07,7\n");
    ASSERT_TRUE(r.ok());
    const struct {
        int view, start, end;
    } pages[] = {{-1, 0, 0}, {3, 0, 3}, {3, 3, 6}, {3, 5, 8}, {10, 0, 10}, {2, 1, 3}, {-1, 0, 0}};
    PlotViewer4CsvClass reused;
    ChartTable table;
    QStringList heldByTheChart;
    QStringList lastLabels;
    for (const auto& page : pages) {
        SCOPED_TRACE(testing::Message() << page.view << " " << page.start << " " << page.end);
        // A new viewer and a new ChartTable per page give the expected result, with nothing left
        // from earlier pages.
        PlotViewer4CsvClass fresh;
        for (PlotViewer4CsvClass* viewer : {&reused, &fresh}) {
            viewer->setViewDataSize(page.view);
            viewer->setStartN(page.start);
            viewer->setEndN(page.end);
        }
        reused.setPlotNData(table, r.record, r.alert, csvview::kElseCsvFile);
        ChartTable expected;
        fresh.setPlotNData(expected, r.record, r.alert, csvview::kElseCsvFile);
        EXPECT_EQ(table.rowLabels, expected.rowLabels);
        ASSERT_EQ(table.rowCount(), expected.rowCount());
        for (int row = 0; row < table.rowCount(); ++row) {
            const double got = table.cell(row, 0);
            const double want = expected.cell(row, 0);
            // NaN never equals NaN, so gap rows count as matching when both sides are NaN.
            EXPECT_TRUE(got == want || (std::isnan(got) && std::isnan(want))) << row;
        }
        // The chart's copy of the last page keeps that page.
        EXPECT_EQ(heldByTheChart, lastLabels);
        // heldByTheChart keeps a copy of the labels, as a chart would. On the next page it must
        // still equal this page's expected labels, so refilling the table must not alter the
        // copied list.
        heldByTheChart = table.rowLabels;
        lastLabels = expected.rowLabels;
    }
}

TEST(CsvPagingTest, ResultsWithTargetPageTakesStampsThenTargetTimes) {
    csvtest::CsvFolder folder;
    const CsvReadResult r = readText(folder, csvtest::kTargetHead +
                                                 "2015/01/31 08:30,,0\n2015/01/31 08:32,7,\n"
                                                 "2015/01/31 08:35,12,20\n");
    ASSERT_TRUE(r.ok());
    PlotViewer4CsvClass viewer;
    ChartTable table;
    // Target files give one row per minute from the first stamp to the last: 08:30 to 08:35 makes
    // 6 rows. Only the minutes the file has are labelled.
    viewer.setPlotNData_ResultsWithTarget(table, r.record, r.chart);
    ASSERT_EQ(table.rowCount(), 6);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.rowLabels, QStringList({"2015/01/31 08:30", "", "2015/01/31 08:32", "", "",
                                            "2015/01/31 08:35"}));
    EXPECT_EQ(table.cell(2, 0), 7.0);
    // The file has no result at 08:33, so row 3 of the results column is NaN.
    EXPECT_TRUE(std::isnan(table.cell(3, 0)));
    EXPECT_EQ(table.cell(5, 1), 20.0);
    // Column 3 holds the target line filled in per minute. Going from 0 at 08:30 to 20 at 08:35
    // adds 4 per minute, so 08:34 (row 4) gives 16.
    EXPECT_DOUBLE_EQ(table.cell(4, 3), 16.0);

    viewer.setViewDataSize(2);
    viewer.setStartN(5);
    viewer.setEndN(7);
    viewer.setPlotNData_ResultsWithTarget(table, r.record, r.chart);
    // Start 5 with view 2 would run past the 6 rows, so the page is pulled back to 4..6, the last
    // two minutes.
    EXPECT_EQ(viewer.getStartN(), 4);
    EXPECT_EQ(table.rowLabels, QStringList({"", "2015/01/31 08:35"}));
}

}  // namespace
