/*
 * Main analog monitor window: it builds its menus, chart area, big-view panels and latest-value
 * panels, and wires menu clicks and session signals to them. The AnalogMonitor session holds the
 * stores and the unit link. ChartChoices and AnalogChartComposer turn menu choices into chart
 * drawing, while the window keeps the redraw timer, the data count and the shared dialogs.
 * startPlotting and disconnectReset bracket a connection by starting and stopping that timer.
 */
#include "analog/ui/Form_PlotWithIPAddr.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "analog/core/AnalogUnitSettings.h"
#include "analog/ui/AnalogChartComposer.h"
#include "analog/ui/BigViewPanel.h"
#include "analog/ui/ChartArea.h"
#include "analog/ui/ChartChoices.h"
#include "analog/ui/LatestValuePanel.h"
#include "analog/ui/dialogs/Form_SettingAverage.h"
#include "analog/ui/dialogs/Form_SettingLogging.h"
#include "analog/ui/dialogs/Form_SettingWatch.h"
#include "analog/ui/dialogs/Form_Setting_YAxis_DataScale_Analog.h"
#include "monitor/LabelUpdater.h"
#include "monitor/MonitorMenus.h"
#include "monitor/SharedDialogs.h"
#include "monitor/UserQuestions.h"
#include "platform/UserPrompt.h"
#include "platform/widgets/ChartView.h"
#include "shell/GraphSave.h"

namespace analog {

namespace {

// The timer's interval before any update-interval item is chosen; applyInitialChoices then picks
// item 2, which is also 3 seconds.
constexpr std::chrono::milliseconds kDefaultRedrawInterval{3000};

}  // namespace

Form_PlotWithIPAddr::Form_PlotWithIPAddr(platform::UserPrompt* prompt, QWidget* parent)
    : MonitorWindow(
          [](platform::UserPrompt& p, QObject* owner) { return new AnalogMonitor(p, owner); },
          QStringLiteral("Form_PlotWithIPAddr"), prompt, parent),
      unit_(static_cast<AnalogMonitor&>(session_)),
      stores_(unit_.stores()) {
    // Controls come first, because connectMenus and every later step use the actions and panels
    // built here.
    buildControls();
    Timer_KeepPlotting_->setInterval(kDefaultRedrawInterval);
    connectMenus();

    move(0, 0);
    resize(817, 600);  // 12250 x 9000 twips; the layout's minimum wins where larger

    // Connected before the settings are read below, so signals raised while reading, such as
    // averagingReloaded, already reach the chart.
    connect(&unit_, &AnalogMonitor::samplesArrived, this, [this] { refreshLatestPanels(); });
    connect(&unit_, &AnalogMonitor::averagingReloaded, this,
            [this] { chart_->offerAveragedKinds(); });
    connect(&unit_, &AnalogMonitor::yAxisScaleChanged, this,
            [this] { chart_->Update_YAxis_DataScale(sectionIP()); });

    // The unit section, alert, averaging and big-view settings are all read before the initial
    // menu choices are applied.
    loadLastAddress();
    loadUnitSection();
    readINI_FILE4Alert(stores_.Ch0);
    readINI_FILE4Alert(stores_.Ch1);
    readINI_FILE4Average();
    readINI_FILE4BigView();
    applyInitialChoices();
    setDisconnectEnabled(false);

    // Opened by a counter window: connect at once.
    if (openedByOtherKind()) startConnect();
}

Form_PlotWithIPAddr::~Form_PlotWithIPAddr() {
    // Closes the session in the destructor body, before the window's members are destroyed.
    closeSession();
}

// --- building

void Form_PlotWithIPAddr::buildControls() {
    // The menu bar is filled first so connectMenus finds every action.
    menus_.build(*menuBar());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);

    // Chart with the big view on its right.
    auto* top = new QHBoxLayout();
    chartArea_ = new ChartArea(central);
    // composer_ must exist before chart_, which keeps a reference to it.
    composer_ = std::make_unique<analogui::AnalogChartComposer>(chartArea_->chartView());
    chart_ = std::make_unique<ChartChoices>(menus_, stores_, *composer_, prompt_);
    top->addWidget(chartArea_, 1);
    // One LabelUpdater, a child of the window, serves both big views and both latest-value panels.
    panelLabels_ = new monitor::LabelUpdater(this);
    auto* bigColumn = new QVBoxLayout();
    for (int k = 0; k < 2; ++k) {
        bigView_[k] = new BigViewPanel(k, *panelLabels_, central);
        bigColumn->addWidget(bigView_[k]);
    }
    top->addLayout(bigColumn);
    root->addLayout(top, 1);

    // Address, buttons and unit, the latest values beside them.
    buildUnitRow(*root, *central, [this, central](QHBoxLayout& row) {
        // Adds the two latest-value panels to the unit row the base class builds; Maximum keeps
        // them from growing wider than their size hint.
        for (int k = 0; k < 2; ++k) {
            latest_[k] = new LatestValuePanel(k, *panelLabels_, central);
            latest_[k]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
            row.addWidget(latest_[k]);
        }
    });
}

void Form_PlotWithIPAddr::connectMenus() {
    AnalogMenus& m = menus_;
    connect(m.mnuFile_SaveGraph, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuFile_SaveGraph_Click);
    connect(m.mnuFile_ChangeSectionIP, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuFile_ChangeSectionIP_Click);
    connect(m.mnuFile_WakeUpAnother, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuFile_WakeUpAnother_Click);
    connect(m.mnuFile_Exit, &QAction::triggered, this, &Form_PlotWithIPAddr::mnuFile_Exit_Click);

    connect(m.mnuView_Channel_0Only, &QAction::triggered, this,
            [this] { mnuView_Channel_Click(kViewCh0); });
    connect(m.mnuView_Channel_1Only, &QAction::triggered, this,
            [this] { mnuView_Channel_Click(kViewCh1); });
    connect(m.mnuView_Channel_All, &QAction::triggered, this,
            [this] { mnuView_Channel_Click(kViewAll); });
    // One connection per fixed data-count item, passing that item's index.
    for (int i = 0; i < static_cast<int>(m.dataCount.items.size()); ++i) {
        connect(m.dataCount.items[i], &QAction::triggered, this,
                [this, i] { mnuViewNumOfDataIs_Click(i); });
    }
    connect(m.dataCount.custom, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click);
    connect(m.mnuView_YAxis_DataScale_Auto, &QAction::triggered, this,
            [this] { chart_->setYAxisAuto(sectionIP()); });
    connect(m.mnuView_YAxis_DataScale_Custom, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuView_YAxis_DataScale_Custom_Click);
    for (int i = 0; i < static_cast<int>(m.mnuView_UpdateInterval_Index.size()); ++i) {
        connect(m.mnuView_UpdateInterval_Index[i], &QAction::triggered, this,
                [this, i] { mnuView_UpdateInterval_Index_Click(i); });
    }
    connect(m.mnuView_BigViewScaleData, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuView_BigViewScaleData_Click);

    // Watch, averaging and logging open through openSettingDialog, which can refuse while another
    // of them is open.
    const std::array<std::pair<QAction*, AnalogDialog>, 3> settingDialogs = {{
        {m.mnuSettingWatch, AnalogDialog::SettingWatch},
        {m.mnuSettingAverage, AnalogDialog::SettingAverage},
        {m.mnuSettingLogging, AnalogDialog::SettingLogging},
    }};
    for (const auto& [action, dialog] : settingDialogs) {
        connect(action, &QAction::triggered, this, [this, d = dialog] { openSettingDialog(d); });
    }
    for (int ch = 0; ch < 2; ++ch) {
        for (int kind = 0; kind < 4; ++kind) {
            connect(m.mnuSettingCh_ChangeData[ch][kind], &QAction::triggered, this,
                    [this, ch, kind] { mnuSettingCh_ChangeData_Click(ch, kind); });
        }
    }
    // Search is offered only when searchWindowOpener returns a usable function.
    m.mnuSearchKvx->setEnabled(static_cast<bool>(monitor::searchWindowOpener()));
    connect(m.mnuSearchKvx, &QAction::triggered, this,
            [this] { openDialog(AnalogDialog::SearchUnits); });

    connectHelpMenu(m.help);
}

void Form_PlotWithIPAddr::applyInitialChoices() {
    chart_->applyInitialChoices();
    // The count at index 3 is ticked and handed to the session as the starting data count.
    menus_.dataCount.choose(3);
    setDataCount(menus_.dataCount.count());
    // Index 2 of kUpdateSeconds, 3 seconds, is set through the click handler so that its item also
    // gets the tick.
    mnuView_UpdateInterval_Index_Click(2);
    // The view menu stays off until startView enables it at connect.
    menus_.mnuView_Channel->setEnabled(false);
}

// --- public operations

void Form_PlotWithIPAddr::readINI_FILE4Alert(KorvexChannelClass& channel) {
    unit_.readINI_FILE4Alert(channel);
}

void Form_PlotWithIPAddr::readINI_FILE4Average() {
    unit_.readINI_FILE4Average();  // the chart's kinds follow on averagingReloaded
}

void Form_PlotWithIPAddr::readINI_FILE4BigView() {
    // Titles are read from the current section, one per channel index.
    for (int k = 0; k < 2; ++k) bigView_[k]->setTitle(readBigViewTitle(sectionIP(), k));
}

void Form_PlotWithIPAddr::Update_YAxis_DataScale() {
    unit_.Update_YAxis_DataScale();
}

platform::Status Form_PlotWithIPAddr::ForcedOutputCSVFileUnderConstruction(const QString& csvType) {
    return unit_.ForcedOutputCSVFileUnderConstruction(csvType);
}

platform::ChartView& Form_PlotWithIPAddr::chartView() {
    return chartArea_->chartView();
}

// --- the unit section

void Form_PlotWithIPAddr::loadUnitSection() {
    loadUnitNameAndMemos();
    // The Y range mode comes from the section just loaded, so it is read again after every section
    // change.
    chart_->loadYAxisMode(sectionIP());
}

void Form_PlotWithIPAddr::saveBigViewTitles() {
    for (int k = 0; k < 2; ++k) writeBigViewTitle(sectionIP(), k, bigView_[k]->title());
}

// --- the session's view

// The session has loaded the unit's alert and averaging settings; the rest is the window's.
void Form_PlotWithIPAddr::unitAdopted() {
    showMemosAndCaption();
    // The adopted unit's section may hold another Y range mode and other titles, so both are read
    // again.
    chart_->loadYAxisMode(sectionIP());
    readINI_FILE4BigView();
}

bool Form_PlotWithIPAddr::prepareChart() {
    return composer_->prepareChart(stores_);
}

void Form_PlotWithIPAddr::startPlotting() {
    // startView sets view "入力0" and enables the view menu. The Y mode is then applied for that
    // view, the timer starts, and the chart is drawn at once instead of after the first interval.
    chart_->startView();
    chart_->reapplyYAxisMode(sectionIP());
    Timer_KeepPlotting_->start();
    redrawChart();
}

void Form_PlotWithIPAddr::disconnectReset() {
    // Stopping the timer ends redraws, and the view menu goes off as at load.
    Timer_KeepPlotting_->stop();
    menus_.mnuView_Channel->setEnabled(false);
}

void Form_PlotWithIPAddr::setDataCount(int count) {
    unit_.setDataCount(count);
}

// --- panels and chart

void Form_PlotWithIPAddr::refreshLatestPanels() {
    for (int k = 0; k < 2; ++k) {
        const KorvexChannelClass& s = stores_.channel(k);
        latest_[k]->refresh(s);
        // The big view takes the latest panel's valueText(2) instead of formatting the store
        // again; both panels take the unit from the store.
        bigView_[k]->showValue(latest_[k]->valueText(2));
        bigView_[k]->showUnit(s.getUnit());
    }
}

void Form_PlotWithIPAddr::redrawChart() {
    composer_->redrawChart(stores_, chart_->viewer());
    // After a redraw the hint page gives way to the chart, and saving the graph becomes possible.
    chartArea_->showChart();
    menus_.mnuFile_SaveGraph->setEnabled(true);
}

// --- menus

void Form_PlotWithIPAddr::mnuView_Channel_Click(const QString& view) {
    chart_->chooseView(view, sectionIP(), [this] { redrawChart(); });
}

void Form_PlotWithIPAddr::mnuSettingCh_ChangeData_Click(int channel, int kind) {
    chart_->chooseDataKind(channel, kind);
    // The kind is stored either way; only a connected window redraws at once.
    if (unit_.connection().ConnectState() == unitlink::ConnectState::Connected) redrawChart();
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIs_Click(int index) {
    // The session gets the new count before the tick moves; a redraw follows only when connected.
    setDataCount(monitor::kDataCounts[index]);
    menus_.dataCount.choose(index);
    if (unit_.connection().ConnectState() == unitlink::ConnectState::Connected) redrawChart();
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click() {
    // The click has already toggled the custom item, so the current index is ticked again first.
    // If no count comes back, the menu stays as it was. "1000" is offered as the default answer.
    menus_.dataCount.tick(
        menus_.dataCount.index);  // the click toggled the item; the answer decides
    const std::optional<int> count =
        monitor::askDataCount(prompt_, QStringLiteral("1000"), monitor::EmptyAnswer::Ignore);
    if (!count) return;
    setDataCount(*count);
    menus_.dataCount.chooseCustom(*count);
    redrawChart();
}

void Form_PlotWithIPAddr::mnuView_UpdateInterval_Index_Click(int index) {
    // Example: index 4 gives kUpdateSeconds[4] = 10, so the timer fires every 10 s; checkOnly then
    // leaves only that item ticked.
    Timer_KeepPlotting_->setInterval(std::chrono::seconds(AnalogMenus::kUpdateSeconds[index]));
    monitor::checkOnly(menus_.mnuView_UpdateInterval_Index, index);
}

void Form_PlotWithIPAddr::mnuView_YAxis_DataScale_Custom_Click() {
    openDialog(AnalogDialog::YAxisDataScale);
}

void Form_PlotWithIPAddr::mnuView_BigViewScaleData_Click() {
    // Visibility follows channel 0's panel. Both panels start hidden, so the first click shows
    // both and ticks the item.
    const bool show = !bigView_[0]->isVisible();
    for (BigViewPanel* b : bigView_) b->setVisible(show);
    menus_.mnuView_BigViewScaleData->setChecked(show);
}

void Form_PlotWithIPAddr::mnuFile_ChangeSectionIP_Click() {
    // Titles are saved under the current section before the connection check, so they are kept
    // even when the switch is refused.
    saveBigViewTitles();
    // Only an idle connection allows the switch; any other state is refused with a message.
    if (unit_.connection().ConnectState() != unitlink::ConnectState::Idle) {
        prompt_.message(QStringLiteral("画面を切り替えるには、接続を切断してください。"),
                        QStringLiteral("画面の切り替え"), platform::PromptIcon::Critical);
        return;
    }
    const std::optional<AddressFields> fields = monitor::askSectionAddress(prompt_);
    if (!fields) return;
    showSectionIP(*fields);
    setAddressFields(*fields);
    // The previous values are cleared, and the big views show the cleared text, so no value of the
    // previous unit stays on screen.
    for (int k = 0; k < 2; ++k) {
        latest_[k]->resetValues();
        bigView_[k]->showValue(latest_[k]->valueText(2));
    }
    setLog(QStringLiteral("IPアドレス") + sectionIP() +
           QStringLiteral("の設定ファイルを読み込み、画面を切り替えました"));
    // The new section's settings and titles are loaded, and the chart goes back to the hint page.
    loadUnitSection();
    readINI_FILE4BigView();
    chartArea_->hideChart();
}

monitor::MonitorWindow* Form_PlotWithIPAddr::createAnother(platform::UserPrompt* prompt) {
    // Made without a parent, as a separate top-level window.
    return new Form_PlotWithIPAddr(prompt);
}

void Form_PlotWithIPAddr::hideDisplays() {
    chartArea_->hideChart();
}

void Form_PlotWithIPAddr::mnuFile_SaveGraph_Click() {
    const platform::Status saved = shell::saveGraphImage(
        chartArea_->chartView().plotWidget(),
        shell::proposedAnalogGraphFileName(QDateTime::currentDateTime()), prompt_);
    // Only a failure that carries error text is logged.
    if (!saved.ok() && !saved.error().isEmpty()) setLog(saved.error());
}

void Form_PlotWithIPAddr::openDialog(AnalogDialog dialog) {
    // The settings dialogs come from monitor::sharedInstance with the session and this window.
    monitor::showSharedDialog(*this, [&]() -> QWidget* {
        switch (dialog) {
            case AnalogDialog::SettingWatch:
                return monitor::sharedInstance<Form_SettingWatch>(unit_, *this);
            case AnalogDialog::SettingAverage:
                return monitor::sharedInstance<Form_SettingAverage>(unit_, *this);
            case AnalogDialog::SettingLogging:
                return monitor::sharedInstance<Form_SettingLogging>(unit_, *this);
            case AnalogDialog::YAxisDataScale:
                return monitor::sharedInstance<Form_Setting_YAxis_DataScale_Analog>(unit_, *this);
            case AnalogDialog::SearchUnits:
                break;
        }
        // SearchUnits falls through to here and uses the search opener; without one, nothing is
        // shown.
        const monitor::SearchWindowOpener& search = monitor::searchWindowOpener();
        return search ? search(*this) : nullptr;
    });
}

void Form_PlotWithIPAddr::openSettingDialog(AnalogDialog dialog) {
    // One settings dialog at a time, looked for in this order.
    const monitor::OtherDialog watch{analogDialogName(AnalogDialog::SettingWatch),
                                     QStringLiteral("「アラート設定」")};
    const monitor::OtherDialog average{analogDialogName(AnalogDialog::SettingAverage),
                                       QStringLiteral("「平均化処理設定」")};
    const monitor::OtherDialog logging{analogDialogName(AnalogDialog::SettingLogging),
                                       QStringLiteral("「データロギング設定」")};
    bool refused = false;
    // Each dialog checks the other two, and the default branch covers logging. It opens only when
    // anotherDialogOpen returns false.
    switch (dialog) {
        case AnalogDialog::SettingWatch:
            refused = monitor::anotherDialogOpen({average, logging}, prompt_);
            break;
        case AnalogDialog::SettingAverage:
            refused = monitor::anotherDialogOpen({watch, logging}, prompt_);
            break;
        default:
            refused = monitor::anotherDialogOpen({watch, average}, prompt_);
            break;
    }
    if (!refused) openDialog(dialog);
}

void Form_PlotWithIPAddr::closeSharedDialogs() {
    // All five dialog names are passed, the search window included.
    monitor::closeOwnDialogs(*this, {analogDialogName(AnalogDialog::SettingWatch),
                                     analogDialogName(AnalogDialog::SettingAverage),
                                     analogDialogName(AnalogDialog::SettingLogging),
                                     analogDialogName(AnalogDialog::SearchUnits),
                                     analogDialogName(AnalogDialog::YAxisDataScale)});
}

}  // namespace analog
