/*
 * Runs the counter monitor window: a MonitorWindow whose session is a CounterMonitor, showing one
 * of four displays in a stacked widget whose page index equals the CounterDisplay value. The
 * constructor builds widgets and menus, wires the session's signals, loads the unit section and
 * draws the charts, in that order. With update interval 0, each reception refreshes the Andon
 * panel at once and the charts through a RedrawPacer; otherwise Timer_KeepPlotting_ runs instead.
 * Menu choices are applied to the view and then written to the unit section, and a single-shot
 * timer lays the Andon panel out again shortly after size-changing events.
 */
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "counter/core/TargetSettingFile.h"
#include "counter/ui/AndonPanel.h"
#include "counter/ui/CounterChartComposer.h"
#include "counter/ui/dialogs/Form_SettingLogging_verCT.h"
#include "counter/ui/dialogs/Form_Setting_TargetValue.h"
#include "counter/ui/dialogs/Form_Setting_YAxis_DataScale.h"
#include "monitor/SharedDialogs.h"
#include "monitor/UserQuestions.h"
#include "platform/UserPrompt.h"
#include "platform/widgets/ChartView.h"

namespace counter {

namespace {

using platform::PromptIcon;

// Restarting this single-shot timer folds repeated triggers into one relayout, 100 ms after the
// last.
constexpr std::chrono::milliseconds kResizeAndonDelay{100};
// Drawing on every reception: ten times a second at most, which still reads as live.
constexpr std::chrono::milliseconds kReceptionRedrawInterval{100};

// The object name doubles as the accessible name.
platform::ChartView* makeChartView(QWidget* parent, const QString& name) {
    auto* view = new platform::ChartView(parent);
    view->setObjectName(name);
    view->setAccessibleName(name);
    return view;
}

}  // namespace

// The factory lambda makes the session, and unit_ casts session_ back to CounterMonitor, which
// holds because that factory is the one passed; stores_ refers into the session.
Form_PlotWithIPAddr_verCT::Form_PlotWithIPAddr_verCT(platform::UserPrompt* prompt, QWidget* parent)
    : MonitorWindow(
          [](platform::UserPrompt& p, QObject* owner) { return new CounterMonitor(p, owner); },
          QStringLiteral("Form_PlotWithIPAddr_verCT"), prompt, parent),
      unit_(static_cast<CounterMonitor&>(session_)),
      stores_(unit_.stores()) {
    buildControls();
    // Created after buildControls and before the signal connections, so framesArrived and
    // applyUpdateInterval find it.
    receptionRedraw_ = new monitor::RedrawPacer(
        kReceptionRedrawInterval, [this] { drawReceived(); }, this);
    connect(&unit_, &CounterMonitor::samplesArrived, this,
            &Form_PlotWithIPAddr_verCT::framesArrived);
    // A target reload repaints the Andon panel only while it is shown.
    connect(&unit_, &CounterMonitor::targetsReloaded, this, [this] {
        if (display_ == CounterDisplay::Andon) Frame_Andon_->refresh(stores_);
    });
    connect(&unit_, &CounterMonitor::chartsRestarted, this,
            &Form_PlotWithIPAddr_verCT::restartCharts);
    connect(&unit_, &CounterMonitor::targetChartRebuilt, this,
            [this](int input) { composer_->Initialize_MSChartWithTargetSetting(input); });
    // The signal passes the maximum first, matching yAxisRangeOf's order.
    connect(&unit_, &CounterMonitor::yAxisScaleChanged, this,
            [this](int maximum, int minimum) { applyYAxisRange(yAxisRangeOf(maximum, minimum)); });
    Timer_ResizeAndon_ = new QTimer(this);
    Timer_ResizeAndon_->setObjectName(QStringLiteral("Timer_ResizeAndon"));
    Timer_ResizeAndon_->setSingleShot(true);
    Timer_ResizeAndon_->setInterval(kResizeAndonDelay);
    connect(Timer_ResizeAndon_, &QTimer::timeout, this, [this] { Frame_Andon_->relayout(); });
    connectMenus();

    move(0, 0);
    resize(817, 600);

    // Load order: the address, the unit section, the buttons, then the charts.
    const bool addressStored = hasStoredCounterAddress();
    loadLastAddress();
    loadUnitSection();
    setDisconnectEnabled(false);
    composer_->styleResultsChart();  // keeps the value range the section gave
    // Each call goes through the session, whose targetChartRebuilt signal makes the composer
    // rebuild that chart.
    for (int input = 0; input < CounterStores::kInputs; ++input) {
        Initialize_MSChartWithTargetSetting(input);
    }
    unit_.setChartsSection(sectionIP());
    // Only the chart of the display loaded above is drawn, as not connected.
    composer_->refreshCharts(false);

    // Opened for an analog window's search: connect at once, but only to a unit used before;
    // the made-up default address is no unit to reach.
    if (openedByOtherKind()) {
        if (addressStored) {
            startConnect();
        } else {
            setLog(QStringLiteral("接続するKorvexのIPアドレスを入力してください"));
        }
    }
}

// Ends the session before members such as the composer are destroyed.
Form_PlotWithIPAddr_verCT::~Form_PlotWithIPAddr_verCT() {
    closeSession();
}

// --- building

void Form_PlotWithIPAddr_verCT::buildControls() {
    // The menus are built first, so connectMenus and the loaders find their actions.
    menus_.build(*menuBar());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);

    // The four displays share one place; one shows at a time.
    displayArea_ = new QStackedWidget(central);
    MSChart1_ = makeChartView(displayArea_, QStringLiteral("MSChart1"));
    for (int input = 0; input < 2; ++input) {
        MSChartWithTargetSetting_[input] = makeChartView(
            displayArea_, QStringLiteral("MSChartWithTargetSetting") + QString::number(input));
    }
    Frame_Andon_ = new AndonPanel(displayArea_);
    // The page order must match CounterDisplay (0 all inputs, 1 and 2 target charts, 3 Andon),
    // since showDisplay uses the kind as the page index.
    displayArea_->addWidget(MSChart1_);
    displayArea_->addWidget(MSChartWithTargetSetting_[0]);
    displayArea_->addWidget(MSChartWithTargetSetting_[1]);
    displayArea_->addWidget(Frame_Andon_);
    // The composer keeps references to the views, so it is made after them.
    composer_ = std::make_unique<CounterChartComposer>(
        stores_, *MSChart1_, *MSChartWithTargetSetting_[0], *MSChartWithTargetSetting_[1]);
    root->addWidget(displayArea_, 1);

    buildUnitRow(*root, *central);
}

void Form_PlotWithIPAddr_verCT::connectMenus() {
    CounterMenus& m = menus_;
    connect(m.mnuFile_WakeUpAnother, &QAction::triggered, this,
            &Form_PlotWithIPAddr_verCT::mnuFile_WakeUpAnother_Click);
    connect(m.mnuFile_Exit, &QAction::triggered, this,
            &Form_PlotWithIPAddr_verCT::mnuFile_Exit_Click);
    for (int k = 0; k < 4; ++k) {
        connect(m.mnuView_Change_Graph_Type[k], &QAction::triggered, this,
                [this, k] { mnuView_Change_Graph_Type_Click(k); });
    }
    for (int i = 0; i < static_cast<int>(m.mnuView_NumOfData.items.size()); ++i) {
        connect(m.mnuView_NumOfData.items[i], &QAction::triggered, this,
                [this, i] { mnuView_NumOfData_Index_Click(i); });
    }
    connect(m.mnuView_NumOfData.custom, &QAction::triggered, this,
            &Form_PlotWithIPAddr_verCT::mnuView_NumOfData_Custom_Click);
    connect(m.mnuView_YAxis_DataScale_Auto, &QAction::triggered, this,
            &Form_PlotWithIPAddr_verCT::mnuView_YAxis_DataScale_Auto_Click);
    for (int i = 0; i < static_cast<int>(m.mnuView_UpdateInterval_Index.size()); ++i) {
        connect(m.mnuView_UpdateInterval_Index[i], &QAction::triggered, this,
                [this, i] { mnuView_UpdateInterval_Index_Click(i); });
    }

    // Dialog items share one handler; the search item is enabled only when a search opener is
    // registered.
    const std::array<std::pair<QAction*, CounterDialog>, 4> dialogs = {{
        {m.mnuView_YAxis_DataScale_Custom, CounterDialog::YAxisDataScale},
        {m.mnuTargetValSetting, CounterDialog::TargetValSetting},
        {m.mnuSettingLogging, CounterDialog::SettingLogging},
        {m.mnuSearchKvx, CounterDialog::SearchUnits},
    }};
    for (const auto& [action, dialog] : dialogs) {
        if (dialog == CounterDialog::SearchUnits) {
            action->setEnabled(static_cast<bool>(monitor::searchWindowOpener()));
        }
        // The dialog is copied into the lambda by value.
        connect(action, &QAction::triggered, this, [this, d = dialog] { openDialog(d); });
    }

    connectHelpMenu(m.help);
}

// --- public operations

void Form_PlotWithIPAddr_verCT::setLoggingSetting_CheckLog(int input, int value) {
    // These setters forward to the channel of the given input in the stores.
    stores_.channel(input).setLoggingSetting_CheckLog(value);
}

void Form_PlotWithIPAddr_verCT::setLoggingSetting_CSVDataSize(int input, int size) {
    stores_.channel(input).setLoggingSetting_CSVDataSize(size);
}

void Form_PlotWithIPAddr_verCT::setLogData_OutputDir_CountVal(int input, const QString& dir) {
    stores_.channel(input).setLogData_OutputDir_CountVal(dir);
}

void Form_PlotWithIPAddr_verCT::updateLogDataSize(int input, int size) {
    stores_.channel(input).updateLogDataSize(size);
}

platform::Status Form_PlotWithIPAddr_verCT::ForcedOutputCSVFileUnderConstruction(
    const QString& csvType) {
    return unit_.ForcedOutputCSVFileUnderConstruction(csvType);
}

void Form_PlotWithIPAddr_verCT::readINIFILE_TargetSetting() {
    unit_.readINIFILE_TargetSetting();  // the Andon panel follows on targetsReloaded
}

void Form_PlotWithIPAddr_verCT::Initialize_MSChartWithTargetSetting(int input) {
    unit_.Initialize_MSChartWithTargetSetting(input);  // the chart follows on targetChartRebuilt
}

// The range is stored first, with the caller's keys, and the session is told only after the save
// succeeds; a failed save returns its status and changes nothing shown.
platform::Status Form_PlotWithIPAddr_verCT::Update_YAxis_DataScale(int maximum, int minimum,
                                                                   monitor::KeyWrites alongWith) {
    const platform::Status saved =
        saveYAxisRange(unitSection(), maximum, minimum, std::move(alongWith));
    if (saved.ok()) unit_.Update_YAxis_DataScale(maximum, minimum);
    return saved;
}
// The Andon display has no chart of its own and maps to the all-inputs view.
platform::ChartView& Form_PlotWithIPAddr_verCT::chartView(CounterDisplay display) {
    switch (display) {
        case CounterDisplay::TargetInput0:
            return *MSChartWithTargetSetting_[0];
        case CounterDisplay::TargetInput1:
            return *MSChartWithTargetSetting_[1];
        case CounterDisplay::AllInputs:
        case CounterDisplay::Andon:
            break;
    }
    return *MSChart1_;
}

// --- the unit section

// Everything the window shows of its unit section, in load order.
void Form_PlotWithIPAddr_verCT::loadUnitSection() {
    // Each apply step ticks menus and draws at once, so names, data size, range and interval are
    // in place before showDisplay picks the page.
    const QString section = unitSection();
    loadUnitNameAndMemos();
    readINIFILE_TargetSetting();
    for (int k = 0; k < 2; ++k) Frame_Andon_->setInputName(k, readInputName(section, k));
    applyDataSize(readDataSizeChoice(section));
    applyYAxisRange(readYAxisRange(section));
    applyUpdateInterval(readUpdateIntervalIndex(section));
    showDisplay(readDisplayKind(section));
}

// A name the panel withholds is skipped, so the stored longer name stays.
void Form_PlotWithIPAddr_verCT::saveInputNames() {
    for (int k = 0; k < 2; ++k) {
        if (const std::optional<QString> name = Frame_Andon_->inputNameToSave(k)) {
            writeInputName(unitSection(), k, *name);
        }
    }
}

// --- the session's view

void Form_PlotWithIPAddr_verCT::framesArrived() {
    // With interval index 0 each reception shows: the keep-plotting timer is stopped and chart
    // redraws are limited to one per 100 ms by the pacer. With any other index receptions only
    // fill the stores.
    if (updateIntervalIndex_ == 0) {
        Timer_KeepPlotting_->stop();
        // The panel's texts are cheap and show every reception; only the charts are paced.
        Frame_Andon_->refresh(stores_);
        receptionRedraw_->request();
    }
}

// What was received is drawn as while connected, even when the redraw comes just after the
// connection ended.
void Form_PlotWithIPAddr_verCT::drawReceived() {
    composer_->refreshCharts(true);
}

// The monitoring ends: a redraw still waiting is drawn now, not after the end.
void Form_PlotWithIPAddr_verCT::hideDisplays() {
    // Nothing is drawn when no redraw is waiting.
    if (!receptionRedraw_->isWaiting()) return;
    receptionRedraw_->cancel();
    drawReceived();
}

// Another unit was adopted: its own day.
void Form_PlotWithIPAddr_verCT::restartCharts() {
    // Rebuilds both target charts and blanks the panel's values for the newly adopted unit.
    for (int input = 0; input < CounterStores::kInputs; ++input) {
        Initialize_MSChartWithTargetSetting(input);
    }
    Frame_Andon_->resetValues();
}

// The timer runs only for a nonzero interval index; both target charts are handed to their views
// even if hidden, then the displays are refreshed.
void Form_PlotWithIPAddr_verCT::startPlotting() {
    showUnitCaption();
    if (updateIntervalIndex_ != 0) Timer_KeepPlotting_->start();
    for (int input = 0; input < CounterStores::kInputs; ++input) composer_->plotTargetChart(input);
    refreshDisplays();
}

// --- displays

void Form_PlotWithIPAddr_verCT::refreshDisplays() {
    Frame_Andon_->refresh(stores_);
    composer_->refreshCharts(connected());
}

// The choice is applied first, then written to the unit section.
void Form_PlotWithIPAddr_verCT::mnuView_Change_Graph_Type_Click(int kind) {
    showDisplay(kind);
    writeDisplayKind(unitSection(), kind);
}

void Form_PlotWithIPAddr_verCT::showDisplay(int kind) {
    // kind is cast without a check; the loader and the menu keep it within 0 … 3.
    display_ = static_cast<CounterDisplay>(kind);
    menus_.checkDisplay(kind);
    displayArea_->setCurrentIndex(kind);
    composer_->setDisplay(display_);
    if (display_ == CounterDisplay::Andon) Frame_Andon_->refresh(stores_);
    menus_.enableAxisMenus(display_ == CounterDisplay::AllInputs);
    // Starts the delayed relayout so the Andon panel is laid out for the size it has once shown.
    Timer_ResizeAndon_->start();
}

int Form_PlotWithIPAddr_verCT::dataSize() const {
    return menus_.mnuView_NumOfData.count();
}

void Form_PlotWithIPAddr_verCT::applyDataSize(const DataSizeChoice& choice) {
    // The menu's accepted count, not the argument, goes to the session, and the results chart is
    // redrawn for it.
    if (choice.index == DataSizeChoice::kCustom) {
        menus_.mnuView_NumOfData.chooseCustom(choice.customSize);
    } else {
        menus_.mnuView_NumOfData.choose(choice.index);
    }
    unit_.setDataSize(dataSize());
    composer_->refreshResultsChart(connected());
}

DataSizeChoice Form_PlotWithIPAddr_verCT::dataSizeChoice() const {
    // Read back from the menu, so what is written matches what the menu holds.
    return {menus_.mnuView_NumOfData.index, menus_.mnuView_NumOfData.customCount};
}

void Form_PlotWithIPAddr_verCT::mnuView_NumOfData_Index_Click(int index) {
    applyDataSize({index, 0});
    writeDataSizeChoice(unitSection(), dataSizeChoice());
}

void Form_PlotWithIPAddr_verCT::mnuView_NumOfData_Custom_Click() {
    menus_.mnuView_NumOfData.tick(menus_.mnuView_NumOfData.index);  // the answer decides
    // Input 0's current data size is offered as the starting answer; when no size comes back,
    // nothing changes and the old item stays ticked.
    const std::optional<int> size = monitor::askDataCount(
        prompt_, QString::number(stores_.channel(0).getDataSize()), monitor::EmptyAnswer::Refuse);
    if (!size) return;
    applyDataSize({DataSizeChoice::kCustom, *size});
    writeDataSizeChoice(unitSection(), dataSizeChoice());
}

void Form_PlotWithIPAddr_verCT::applyYAxisRange(const std::optional<YAxisRange>& range) {
    if (range) {
        composer_->setYAxisRange(range->minimum, range->maximum);
    } else {
        composer_->setYAxisAuto();
    }
    menus_.checkYAxisAuto(!range);
}

void Form_PlotWithIPAddr_verCT::mnuView_YAxis_DataScale_Auto_Click() {
    applyYAxisRange(std::nullopt);
    writeYAxisRange(unitSection(), std::nullopt);
}

void Form_PlotWithIPAddr_verCT::applyUpdateInterval(int index) {
    updateIntervalIndex_ = index;
    receptionRedraw_->cancel();  // the timer draws from now on
    if (index == 0) {
        Timer_KeepPlotting_->stop();
    } else {
        // Example: index 4 runs the timer every 5 seconds.
        Timer_KeepPlotting_->start(
            std::chrono::seconds(CounterMenus::kUpdateSeconds[static_cast<std::size_t>(index)]));
    }
    menus_.checkUpdateInterval(index);
}

void Form_PlotWithIPAddr_verCT::mnuView_UpdateInterval_Index_Click(int index) {
    applyUpdateInterval(index);
    writeUpdateIntervalIndex(unitSection(), index);
}

// --- other menus

monitor::MonitorWindow* Form_PlotWithIPAddr_verCT::createAnother(platform::UserPrompt* prompt) {
    // The new window is made with no parent.
    return new Form_PlotWithIPAddr_verCT(prompt);
}

void Form_PlotWithIPAddr_verCT::openDialog(CounterDialog dialog) {
    // Each case returns the shared instance of that dialog type; the search window comes from the
    // registered opener, or none when no opener is set.
    monitor::showSharedDialog(*this, [&]() -> QWidget* {
        switch (dialog) {
            case CounterDialog::TargetValSetting:
                return monitor::sharedInstance<Form_Setting_TargetValue>(unit_, *this);
            case CounterDialog::SettingLogging:
                return monitor::sharedInstance<Form_SettingLogging_verCT>(unit_, *this);
            case CounterDialog::YAxisDataScale:
                return monitor::sharedInstance<Form_Setting_YAxis_DataScale>(unit_, *this);
            case CounterDialog::SearchUnits:
                break;
        }
        const monitor::SearchWindowOpener& search = monitor::searchWindowOpener();
        return search ? search(*this) : nullptr;
    });
}
void Form_PlotWithIPAddr_verCT::closeSharedDialogs() {
    // The window's shared dialogs are found by their object names.
    monitor::closeOwnDialogs(*this, {counterDialogName(CounterDialog::YAxisDataScale),
                                     counterDialogName(CounterDialog::SettingLogging),
                                     counterDialogName(CounterDialog::SearchUnits),
                                     counterDialogName(CounterDialog::TargetValSetting)});
}

// --- window state

// Maximised or restored: lay the Andon panel out once more when the new size has settled.
void Form_PlotWithIPAddr_verCT::changeEvent(QEvent* event) {
    // The base handler runs first; only window-state changes restart the relayout timer.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Timer_ResizeAndon_->start();
}

}  // namespace counter
