#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "analog/core/GraphSettingValueClass.h"
#include "counter/core/CTGraphSettingCls.h"
#include "csvview/CsvFileRecord.h"
#include "csvview/PlotViewer4CsvClass.h"
#include "csvview/ui/CsvMenus.h"
#include "platform/ChartTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QUrl;

namespace platform {
class BrowserLauncher;
class ChartView;
class UserPrompt;
}  // namespace platform

namespace csvview {

struct CsvChartLook;

// Re-plots one of the tool's CSV files page by page. The file is chosen by typing its path
// (without ".csv"), through the open dialog or by dropping it on the window.
class Form_PlotWithCsv : public QMainWindow {
    Q_OBJECT
  public:
    // Without a prompt or launcher the window uses Qt dialogs and the system's browsers.
    explicit Form_PlotWithCsv(platform::UserPrompt* prompt = nullptr,
                              platform::BrowserLauncher* launcher = nullptr,
                              QWidget* parent = nullptr);
    ~Form_PlotWithCsv() override;

    // Reads the file of exactly this name and, when it reads and can be charted, shows it with
    // all rows; otherwise says why and keeps what was shown. True when shown.
    bool loadCsvFile(const QString& filePath);
    // Build and show the current page. False, after the message of error 7, when the page does
    // not fit in memory; the chart then shows what it showed before.
    bool plotCsvData();
    // Page size n, or -1 for all rows.
    void changeViewDataSize(int n);

    const CsvFileRecord& fileRecord() const { return file_.record; }
    const AlertCSVFile4CSVCls& alertDescriptor() const { return file_.alert; }
    const PlotViewer4CsvClass& viewer() const { return viewer_; }
    platform::ChartView& chartView() { return *MSChart1_; }
    const CsvMenus& menus() const { return menus_; }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void connectMenus();
    // The page of the file into a table, as plotCsvData shows it.
    void fillPage(PlotViewer4CsvClass& viewer, const CsvReadResult& file,
                  platform::ChartTable& table) const;
    void showReadError(const CsvReadError& error);
    // Hands a built page to the chart; false, after the message of error 7, when memory ran out.
    bool showTable(const platform::ChartTable& table);
    // Runs a change of the page (size, start, buttons), then shows the page; when it cannot be
    // shown, the page, buttons and menu marks go back to what they were.
    void changePage(const std::function<void()>& change);
    // The check mark on the menu item of the current page size only.
    void checkViewDataSizeItem();
    // Only the first dropped file counts, and only a "*.csv" name.
    bool takeDrop(const QList<QUrl>& urls);

    void Command_ReadCsvFile_Click();
    void Command_Prev_Click();
    void Command_Next_Click();
    void mnuFile_Open_Click();
    void mnuFile_SaveGraph_Click();
    void mnuFile_WakeUpAnother_Click();
    void mnuView_viewDataSize_Click(int n);
    void mnuHelp_VersionInfo_Click();

    platform::UserPrompt* injectedPrompt_;
    platform::BrowserLauncher* injectedLauncher_;
    std::unique_ptr<platform::UserPrompt> ownPrompt_;
    std::unique_ptr<platform::BrowserLauncher> ownLauncher_;
    platform::UserPrompt& prompt_;
    platform::BrowserLauncher& launcher_;

    CsvReadResult file_;
    PlotViewer4CsvClass viewer_;
    analog::GraphSettingValueClass graph_;
    counter::CTGraphSettingCls counterGraph_;
    bool plotted_ = false;

    CsvMenus menus_;
    QStackedWidget* chartArea_ = nullptr;
    QLabel* Label_DragDrop_ = nullptr;
    platform::ChartView* MSChart1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* Text_CsvFileName_ = nullptr;
    QPushButton* Command_ReadCsvFile_ = nullptr;
    QPushButton* Command_Prev_ = nullptr;
    QPushButton* Command_Next_ = nullptr;
};

// The message for a failed read: title and text.
struct CsvReadMessage {
    QString title;
    QString text;
};
CsvReadMessage csvReadMessage(const CsvReadError& error);

}  // namespace csvview
