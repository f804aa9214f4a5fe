#include "analog/ui/Form_PlotWithIPAddr.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "analog/core/ForcedOutput.h"
#include "analog/core/SamplePipeline.h"
#include "analog/ui/AnalogChartComposer.h"
#include "analog/ui/BigViewPanel.h"
#include "analog/ui/ChartArea.h"
#include "analog/ui/ChartChoices.h"
#include "analog/ui/LatestValuePanel.h"
#include "link/AnalogStreamParser.h"
#include "monitor/LabelUpdater.h"
#include "monitor/MemoPanel.h"
#include "monitor/SharedDialogs.h"
#include "monitor/StatusLine.h"
#include "monitor/UnitFrame.h"
#include "monitor/UserQuestions.h"
#include "monitor/WindowClass.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/QtUserPrompt.h"
#include "shell/GraphSave.h"
#include "shell/Opener.h"

namespace analog {

namespace {

constexpr std::chrono::milliseconds kDefaultRedrawInterval{3000};

platform::UserPrompt& promptOf(platform::UserPrompt* injected,
                               std::unique_ptr<platform::UserPrompt>& own, QWidget* owner) {
    if (injected) return *injected;
    own = std::make_unique<platform::QtUserPrompt>(owner);
    return *own;
}

}  // namespace

Form_PlotWithIPAddr::Form_PlotWithIPAddr(platform::UserPrompt* prompt, QWidget* parent)
    : QMainWindow(parent),
      injectedPrompt_(prompt),
      prompt_(promptOf(prompt, ownPrompt_, this)),
      ownLauncher_(std::make_unique<platform::SystemBrowserLauncher>()),
      launcher_(ownLauncher_.get()),
      opener_(shell::opener()) {
    setObjectName(QStringLiteral("Form_PlotWithIPAddr"));
    setAttribute(Qt::WA_DeleteOnClose);
    output_.status = [this](const QString& text) { setLog(text); };

    buildControls();
    connection_ = new monitor::MonitorConnection(monitor::UnitKind::Analog, *this, prompt_, this);
    Timer_KeepPlotting_ = new QTimer(this);
    Timer_KeepPlotting_->setObjectName(QStringLiteral("Timer_KeepPlotting"));
    Timer_KeepPlotting_->setInterval(kDefaultRedrawInterval);
    connect(Timer_KeepPlotting_, &QTimer::timeout, this, &Form_PlotWithIPAddr::redrawChart);
    connectMenus();

    move(0, 0);
    resize(817, 600);  // 12250 x 9000 twips; the layout's minimum wins where larger

    const AddressFields fields = monitor::readLastAddress(monitor::kAnalogSections);
    setAddressFields(fields);
    loadSectionIPFromFields(fields);
    loadUnitSection();
    readINI_FILE4Alert(stores_.Ch0);
    readINI_FILE4Alert(stores_.Ch1);
    readINI_FILE4Average();
    readINI_FILE4BigView();
    applyInitialChoices();
    setDisconnectEnabled(false);

    // Opened by a counter window: connect at once.
    if (monitor::isWindowOfClass(opener_, "Form_PlotWithIPAddr_verCT")) {
        connection_->Command_AutoConnect_Click();
    }
}

Form_PlotWithIPAddr::~Form_PlotWithIPAddr() {
    connection_->closeSocket();
    closeFiles();
}

// --- building

void Form_PlotWithIPAddr::buildControls() {
    menus_.build(*menuBar());

    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* root = new QVBoxLayout(central);

    // Chart with the big view on its right.
    auto* top = new QHBoxLayout();
    chartArea_ = new ChartArea(central);
    composer_ = std::make_unique<analogui::AnalogChartComposer>(chartArea_->chartView());
    chart_ = std::make_unique<ChartChoices>(menus_, stores_, *composer_, prompt_);
    top->addWidget(chartArea_, 1);
    panelLabels_ = new monitor::LabelUpdater(this);
    auto* bigColumn = new QVBoxLayout();
    for (int k = 0; k < 2; ++k) {
        bigView_[k] = new BigViewPanel(k, *panelLabels_, central);
        bigColumn->addWidget(bigView_[k]);
    }
    top->addLayout(bigColumn);
    root->addLayout(top, 1);

    // Address, buttons and unit.
    auto* bottom = new QHBoxLayout();
    Frame1_ = new monitor::UnitFrame(central);
    bottom->addWidget(Frame1_);
    for (int k = 0; k < 2; ++k) {
        latest_[k] = new LatestValuePanel(k, *panelLabels_, central);
        latest_[k]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        bottom->addWidget(latest_[k]);
    }
    memos_ = new monitor::MemoPanel(central);
    bottom->addWidget(memos_, 1);
    root->addLayout(bottom);

    status_ = new monitor::StatusLine(central);
    root->addWidget(status_);

    connect(Frame1_, &monitor::UnitFrame::connectClicked, this,
            [this] { connection_->Command_AutoConnect_Click(); });
    connect(Frame1_, &monitor::UnitFrame::disconnectClicked, this,
            [this] { connection_->Command_AutoDisConnect_Click(); });
    connect(memos_, &monitor::MemoPanel::saveRequested, this,
            &Form_PlotWithIPAddr::Command_Save_Memo_Click);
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
            [this] { mnuView_Channel_Click(analogui::kViewCh0); });
    connect(m.mnuView_Channel_1Only, &QAction::triggered, this,
            [this] { mnuView_Channel_Click(analogui::kViewCh1); });
    connect(m.mnuView_Channel_All, &QAction::triggered, this,
            [this] { mnuView_Channel_Click(analogui::kViewAll); });
    for (int i = 0; i < static_cast<int>(m.dataCount.items.size()); ++i) {
        connect(m.dataCount.items[i], &QAction::triggered, this,
                [this, i] { mnuViewNumOfDataIs_Click(i); });
    }
    connect(m.dataCount.custom, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click);
    connect(m.mnuView_YAxis_DataScale_Auto, &QAction::triggered, this,
            [this] { chart_->setYAxisAuto(SectionIP_); });
    connect(m.mnuView_YAxis_DataScale_Custom, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuView_YAxis_DataScale_Custom_Click);
    for (int i = 0; i < static_cast<int>(m.mnuView_UpdateInterval_Index.size()); ++i) {
        connect(m.mnuView_UpdateInterval_Index[i], &QAction::triggered, this,
                [this, i] { mnuView_UpdateInterval_Index_Click(i); });
    }
    connect(m.mnuView_BigViewScaleData, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuView_BigViewScaleData_Click);

    const std::array<std::pair<QAction*, AnalogDialog>, 3> settingDialogs = {{
        {m.mnuSettingWatch, AnalogDialog::SettingWatch},
        {m.mnuSettingAverage, AnalogDialog::SettingAverage},
        {m.mnuSettingLogging, AnalogDialog::SettingLogging},
    }};
    for (const auto& [action, dialog] : settingDialogs) {
        action->setEnabled(static_cast<bool>(analogDialogFactory(dialog)));
        connect(action, &QAction::triggered, this, [this, d = dialog] { openSettingDialog(d); });
    }
    for (int ch = 0; ch < 2; ++ch) {
        for (int kind = 0; kind < 4; ++kind) {
            connect(m.mnuSettingCh_ChangeData[ch][kind], &QAction::triggered, this,
                    [this, ch, kind] { mnuSettingCh_ChangeData_Click(ch, kind); });
        }
    }
    m.mnuSearchKvx->setEnabled(static_cast<bool>(analogDialogFactory(AnalogDialog::SearchUnits)));
    connect(m.mnuSearchKvx, &QAction::triggered, this,
            [this] { openDialog(AnalogDialog::SearchUnits); });

    m.help.connectTo(
        *this, [this] { return SectionIP_; },
        [this]() -> platform::BrowserLauncher& { return *launcher_; }, prompt_);
}

void Form_PlotWithIPAddr::applyInitialChoices() {
    chart_->applyInitialChoices();
    menus_.dataCount.choose(3);
    setDataCount(menus_.dataCount.count());
    mnuView_UpdateInterval_Index_Click(2);
    menus_.mnuView_Channel->setEnabled(false);
}

// --- public operations

void Form_PlotWithIPAddr::Run_TimerAutoConnect() {
    connection_->Run_TimerAutoConnect();
}

void Form_PlotWithIPAddr::Run_TimerAutoDisConnect() {
    connection_->Run_TimerAutoDisConnect();
}

QCoro::Task<> Form_PlotWithIPAddr::SubCommand_AutoConnect_Click() {
    return connection_->SubCommand_AutoConnect_Click();
}

QCoro::Task<> Form_PlotWithIPAddr::SubCommand_AutoDisConnect_Click() {
    return connection_->SubCommand_AutoDisConnect_Click();
}

void Form_PlotWithIPAddr::setFlg_SequenceConnect(bool on) {
    connection_->setFlg_SequenceConnect(on);
}

bool Form_PlotWithIPAddr::getFlg_SequenceConnect() const {
    return connection_->getFlg_SequenceConnect();
}

void Form_PlotWithIPAddr::readINI_FILE4Alert(KorvexChannelClass& channel) {
    analog::readINI_FILE4Alert(channel, SectionIP_, prompt_);
}

void Form_PlotWithIPAddr::readINI_FILE4Average() {
    analog::readINI_FILE4Average(stores_, SectionIP_);
    chart_->offerAveragedKinds();
}

void Form_PlotWithIPAddr::readINI_FILE4BigView() {
    for (int k = 0; k < 2; ++k) bigView_[k]->setTitle(readBigViewTitle(SectionIP_, k));
}

void Form_PlotWithIPAddr::Update_YAxis_DataScale() {
    chart_->Update_YAxis_DataScale(SectionIP_);
}

platform::Status Form_PlotWithIPAddr::ForcedOutputCSVFileUnderConstruction(const QString& csvType) {
    return analog::ForcedOutputCSVFileUnderConstruction(stores_, csvType, Flg_isLogging_, output_);
}

int Form_PlotWithIPAddr::ConnectState() const {
    return static_cast<int>(connection_->ConnectState());
}

void Form_PlotWithIPAddr::setFlg_isLogging(bool on) {
    Flg_isLogging_ = on;
    status_->setLoggingShown(on);
}

AddressFields Form_PlotWithIPAddr::addressFields() const {
    return Frame1_->addressFields();
}

void Form_PlotWithIPAddr::setAddressFields(const AddressFields& fields) {
    Frame1_->setAddressFields(fields);
}

platform::ChartView& Form_PlotWithIPAddr::chartView() {
    return chartArea_->chartView();
}

void Form_PlotWithIPAddr::setKeepAliveInterval(std::chrono::milliseconds interval) {
    connection_->setKeepAliveInterval(interval);
}

void Form_PlotWithIPAddr::setPageTimeoutMs(int ms) {
    connection_->setPageTimeoutMs(ms);
}

void Form_PlotWithIPAddr::setBrowserLauncher(platform::BrowserLauncher& launcher) {
    launcher_ = &launcher;
}

void Form_PlotWithIPAddr::setOutputClock(std::function<QDateTime()> clock) {
    output_.clock = std::move(clock);
}

// --- the unit section

void Form_PlotWithIPAddr::loadSectionIPFromFields(const AddressFields& fields) {
    SectionIP_ = monitor::joinAddress(fields);
    Frame1_->showSectionIP(SectionIP_);
}

void Form_PlotWithIPAddr::loadUnitSection() {
    UnitName_ = monitor::readUnitName(SectionIP_);
    showUnitCaption();
    memos_->loadFrom(SectionIP_);
    chart_->loadYAxisMode(SectionIP_);
}

void Form_PlotWithIPAddr::showUnitCaption() {
    Frame1_->showUnit(UnitName_, SectionIP_);
    setWindowTitle(monitor::windowCaption(UnitName_, SectionIP_));
}

void Form_PlotWithIPAddr::saveBigViewTitles() {
    for (int k = 0; k < 2; ++k) writeBigViewTitle(SectionIP_, k, bigView_[k]->title());
}

// --- connection host

void Form_PlotWithIPAddr::setLog(const QString& text) {
    status_->setLog(text);
}

void Form_PlotWithIPAddr::bringWindowToFront() {
    raise();
    activateWindow();
}

void Form_PlotWithIPAddr::showUnitName(const QString& unitName, const QString& address) {
    // Shown with the address of this connect; the section follows in adoptConnectedUnit.
    Frame1_->showUnit(unitName, address);
}

QString Form_PlotWithIPAddr::takeConnectAddress() {
    connectFields_ = addressFields();
    return monitor::joinAddress(connectFields_);
}

void Form_PlotWithIPAddr::setAddressEditable(bool on) {
    Frame1_->setAddressEditable(on);
}

void Form_PlotWithIPAddr::setConnectEnabled(bool on) {
    Frame1_->setConnectEnabled(on);
}

void Form_PlotWithIPAddr::setDisconnectEnabled(bool on) {
    Frame1_->setDisconnectEnabled(on);
}

void Form_PlotWithIPAddr::receiveChunk(QByteArrayView chunk) {
    receivedSamples_ += static_cast<quint64>(
        unitlink::parseAnalogStream(chunk, [this](const unitlink::AnalogRecord& record) {
            processChannelSample(stores_, record, Flg_isLogging_, output_);
        }));
    refreshLatestPanels();
}

void Form_PlotWithIPAddr::closeFiles() {
    (void)ForcedOutputCSVFileUnderConstruction(QStringLiteral("Alert"));
    (void)ForcedOutputCSVFileUnderConstruction(QStringLiteral("Datalog"));
}

QString Form_PlotWithIPAddr::adoptConnectedUnit(const QString& unitName) {
    // Another window may have written the boxes meanwhile; they show the unit connected to.
    const AddressFields fields = connectFields_;
    setAddressFields(fields);
    monitor::writeLastAddress(monitor::kAnalogSections, fields);
    loadSectionIPFromFields(fields);
    monitor::writeUnitName(SectionIP_, unitName);
    loadUnitSection();
    readINI_FILE4Alert(stores_.Ch0);
    readINI_FILE4Alert(stores_.Ch1);
    readINI_FILE4Average();
    readINI_FILE4BigView();
    return SectionIP_;
}

bool Form_PlotWithIPAddr::prepareChart() {
    return composer_->prepareChart(stores_);
}

void Form_PlotWithIPAddr::startPlotting() {
    chart_->startView();
    chart_->reapplyYAxisMode(SectionIP_);
    Timer_KeepPlotting_->start();
    redrawChart();
}

void Form_PlotWithIPAddr::disconnectSaving() {
    saveBigViewTitles();
    setFlg_isLogging(false);
}

void Form_PlotWithIPAddr::disconnectReset() {
    Timer_KeepPlotting_->stop();
    menus_.mnuView_Channel->setEnabled(false);
    resetStores();
}

void Form_PlotWithIPAddr::closeAfterDisconnect() {
    closingNow_ = true;
    close();
}

void Form_PlotWithIPAddr::setDataCount(int count) {
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->updateDataSize(count);
    }
}

void Form_PlotWithIPAddr::resetStores() {
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->Class_Initialize();
    }
    // The history keeps the length the menu shows.
    setDataCount(menus_.dataCount.count());
}

// --- panels and chart

void Form_PlotWithIPAddr::refreshLatestPanels() {
    for (int k = 0; k < 2; ++k) {
        const KorvexChannelClass& s = stores_.channel(k);
        latest_[k]->refresh(s);
        bigView_[k]->showValue(latest_[k]->valueText(2));
        bigView_[k]->showUnit(s.getUnit());
    }
}

void Form_PlotWithIPAddr::redrawChart() {
    composer_->redrawChart(stores_, chart_->viewer());
    chartArea_->showChart();
    menus_.mnuFile_SaveGraph->setEnabled(true);
}

// --- menus

void Form_PlotWithIPAddr::mnuView_Channel_Click(const QString& view) {
    chart_->chooseView(view, SectionIP_, [this] { redrawChart(); });
}

void Form_PlotWithIPAddr::mnuSettingCh_ChangeData_Click(int channel, int kind) {
    chart_->chooseDataKind(channel, kind);
    if (connection_->ConnectState() == unitlink::ConnectState::Connected) redrawChart();
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIs_Click(int index) {
    setDataCount(monitor::kDataCounts[index]);
    menus_.dataCount.choose(index);
    if (connection_->ConnectState() == unitlink::ConnectState::Connected) redrawChart();
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click() {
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
    Timer_KeepPlotting_->setInterval(std::chrono::seconds(AnalogMenus::kUpdateSeconds[index]));
    for (int i = 0; i < static_cast<int>(menus_.mnuView_UpdateInterval_Index.size()); ++i) {
        menus_.mnuView_UpdateInterval_Index[i]->setChecked(i == index);
    }
}

void Form_PlotWithIPAddr::mnuView_YAxis_DataScale_Custom_Click() {
    // The tick follows what the range dialog stores, not the click.
    menus_.mnuView_YAxis_DataScale_Custom->setChecked(
        !menus_.mnuView_YAxis_DataScale_Auto->isChecked());
    openDialog(AnalogDialog::YAxisDataScale);
}

void Form_PlotWithIPAddr::mnuView_BigViewScaleData_Click() {
    const bool show = !bigView_[0]->isVisible();
    for (BigViewPanel* b : bigView_) b->setVisible(show);
    menus_.mnuView_BigViewScaleData->setChecked(show);
}

void Form_PlotWithIPAddr::mnuFile_ChangeSectionIP_Click() {
    saveBigViewTitles();
    if (connection_->ConnectState() != unitlink::ConnectState::Idle) {
        prompt_.message(QStringLiteral("画面を切り替えるには、接続を切断してください。"),
                        QStringLiteral("画面の切り替え"), platform::PromptIcon::Critical);
        return;
    }
    const std::optional<AddressFields> fields = monitor::askSectionAddress(prompt_);
    if (!fields) return;
    loadSectionIPFromFields(*fields);
    setAddressFields(*fields);
    for (int k = 0; k < 2; ++k) {
        latest_[k]->resetValues();
        bigView_[k]->showValue(latest_[k]->valueText(2));
    }
    setLog(QStringLiteral("IPアドレス") + SectionIP_ +
           QStringLiteral("の設定ファイルを読み込み、画面を切り替えました"));
    loadUnitSection();
    readINI_FILE4BigView();
    chartArea_->hideChart();
}

void Form_PlotWithIPAddr::mnuFile_WakeUpAnother_Click() {
    shell::setOpener(this);
    // A prompt given from outside outlives this window; an own one does not.
    auto* another = new Form_PlotWithIPAddr(injectedPrompt_);
    another->show();
}

// Drops the session without touching the unit; the files still being collected are written
// before anything empties the stores.
void Form_PlotWithIPAddr::stopMonitoring() {
    connection_->closeSocket();
    setConnectEnabled(true);
    setDisconnectEnabled(false);
    Timer_KeepPlotting_->stop();
    chartArea_->hideChart();
    closeFiles();
}

void Form_PlotWithIPAddr::mnuFile_Exit_Click() {
    stopMonitoring();
    resetStores();
    close();
}

void Form_PlotWithIPAddr::mnuFile_SaveGraph_Click() {
    const platform::Status saved = shell::saveGraphImage(
        chartArea_->chartView().plotWidget(),
        shell::proposedAnalogGraphFileName(QDateTime::currentDateTime()), prompt_);
    if (!saved.ok() && !saved.error().isEmpty()) setLog(saved.error());
}

void Form_PlotWithIPAddr::openDialog(AnalogDialog dialog) {
    const AnalogDialogFactory& factory = analogDialogFactory(dialog);
    if (!factory) return;
    monitor::showSharedDialog(*this, [&] { return factory(*this); });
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

void Form_PlotWithIPAddr::Command_Save_Memo_Click() {
    memos_->saveTo(SectionIP_);
    setLog(QStringLiteral("メモを保存しました"));
}

// Only the dialogs this window opened: another window's dialog stays with its own window.
void Form_PlotWithIPAddr::closeSharedDialogs() {
    monitor::closeOwnDialogs(*this, {analogDialogName(AnalogDialog::SettingWatch),
                                     analogDialogName(AnalogDialog::SettingAverage),
                                     analogDialogName(AnalogDialog::SettingLogging),
                                     analogDialogName(AnalogDialog::SearchUnits),
                                     analogDialogName(AnalogDialog::YAxisDataScale)});
}

// --- closing

void Form_PlotWithIPAddr::closeEvent(QCloseEvent* event) {
    if (!closingNow_ && !connection_->requestClose()) {
        event->ignore();
        return;
    }
    stopMonitoring();
    saveBigViewTitles();
    resetStores();
    closeSharedDialogs();
    event->accept();
}

}  // namespace analog
