/*
 * Main window that plots one CSV file. A stacked area shows a drop hint until a file is plotted,
 * then the chart. Below it are a file-name box, a read button and previous/next page buttons.
 * Every way of loading a file (button, open dialog, drop on the window or the name box) ends in
 * loadCsvFile. loadCsvFile reads the file, fills the first page and works out the chart look on
 * the side, and replaces file_ only when all of these succeed. Page and page-size changes go
 * through changePage, which saves viewer_ and the button state, applies the change and restores
 * both if plotCsvData cannot show the new page.
 */
#include "csvview/ui/Form_PlotWithCsv.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <new>

#include "csvview/CsvEntryPath.h"
#include "csvview/CsvFileReader.h"
#include "csvview/ui/CsvChartLook.h"
#include "platform/AppFolders.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/PlainLabel.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/CommonMdl.h"
#include "shell/AboutBox.h"
#include "shell/GraphSave.h"
#include "shell/ProgramInfo.h"

namespace csvview {
namespace {

using platform::PromptIcon;

const QString kCsvSuffix = QStringLiteral(".csv");

// An injected prompt is used as it is; otherwise the window creates a Qt prompt held in `own`.
platform::UserPrompt& promptOf(platform::UserPrompt* injected,
                               std::unique_ptr<platform::UserPrompt>& own, QWidget* owner) {
    if (injected) return *injected;
    own = std::make_unique<platform::QtUserPrompt>(owner);
    return *own;
}

platform::BrowserLauncher& launcherOf(platform::BrowserLauncher* injected,
                                      std::unique_ptr<platform::BrowserLauncher>& own) {
    if (injected) return *injected;
    own = std::make_unique<platform::SystemBrowserLauncher>();
    return *own;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Maps a read error to a title and a text. A numbered error other than file-not-found shows its
// number, e.g. number 7 gives "エラー(7, readCsvData)". Kind None gives an empty message.
CsvReadMessage csvReadMessage(const CsvReadError& error) {
    switch (error.kind) {
        case CsvReadError::Kind::WithoutMeasureData:
            return {QStringLiteral("読み込みエラー(Without measure Data)"),
                    QStringLiteral("csvファイルにデータがありません。")};
        case CsvReadError::Kind::NoDataRows:
            return {QStringLiteral("読み込みエラー"),
                    QStringLiteral("csvファイルにデータがありません。")};
        case CsvReadError::Kind::Numbered:
            if (error.number == CsvReadError::kFileNotFound) {
                return {QStringLiteral("エラー(53)"),
                        QStringLiteral("ファイル名が見つかりませんでした。")};
            }
            return {QStringLiteral("エラー(%1, readCsvData)").arg(error.number),
                    QStringLiteral("正しくファイルを読み込めませんでした。")};
        case CsvReadError::Kind::None:
            break;
    }
    return {};
}

Form_PlotWithCsv::Form_PlotWithCsv(platform::UserPrompt* prompt,
                                   platform::BrowserLauncher* launcher, QWidget* parent)
    : QMainWindow(parent),
      injectedPrompt_(prompt),
      injectedLauncher_(launcher),
      prompt_(promptOf(prompt, ownPrompt_, this)),
      launcher_(launcherOf(launcher, ownLauncher_)) {
    setObjectName(QStringLiteral("Form_PlotWithCsv"));
    // The window deletes itself when closed, so a window made with new and no parent needs no
    // owner.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("CSVファイルでプロットする"));
    setAcceptDrops(true);
    buildControls();
    connectMenus();
    move(0, 0);
    resize(817, 533);  // 12250 x 8000 twips
}

Form_PlotWithCsv::~Form_PlotWithCsv() = default;

void Form_PlotWithCsv::buildControls() {
    menus_.build(*menuBar());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);

    // Page 0 is the drop hint, page 1 the chart; loadCsvFile and plotCsvData switch to the chart.
    chartArea_ = new QStackedWidget(central);
    Label_DragDrop_ =
        new QLabel(QStringLiteral("読み込むCSVファイルをここにドラッグ＆ドロップ"), chartArea_);
    platform::setPlainLabel(Label_DragDrop_, QStringLiteral("Label_DragDrop"));
    QFont dropFont = Label_DragDrop_->font();
    dropFont.setPointSize(50);
    Label_DragDrop_->setFont(dropFont);
    Label_DragDrop_->setWordWrap(true);
    Label_DragDrop_->setAlignment(Qt::AlignCenter);
    MSChart1_ = new platform::ChartView(chartArea_);
    MSChart1_->setObjectName(QStringLiteral("MSChart1"));
    MSChart1_->setAccessibleName(MSChart1_->objectName());
    chartArea_->addWidget(Label_DragDrop_);
    chartArea_->addWidget(MSChart1_);
    chartArea_->setCurrentWidget(Label_DragDrop_);
    root->addWidget(chartArea_, 1);

    auto* row = new QHBoxLayout();
    Label1_ = new QLabel(QStringLiteral("読み込むcsvファイルを入力してください"), central);
    platform::setPlainLabel(Label1_, QStringLiteral("Label1"));
    row->addWidget(Label1_);
    Text_CsvFileName_ = new QLineEdit(QStringLiteral("analogkvx_measure"), central);
    Text_CsvFileName_->setObjectName(QStringLiteral("Text_CsvFileName"));
    Text_CsvFileName_->setAccessibleName(Text_CsvFileName_->objectName());
    // Drops on the name box reach eventFilter before the line edit itself sees them.
    Text_CsvFileName_->installEventFilter(this);
    row->addWidget(Text_CsvFileName_, 1);
    Command_ReadCsvFile_ =
        makeButton(QStringLiteral("Command_ReadCsvFile"), QStringLiteral("読み込む"), central);
    row->addWidget(Command_ReadCsvFile_);
    Label2_ = new QLabel(central);
    platform::setPlainLabel(Label2_, QStringLiteral("Label2"));
    row->addWidget(Label2_);
    Command_Prev_ = makeButton(QStringLiteral("Command_Prev"), QStringLiteral("前"), central);
    Command_Next_ = makeButton(QStringLiteral("Command_Next"), QStringLiteral("次"), central);
    // Nothing to page through before a file is shown.
    Command_Prev_->setEnabled(false);
    Command_Next_->setEnabled(false);
    row->addWidget(Command_Prev_);
    row->addWidget(Command_Next_);
    root->addLayout(row);

    connect(Command_ReadCsvFile_, &QPushButton::clicked, this,
            &Form_PlotWithCsv::Command_ReadCsvFile_Click);
    connect(Command_Prev_, &QPushButton::clicked, this, &Form_PlotWithCsv::Command_Prev_Click);
    connect(Command_Next_, &QPushButton::clicked, this, &Form_PlotWithCsv::Command_Next_Click);
}

void Form_PlotWithCsv::connectMenus() {
    connect(menus_.mnuFile_Open, &QAction::triggered, this, &Form_PlotWithCsv::mnuFile_Open_Click);
    connect(menus_.mnuFile_SaveGraph, &QAction::triggered, this,
            &Form_PlotWithCsv::mnuFile_SaveGraph_Click);
    connect(menus_.mnuFile_WakeUpAnother, &QAction::triggered, this,
            &Form_PlotWithCsv::mnuFile_WakeUpAnother_Click);
    // Exit closes the window, and the close deletes it.
    connect(menus_.mnuFile_Exit, &QAction::triggered, this, &QWidget::close);
    for (std::size_t i = 0; i < CsvMenus::kViewDataSizes.size(); ++i) {
        const int n = CsvMenus::kViewDataSizes[i];
        // Each item's lambda holds its own size, so clicking "50" calls
        // mnuView_viewDataSize_Click(50).
        connect(menus_.mnuView_viewDataSizeItems[i], &QAction::triggered, this,
                [this, n] { mnuView_viewDataSize_Click(n); });
    }
    connect(menus_.mnuHelp_VersionInfo, &QAction::triggered, this,
            &Form_PlotWithCsv::mnuHelp_VersionInfo_Click);
    const QString browsers[] = {QStringLiteral("Firefox"), QStringLiteral("Chrome"),
                                QStringLiteral("IE")};
    // Index b pairs a browser name with the menu item built in the same position.
    for (std::size_t b = 0; b < menus_.mnuHelp_HomePage.size(); ++b) {
        const QString browser = browsers[b];
        connect(menus_.mnuHelp_HomePage[b], &QAction::triggered, this, [this, browser] {
            settings::openBrowser(QUrl(shell::kMakerHomePage.toString()), browser, launcher_,
                                  prompt_);
        });
    }
}

// --- loading

void Form_PlotWithCsv::fillPage(PlotViewer4CsvClass& viewer, const CsvReadResult& file,
                                platform::ChartTable& table) const {
    // Target files use the four-column filler. Other files pass the alert kind or the other kind
    // by the alert flag, so setPlotNData always gets a kind it fills.
    if (file.record.resultsWithTarget) {
        viewer.setPlotNData_ResultsWithTarget(table, file.record, file.chart);
    } else {
        viewer.setPlotNData(table, file.record, file.alert,
                            file.alert.getIsAlertCSVFile() ? kAlertCsvFile : kElseCsvFile);
    }
}

void Form_PlotWithCsv::showReadError(const CsvReadError& error) {
    const CsvReadMessage message = csvReadMessage(error);
    prompt_.message(message.text, message.title, PromptIcon::Critical);
}

bool Form_PlotWithCsv::loadCsvFile(const QString& filePath) {
    // Everything is built aside and checked first; the window changes only when all of it
    // worked, so a failed file leaves the previous one shown as it was.
    CsvReadResult read;
    PlotViewer4CsvClass page;  // a new file starts with all rows
    platform::ChartTable table;
    try {
        read = readCsvData(filePath);
        if (!read.ok()) {
            showReadError(read.error);
            return false;
        }
        // Inside the try, so running out of memory while building the table is reported as a file
        // that is too large.
        fillPage(page, read, table);
    } catch (const std::bad_alloc&) {
        showReadError(CsvReadError::numbered(CsvReadError::kTooLarge));
        return false;
    }
    // The look is worked out before the chart is touched, so a file that cannot be styled leaves
    // the old chart shown.
    const std::optional<CsvChartLook> look =
        setGraphStyle4Csv(read.record, read.alert, graph_, counterGraph_);
    if (!look) {
        prompt_.message(QStringLiteral("Korvexのcsvファイルではないと判断されました。"
                                       "正しくグラフの設定ができません。"),
                        QStringLiteral("読み込みエラー"), PromptIcon::Critical);
        return false;
    }
    // A table the chart cannot take also leaves file_ and the page as they were.
    if (!showTable(table)) return false;

    // file_ must be replaced first: changeViewDataSize(-1) reads its rowCount for the end of the
    // page.
    file_ = std::move(read);
    // Sets viewer_ to all rows, disables the page buttons and checks the all-rows item.
    changeViewDataSize(-1);
    MSChart1_->setFollowNewest(true);  // a new file is shown whole, whatever was zoomed before
    // After setTable, so every column of the new table gets its series.
    applyCsvChartLook(*MSChart1_, *look);
    chartArea_->setCurrentWidget(MSChart1_);
    plotted_ = true;
    // These stay enabled from the first plotted file on.
    menus_.mnuView_viewDataSize->setEnabled(true);
    menus_.mnuFile_SaveGraph->setEnabled(true);
    return true;
}

// Returns false after telling the user, so callers only have to stop.
bool Form_PlotWithCsv::showTable(const platform::ChartTable& table) {
    try {
        MSChart1_->setTable(table);
    } catch (const std::bad_alloc&) {
        // The chart copies the cells before it changes anything: it still shows the old page.
        showReadError(CsvReadError::numbered(CsvReadError::kTooLarge));
        return false;
    }
    return true;
}

bool Form_PlotWithCsv::plotCsvData() {
    // Before any file is plotted, file_ holds nothing to page through.
    if (!plotted_) return false;
    // Built aside: a page that does not fit in memory (all rows of a large file) is said as a
    // file too large, and the chart keeps the page it showed.
    PlotViewer4CsvClass page = viewer_;
    platform::ChartTable table;
    try {
        // fillPage clamps the copy, so a start past the end or before the start is fixed here, not
        // in viewer_.
        fillPage(page, file_, table);
    } catch (const std::bad_alloc&) {
        showReadError(CsvReadError::numbered(CsvReadError::kTooLarge));
        return false;
    }
    if (!showTable(table)) return false;
    // viewer_ takes the clamped page, so the next paging step starts from the rows that are
    // actually shown.
    viewer_ = page;
    MSChart1_->refresh();
    chartArea_->setCurrentWidget(MSChart1_);
    return true;
}

// --- paging

void Form_PlotWithCsv::changeViewDataSize(int n) {
    // Any size change goes back to the first page: n = 50 shows rows 0 to 49, and -1 shows rows 0
    // to rowCount − 1.
    viewer_.setViewDataSize(n);
    viewer_.setStartN(0);
    viewer_.setEndN(n == -1 ? file_.record.rowCount : n);
    const bool paging = n != -1;
    const QString count = paging ? QString::number(n) : QString();
    // In paging mode the captions carry the size, e.g. "50前" and "50次"; with all rows they are the
    // plain captions.
    Command_Prev_->setText(count + QStringLiteral("前"));
    Command_Next_->setText(count + QStringLiteral("次"));
    Command_Prev_->setEnabled(paging);
    Command_Next_->setEnabled(paging);
    // All marks are cleared first, so only the item for n stays checked; -1 finds the all-rows
    // item.
    for (QAction* item : menus_.mnuView_viewDataSizeItems) item->setChecked(false);
    if (QAction* item = menus_.viewDataSizeItem(n)) item->setChecked(true);
}

// Rebuilds the check marks from viewer_ alone; used after a refused click or a rolled-back change.
void Form_PlotWithCsv::checkViewDataSizeItem() {
    for (std::size_t i = 0; i < CsvMenus::kViewDataSizes.size(); ++i) {
        menus_.mnuView_viewDataSizeItems[i]->setChecked(CsvMenus::kViewDataSizes[i] ==
                                                        viewer_.getViewDataSize());
    }
}

// Saves the page, captions and enabled states, because the change lambdas alter all of them before
// the page is drawn.
void Form_PlotWithCsv::changePage(const std::function<void()>& change) {
    const PlotViewer4CsvClass viewer = viewer_;
    const QString prevText = Command_Prev_->text();
    const QString nextText = Command_Next_->text();
    const bool prevOn = Command_Prev_->isEnabled();
    const bool nextOn = Command_Next_->isEnabled();
    change();
    // Also false when nothing is plotted yet; the state is then put back the same way.
    if (plotCsvData()) return;
    // The page could not be shown: the page, buttons and menu stay with the chart.
    viewer_ = viewer;
    Command_Prev_->setText(prevText);
    Command_Next_->setText(nextText);
    Command_Prev_->setEnabled(prevOn);
    Command_Next_->setEnabled(nextOn);
    checkViewDataSizeItem();
}

void Form_PlotWithCsv::mnuView_viewDataSize_Click(int n) {
    if (!plotted_) return;
    // A page as large as the file would be no page: the item does nothing.
    if (n != -1 && file_.record.rowCount <= n) {
        // Keep the check marks as they were (a click toggles the item's own mark).
        checkViewDataSizeItem();
        return;
    }
    changePage([this, n] { changeViewDataSize(n); });
}

// Moves the page on by its size. Next stays enabled unless the new start equals rowCount; a page
// past the end is turned into the last full page when plotCsvData clamps it.
void Form_PlotWithCsv::Command_Next_Click() {
    changePage([this] {
        Command_Prev_->setEnabled(true);
        const int v = viewer_.getViewDataSize();
        viewer_.setStartN(viewer_.getStartN() + v);
        viewer_.setEndN(viewer_.getEndN() + v);
        Command_Next_->setEnabled(viewer_.getStartN() != file_.record.rowCount);
    });
}

// Moves the page back by its size. Prev is disabled only when the start reaches exactly 0; a
// negative start becomes the first page when the page is clamped.
void Form_PlotWithCsv::Command_Prev_Click() {
    changePage([this] {
        Command_Next_->setEnabled(true);
        const int v = viewer_.getViewDataSize();
        viewer_.setStartN(viewer_.getStartN() - v);
        viewer_.setEndN(viewer_.getEndN() - v);
        Command_Prev_->setEnabled(viewer_.getStartN() != 0);
    });
}

// --- choosing a file

void Form_PlotWithCsv::Command_ReadCsvFile_Click() {
    // The box text goes through csvFileOfEntry before reading, so a typed name and a dropped one
    // are read the same way.
    loadCsvFile(csvFileOfEntry(Text_CsvFileName_->text()));
}

void Form_PlotWithCsv::mnuFile_Open_Click() {
    const std::optional<QString> chosen =
        prompt_.openFile(QStringLiteral("読み込むcsvファイルを選択下さい"),
                         platform::appFolders().desktop + QStringLiteral("/analogkvx_measure.csv"),
                         QStringLiteral("*.csv (*.csv);;すべてのファイル (*)"));
    if (!chosen) return;
    // The chosen file is read by its own name: "LOG.CSV" or "data.txt" stay what they are.
    Text_CsvFileName_->setText(chosen->endsWith(kCsvSuffix) ? chosen->chopped(4) : *chosen);
    loadCsvFile(*chosen);
}

// Only the first URL counts, and it must be a local file ending in ".csv" (case-sensitive).
// chopped(4) removes the ".csv" suffix, and clicking the read button sends the load through
// csvFileOfEntry like a typed name.
bool Form_PlotWithCsv::takeDrop(const QList<QUrl>& urls) {
    if (urls.isEmpty() || !urls.first().isLocalFile()) return false;
    const QString path = urls.first().toLocalFile();
    if (!path.endsWith(kCsvSuffix)) return false;
    Text_CsvFileName_->setText(path.chopped(4));
    Command_ReadCsvFile_->click();
    return true;
}

void Form_PlotWithCsv::dragEnterEvent(QDragEnterEvent* event) {
    // Any URL drag is accepted here; the ".csv" check happens only on drop.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Form_PlotWithCsv::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Form_PlotWithCsv::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    takeDrop(event->mimeData()->urls());
}

bool Form_PlotWithCsv::eventFilter(QObject* watched, QEvent* event) {
    // Files dropped on the name box are read, not pasted into it as text.
    if (watched == Text_CsvFileName_) {
        switch (event->type()) {
            case QEvent::DragEnter:
                dragEnterEvent(static_cast<QDragEnterEvent*>(event));
                // True consumes the drag when it carries URLs. Otherwise false lets the line edit
                // handle a plain text drag as usual.
                return static_cast<QDropEvent*>(event)->mimeData()->hasUrls();
            case QEvent::DragMove:
                dragMoveEvent(static_cast<QDragMoveEvent*>(event));
                return static_cast<QDropEvent*>(event)->mimeData()->hasUrls();
            case QEvent::Drop:
                if (static_cast<QDropEvent*>(event)->mimeData()->hasUrls()) {
                    dropEvent(static_cast<QDropEvent*>(event));
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- other menus

void Form_PlotWithCsv::mnuFile_SaveGraph_Click() {
    // The image is named after the loaded file, e.g. "data" becomes "data.jpg".
    const platform::Status saved = shell::saveGraphImage(
        MSChart1_->plotWidget(), file_.record.fileName + QStringLiteral(".jpg"), prompt_);
    // This window has no status line: a file that could not be written is said in a message,
    // whose text already says what failed (an empty capture has been shown already).
    static const QString kShown =
        QStringLiteral("クリップボードにデータがありません。保存できませんでした。");
    // The empty-clipboard error has already been shown by saveGraphImage, so it is not shown
    // twice.
    if (!saved.ok() && saved.error() != kShown) {
        prompt_.message(saved.error(), QStringLiteral("保存エラー"), PromptIcon::Critical);
    }
}

void Form_PlotWithCsv::mnuFile_WakeUpAnother_Click() {
    // A prompt or launcher given from outside outlives this window; own ones do not.
    auto* another = new Form_PlotWithCsv(injectedPrompt_, injectedLauncher_);
    another->show();
}

void Form_PlotWithCsv::mnuHelp_VersionInfo_Click() {
    // The about box gets the same prompt and launcher as this window.
    shell::showAboutBox(this, prompt_, launcher_);
}

}  // namespace csvview
