/*
 * Drives the CSV window end to end through its controls. Covered are the empty start state, paging
 * with the view-size menu and the prev/next buttons, rejected loads that must leave the previous
 * view untouched, and the look of alert, data-log and results-with-target files. Further tests
 * choose files by drop, open dialog or typed name, and check graph saving, time-axis ticks and
 * opening further windows. Inputs are small CP932 files written per test. Each box the window
 * should raise is queued on the scripted prompt before the action that raises it.
 */
#include <qcustomplot.h>

#include <QDir>

#include "app/MainWindows.h"
#include "csvview/CsvFileBytes.h"
#include "shell/Form_Start.h"
#include "shell/GraphSave.h"
#include "tests/csvview/CsvWindowFixture.h"

namespace {

using csvtest::numberedRows;
using csvtest::rowLabels;
using platform::PromptIcon;

class CsvWindow : public csvtest::CsvWindowFixture {
  protected:
    // Checks the caption and enabled state of both paging buttons together. step names the moment
    // in the test in failure output.
    void expectButtons(const QString& prev, bool prevOn, const QString& next, bool nextOn,
                       const char* step) {
        EXPECT_EQ(button("Command_Prev")->text(), prev) << step;
        EXPECT_EQ(button("Command_Prev")->isEnabled(), prevOn) << step;
        EXPECT_EQ(button("Command_Next")->text(), next) << step;
        EXPECT_EQ(button("Command_Next")->isEnabled(), nextOn) << step;
    }
    // The whole page is in view, not a part kept from an earlier one.
    void expectWholePageShown(const char* step) {
        // The category axis must reach from row 0 to the last row. A range kept from an earlier,
        // shifted page would leave rows outside the view.
        const auto [low, high] = chart().axisRange(platform::ChartView::Axis::Category);
        EXPECT_LE(low, 0.0) << step;
        EXPECT_GE(high, chart().rowCount() - 1.0) << step;
    }
    QStringList checkedSizes() {
        QStringList checked;
        // The tests compare the result against a one-element list, so exactly one view-size item
        // is expected to be checked.
        for (QAction* a : window().menus().mnuView_viewDataSizeItems) {
            if (a->isChecked()) checked << a->objectName();
        }
        return checked;
    }
};

TEST_F(CsvWindow, StartsEmptyWithNothingToPageOrSave) {
    EXPECT_EQ(window().windowTitle(), QStringLiteral("CSVファイルでプロットする"));
    EXPECT_TRUE(control<QWidget>("Label_DragDrop")->isVisible());
    EXPECT_FALSE(chartShown());
    EXPECT_EQ(control<QLineEdit>("Text_CsvFileName")->text(), QStringLiteral("analogkvx_measure"));
    // With no file, both buttons show bare captions and are disabled. The page size appears in the
    // captions only once a size smaller than the file is chosen.
    expectButtons("前", false, "次", false, "empty");
    EXPECT_FALSE(action("mnuView_viewDataSize")->isEnabled());
    EXPECT_FALSE(action("mnuFile_SaveGraph")->isEnabled());
}

TEST_F(CsvWindow, PagesThroughTwentyFiveRows) {
    readText("rows25", numberedRows(25));
    ASSERT_TRUE(chartShown());
    EXPECT_FALSE(control<QWidget>("Label_DragDrop")->isVisible());
    EXPECT_EQ(labels(), rowLabels(1, 25));
    expectButtons("前", false, "次", false, "all rows");
    // A fresh load shows every row, so the "All" size is checked and paging is off.
    EXPECT_EQ(checkedSizes(), QStringList{"mnuView_viewDataSizeAll"});
    EXPECT_TRUE(action("mnuView_viewDataSize")->isEnabled());
    EXPECT_TRUE(action("mnuFile_SaveGraph")->isEnabled());

    action("mnuView_viewDataSize10")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 10));
    expectButtons("10前", true, "10次", true, "page size 10");
    EXPECT_EQ(checkedSizes(), QStringList{"mnuView_viewDataSize10"});

    // "10前" on the first page keeps it and stays enabled.
    button("Command_Prev")->click();
    EXPECT_EQ(labels(), rowLabels(1, 10));
    expectButtons("10前", true, "10次", true, "prev on the first page");

    button("Command_Next")->click();
    EXPECT_EQ(labels(), rowLabels(11, 20));
    expectWholePageShown("second page");
    button("Command_Next")->click();
    // The last page is not cut short. After rows 11–20, the next page shows the final ten rows
    // 16–25, overlapping the previous page, rather than 21–25.
    EXPECT_EQ(labels(), rowLabels(16, 25));
    expectButtons("10前", true, "10次", true, "second next");
    button("Command_Next")->click();
    EXPECT_EQ(labels(), rowLabels(16, 25));
    // Only at the end of the file is the next button disabled. Row 9 of this last page is t25,
    // with the value 25.
    expectButtons("10前", true, "10次", false, "third next");
    EXPECT_EQ(chart().cell(9, 0), 25.0);

    action("mnuView_viewDataSizeAll")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 25));
    expectButtons("前", false, "次", false, "all again");
    expectWholePageShown("all again");
}

TEST_F(CsvWindow, PageSizesAsLargeAsTheFileDoNothing) {
    readText("rows8", numberedRows(8));
    // Eight rows against sizes from 10 upward: no size is smaller than the file, so the rows stay
    // as they are and "All" stays checked.
    for (const char* item :
         {"mnuView_viewDataSize10", "mnuView_viewDataSize20", "mnuView_viewDataSize50",
          "mnuView_viewDataSize100", "mnuView_viewDataSize200"}) {
        action(item)->trigger();
        EXPECT_EQ(labels(), rowLabels(1, 8)) << item;
        EXPECT_EQ(checkedSizes(), QStringList{"mnuView_viewDataSizeAll"}) << item;
    }
    action("mnuView_viewDataSizeAll")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 8));
}

// Every way a load can fail leaves the file, chart, page, buttons and menus as they were.
TEST_F(CsvWindow, AFailedLoadKeepsEverything) {
    // This sets up a non-default state, page two of size 10, so that each failed load below can be
    // checked for leaving it intact.
    readText("rows25", numberedRows(25));
    action("mnuView_viewDataSize10")->trigger();
    button("Command_Next")->click();
    const QString shownTitle = chart().chartTitle();

    struct Failure {
        const char* name;
        QString text;  // empty: a file that does not exist
        QString title;
        QString message;
    };
    const QString notTool = QStringLiteral(
        "Korvexのcsvファイルではないと判断されました。正しくグラフの設定ができません。");
    const QString noData = QStringLiteral("csvファイルにデータがありません。");
    // Each entry pairs an input with the exact title and message of the critical box it must
    // raise. An alert file of channel 2 and a target file of channel 5 get the same message as a
    // file with no channel line.
    const Failure failures[] = {
        {"Missing", QString(), "エラー(53)", "ファイル名が見つかりませんでした。"},
        {"NoChannelLine", "時刻,V\n1,2\n", "読み込みエラー", notTool},
        {"AlertOfChannel2",
         "Korvexデータグラフ化ツール / アラート情報\nChannel:2 "
         "x\n出力データ:データ値\n時刻,V\n1,2\n",
         "読み込みエラー", notTool},
        {"TargetOfChannel5",
         QString(csvtest::kTargetHead).replace("Channel:0", "Channel:5") + "2015/01/31 08:30,,0\n",
         "読み込みエラー", notTool},
        {"NoDataRows", numberedRows(0), "読み込みエラー", noData},
        {"WithoutMeasureData", numberedRows(3) + "Without measure Data\n",
         "読み込みエラー(Without measure Data)", noData},
        {"TargetNoData", csvtest::kTargetHead + "No Data,No Data,???\n", "エラー(13, readCsvData)",
         "正しくファイルを読み込めませんでした。"},
        // One-byte katakana: three bytes each once decoded.
        {"LineTooLong",
         numberedRows(3) + QString(static_cast<qsizetype>(csvview::kMaxLineBytes) + 1, u'ｱ') + "\n",
         "エラー(7, readCsvData)", "正しくファイルを読み込めませんでした。"},
    };
    for (const Failure& f : failures) {
        // The expected box is queued before the load, and prompt.done() afterwards confirms it was
        // shown.
        prompt.expectMessage(f.message, f.title, PromptIcon::Critical);
        if (f.text.isEmpty()) {
            readTyped(files.path() + "/missing");
        } else {
            readText(QString::fromLatin1(f.name), f.text);
        }
        EXPECT_TRUE(prompt.done()) << f.name;
        EXPECT_EQ(labels(), rowLabels(11, 20)) << f.name;
        EXPECT_EQ(chart().chartTitle(), shownTitle) << f.name;
        // The record still counts the old file's 25 rows, so nothing of the failed file was
        // applied.
        EXPECT_EQ(window().fileRecord().rowCount, 25) << f.name;
        expectButtons("10前", true, "10次", true, f.name);
        EXPECT_EQ(checkedSizes(), QStringList{"mnuView_viewDataSize10"}) << f.name;
    }
    // Paging still works on the old file afterwards: the next page is the final rows 16–25.
    button("Command_Next")->click();
    EXPECT_EQ(labels(), rowLabels(16, 25));
}

TEST_F(CsvWindow, AFailedFirstLoadLeavesTheWindowEmpty) {
    prompt.expectMessage("ファイル名が見つかりませんでした。", "エラー(53)", PromptIcon::Critical);
    readTyped(files.path() + "/missing");
    // With no earlier file there is nothing to keep, so the chart stays hidden and paging and the
    // size menu stay disabled.
    EXPECT_FALSE(chartShown());
    expectButtons("前", false, "次", false, "after failure");
    EXPECT_FALSE(action("mnuView_viewDataSize")->isEnabled());
}

TEST_F(CsvWindow, AlertFileShowsItsPointAboveTheValue) {
    readText("alert", csvtest::kAlertExample);
    // There are two columns: the values and the alert point. The point is set only on the alert
    // row (row 2, value 1.6) and is NaN elsewhere.
    ASSERT_EQ(chart().columnCount(), 2);
    EXPECT_EQ(chart().chartTitle(), QStringLiteral("  alert  "));
    EXPECT_EQ(chart().axisTitle(platform::ChartView::Axis::Category), QStringLiteral("時刻"));
    EXPECT_EQ(chart().axisTitle(platform::ChartView::Axis::Primary), QStringLiteral("mA"));
    EXPECT_EQ(chart().cell(2, 1), 1.6);
    EXPECT_TRUE(std::isnan(chart().cell(1, 1)));
    const platform::SeriesStyle values = chart().seriesStyle(0);
    EXPECT_EQ(values.legendText, QStringLiteral("入力0"));
    EXPECT_EQ(values.markerFill, QColor(255, 0, 0));
    EXPECT_EQ(values.lineColor, QColor(255, 100, 100));
    const platform::SeriesStyle point = chart().seriesStyle(1);
    // The point series draws markers only, with no line, in a colour distinct from the red value
    // markers.
    EXPECT_EQ(point.legendText, QStringLiteral("アラート検出点　"));
    EXPECT_EQ(point.markerFill, QColor(100, 0, 255));
    EXPECT_FALSE(point.lineShown);

    // Drawn after the values on the same layer, so the point covers the marker it sits on.
    QCustomPlot& plot = chart().customPlot();
    QCPGraph* valueGraph = plot.graph(0);
    QCPGraph* pointGraph = plot.graph(1);
    ASSERT_EQ(valueGraph->layer(), pointGraph->layer());
    const QList<QCPLayerable*> drawn = pointGraph->layer()->children();
    EXPECT_GT(drawn.indexOf(pointGraph), drawn.indexOf(valueGraph));
}

TEST_F(CsvWindow, AnAlertFileWithoutAlertLinesHasNoPointFromTheFileBefore) {
    readText("alert", csvtest::kAlertExample);
    ASSERT_EQ(chart().cell(2, 1), 1.6);
    // Removing both alert lines leaves an alert file with no detected value. Every row of column 1
    // must be NaN, so no point from the previous file is carried over.
    QString text = csvtest::kAlertExample;
    text.remove(QStringLiteral("アラート値(データ値)=10:00:03,1.6\n"));
    text.remove(QStringLiteral("アラート値(スケール変換値)=10:00:03,16\n"));
    readText("alert2", text);
    EXPECT_EQ(chart().chartTitle(), QStringLiteral("  alert2  "));
    EXPECT_TRUE(window().alertDescriptor().getDetectAlertData(0).isEmpty());
    for (int row = 0; row < chart().rowCount(); ++row) {
        EXPECT_TRUE(std::isnan(chart().cell(row, 1))) << row;
    }
}

TEST_F(CsvWindow, ResultsWithTargetFileShowsFourSeriesTwoInTheLegend) {
    // Two target rows five minutes apart expand to one row per minute from 08:30 to 08:35, hence
    // six rows.
    readText("target", csvtest::kTargetHead + "2015/01/31 08:30,,0\n2015/01/31 08:35,12,20\n");
    ASSERT_EQ(chart().columnCount(), 4);
    EXPECT_EQ(chart().rowCount(), 6);
    EXPECT_EQ(chart().axisTitle(platform::ChartView::Axis::Primary), QStringLiteral("実績"));
    // Of the four series, only the result and the target get legend entries, and the target's text
    // keeps its two trailing spaces.
    ASSERT_EQ(chart().legendEntryCount(), 2);
    EXPECT_EQ(chart().legendEntryText(0), QStringLiteral("入力0"));
    EXPECT_EQ(chart().legendEntryText(1), QStringLiteral("入力0の目標値  "));
    EXPECT_EQ(chart().cell(5, 0), 12.0);
    // The value 16 matches a straight line from 0 on row 0 to 20 on row 5, taken four fifths of
    // the way (20 × 4 / 5). EXPECT_DOUBLE_EQ allows for rounding in that division.
    EXPECT_DOUBLE_EQ(chart().cell(4, 3), 16.0);
}

TEST_F(CsvWindow, DataLogOfAnotherChannelKeepsTheDefaultLook) {
    QString text = numberedRows(3);
    text.replace("Channel:0", "Channel:9");
    readText("other", text);
    ASSERT_TRUE(chartShown());
    // The file still loads, but the series gets no legend text, unlike the "入力0" of channel 0.
    EXPECT_EQ(chart().seriesStyle(0).legendText, QString());
}

TEST_F(CsvWindow, DroppedCsvFilesAreReadOthersIgnored) {
    const QString lower = files.write("drop.csv", csvtest::crlfCp932(numberedRows(3)));
    const QString upper = files.write("DROP2.CSV", csvtest::crlfCp932(numberedRows(4)));
    const QString second = files.write("second.csv", csvtest::crlfCp932(numberedRows(5)));

    // A name ending in upper-case ".CSV" is not taken from a drop, so nothing loads.
    drop(control<QWidget>("Label_DragDrop"), {upper});
    EXPECT_FALSE(chartShown());
    // Of two dropped files, only the first is read: the rows are those of the three-row file.
    drop(control<QWidget>("Label_DragDrop"), {lower, second});
    EXPECT_EQ(labels(), rowLabels(1, 3));
    EXPECT_EQ(control<QLineEdit>("Text_CsvFileName")->text(), lower.chopped(4));
    // The text box and the chart take drops too, and each drop replaces the shown file.
    drop(control<QWidget>("Text_CsvFileName"), {second});
    EXPECT_EQ(labels(), rowLabels(1, 5));
    EXPECT_EQ(control<QLineEdit>("Text_CsvFileName")->text(), second.chopped(4));
    drop(&chart(), {lower});
    EXPECT_EQ(labels(), rowLabels(1, 3));
}

TEST_F(CsvWindow, OpenDialogReadsTheChosenFileByItsOwnName) {
    const QString upper = files.write("LOG.CSV", csvtest::crlfCp932(numberedRows(2)));
    const QString text = files.write("data.txt", csvtest::crlfCp932(numberedRows(3)));
    const QString plain = files.write("plain.csv", csvtest::crlfCp932(numberedRows(4)));
    // Decoys the old rule would have read instead.
    files.write("LOG.csv", csvtest::crlfCp932(numberedRows(7)));
    files.write("data.csv", csvtest::crlfCp932(numberedRows(7)));

    // Three chosen files and then a cancelled dialog, used one per trigger in this order.
    prompt.expectOpenFile(upper).expectOpenFile(text).expectOpenFile(plain).expectOpenFile(
        std::nullopt);
    action("mnuFile_Open")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 2));
    // A name with an upper-case extension is kept whole as the record's file name, while a
    // lower-case ".csv" is dropped, giving "plain".
    EXPECT_EQ(window().fileRecord().fileName, QStringLiteral("LOG.CSV"));
    action("mnuFile_Open")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 3));
    action("mnuFile_Open")->trigger();
    EXPECT_EQ(labels(), rowLabels(1, 4));
    EXPECT_EQ(control<QLineEdit>("Text_CsvFileName")->text(), plain.chopped(4));
    EXPECT_EQ(window().fileRecord().fileName, QStringLiteral("plain"));
    action("mnuFile_Open")->trigger();  // cancelled: nothing changes
    EXPECT_EQ(labels(), rowLabels(1, 4));
}

// The box keeps what the open dialog chose; "読み込む" reads the box + ".csv" when that file
// exists, else the file the box names as it stands.
TEST_F(CsvWindow, ReadButtonReadsTheBoxPlusCsvElseTheFileItNames) {
    const QString upper = files.write("LOG.CSV", csvtest::crlfCp932(numberedRows(2)));
    files.write("data.txt", csvtest::crlfCp932(numberedRows(3)));
    files.write("plain.csv", csvtest::crlfCp932(numberedRows(4)));
    // An extensionless "plain" with seven rows sits beside plain.csv, so the first case shows
    // which of the two the button prefers.
    files.write("plain", csvtest::crlfCp932(numberedRows(7)));
    QDir(files.path()).mkdir("folder");

    prompt.expectOpenFile(upper);
    action("mnuFile_Open")->trigger();
    // After the dialog, the box holds the chosen path with its upper-case extension. Reading it
    // again finds the same two-row file.
    ASSERT_EQ(control<QLineEdit>("Text_CsvFileName")->text(), upper);
    button("Command_ReadCsvFile")->click();
    EXPECT_EQ(labels(), rowLabels(1, 2));
    EXPECT_TRUE(prompt.done());

    const struct {
        const char* name;
        QString entry;
        int rows;  // 0: the box + ".csv" is missing (error 53), the chart stays
    } cases[] = {
        {"TheRuleFirst", files.path() + "/plain", 4},
        {"NameWithItsExtension", files.path() + "/data.txt", 3},
        {"CapitalExtension", files.path() + "/LOG.CSV", 2},
        {"FolderIsNoFile", files.path() + "/folder", 0},
    };
    // "plain" reads plain.csv (4 rows, not 7). "data.txt" and "LOG.CSV" have no file named with
    // ".csv" appended, so each is read as it stands. "folder" has no folder.csv and is not a file,
    // so error 53 is raised and the rows stay.
    for (const auto& c : cases) {
        if (c.rows == 0) {
            prompt.expectMessage("ファイル名が見つかりませんでした。", "エラー(53)",
                                 PromptIcon::Critical);
        }
        const QStringList before = labels();
        readTyped(c.entry);
        EXPECT_TRUE(prompt.done()) << c.name;
        EXPECT_EQ(labels(), c.rows == 0 ? before : rowLabels(1, c.rows)) << c.name;
    }
}

TEST_F(CsvWindow, AFailedSaveSaysWhyOnce) {
    readText("rows3", numberedRows(3));
    const QString target = files.path() + "/missing/rows3.jpg";
    // The expected message comes from the same writer, saving into a folder that does not exist.
    // So the text matches exactly, and only its prefix is checked here.
    const QString why = shell::writeGraphImage(QImage(1, 1, QImage::Format_RGB32), target).error();
    ASSERT_TRUE(why.startsWith(QStringLiteral("グラフ画像を保存できませんでした: ")))
        << why.toStdString();
    // One save dialog returns that path, then exactly one error box follows. Teardown fails if
    // either is left unshown.
    prompt.expectSaveFile(target).expectMessage(why, "保存エラー", PromptIcon::Critical);
    action("mnuFile_SaveGraph")->trigger();
}

// Several samples a second share their "hh:mm:ss" label: a tick stands on the first row of a
// second, and no label is shown twice.
TEST_F(CsvWindow, TimeTicksStandOnceOnTheirWholeSecond) {
    const struct {
        const char* name;
        std::vector<int> rowsPerSecond;
    } cases[] = {
        {"TenASecond", {10, 10, 10}},
        {"UnevenSeconds", {3, 14, 5, 9, 1, 12}},
    };
    for (const auto& c : cases) {
        QString text = csvtest::kDataLogHead;
        for (std::size_t s = 0; s < c.rowsPerSecond.size(); ++s) {
            // Second s is labelled 11:44:(55+s) and gets rowsPerSecond[s] identical rows. For
            // UnevenSeconds, the seconds start on rows 0, 3, 17, 22, 31 and 32.
            const QString time = QStringLiteral("11:44:%1").arg(55 + s);
            for (int i = 0; i < c.rowsPerSecond[s]; ++i) text += time + ",1\n";
        }
        readText(QString::fromLatin1(c.name), text);
        // Ticks are computed when plotting, so a replot is forced before reading them.
        chart().replotNow();
        const QCPAxis* axis = chart().customPlot().xAxis;
        const QVector<double> ticks = axis->tickVector();
        QStringList shown;
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            // Ticks stand on row indices. Those outside the table, where the axis reaches beyond
            // it, are skipped.
            const int row = static_cast<int>(ticks[i]);
            if (row < 0 || row >= chart().rowCount()) continue;
            EXPECT_EQ(axis->tickVectorLabels()[i], chart().rowLabel(row)) << c.name;
            // A tick on a row whose predecessor has the same label would repeat a second that is
            // already labelled.
            EXPECT_TRUE(row == 0 || chart().rowLabel(row - 1) != chart().rowLabel(row))
                << c.name << " tick on row " << row;
            shown << chart().rowLabel(row);
        }
        EXPECT_GE(shown.size(), 2) << c.name;
        // removeDuplicates returns the number it removed, so zero means every shown label is
        // distinct.
        EXPECT_EQ(shown.removeDuplicates(), 0) << c.name << ": " << shown.join(' ').toStdString();
    }
}

TEST_F(CsvWindow, SaveGraphProposesTheFileName) {
    readText("rows3", numberedRows(3));
    prompt.expectSaveFile(std::nullopt);
    action("mnuFile_SaveGraph")->trigger();
    // The proposal is the desktop folder plus the file name with ".jpg". The dialog is cancelled,
    // so nothing is written.
    EXPECT_EQ(prompt.lastProposedPath(), folders.desktop() + QStringLiteral("/rows3.jpg"));
}

TEST_F(CsvWindow, OneMoreWindowIsAnotherEmptyCsvWindow) {
    readText("rows3", numberedRows(3));
    // Windows that existed before the action are excluded, so the new window can be found among
    // the top-level widgets by type alone.
    const QWidgetList before = QApplication::topLevelWidgets();
    action("mnuFile_WakeUpAnother")->trigger();
    csvview::Form_PlotWithCsv* another = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* csv = qobject_cast<csvview::Form_PlotWithCsv*>(w); csv && !before.contains(w)) {
            another = csv;
        }
    }
    ASSERT_NE(another, nullptr);
    EXPECT_TRUE(another->isVisible());
    EXPECT_FALSE(another->chartView().isVisible());
    EXPECT_EQ(another->fileRecord().rowCount, 0);
    // The new window is not held by the fixture, so it is deleted here.
    delete another;
}

TEST(CsvStartWindow, CsvEntryOpensACsvWindow) {
    testsupport::TempFolders folders;
    auto* start = new shell::Form_Start(korvexapp::mainWindowFactories());
    start->show();
    auto* entry = start->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->text(), QStringLiteral("CSVファイルでプロット"));
    const QWidgetList before = QApplication::topLevelWidgets();
    // Two clicks must give two separate new windows, which the count below checks.
    entry->click();
    entry->click();
    QList<QPointer<csvview::Form_PlotWithCsv>> opened;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* csv = qobject_cast<csvview::Form_PlotWithCsv*>(w); csv && !before.contains(w)) {
            opened << csv;
        }
    }
    for (const auto& w : opened) {
        EXPECT_TRUE(w->isVisible());
        delete w.data();
    }
    EXPECT_EQ(opened.size(), 2);
    delete start;
}

}  // namespace
