#include "analog/ui/Form_PlotWithIPAddr.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "analog/core/ForcedOutput.h"
#include "analog/core/SamplePipeline.h"
#include "analog/ui/AnalogChartComposer.h"
#include "analog/ui/BigViewPanel.h"
#include "analog/ui/LatestValuePanel.h"
#include "analog/ui/MemoPanel.h"
#include "analog/ui/PlainLabel.h"
#include "analog/ui/UnitFrame.h"
#include "analog/ui/UserAnswers.h"
#include "link/AnalogStreamParser.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/ChartView.h"
#include "platform/widgets/QtUserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/IniFileMdl.h"
#include "shell/AboutBox.h"
#include "shell/GraphSave.h"
#include "shell/Opener.h"
#include "shell/ProgramInfo.h"

namespace analog {

namespace {

using platform::PromptIcon;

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
    connection_ = new AnalogConnection(*this, prompt_, this);
    Timer_KeepPlotting_ = new QTimer(this);
    Timer_KeepPlotting_->setObjectName(QStringLiteral("Timer_KeepPlotting"));
    Timer_KeepPlotting_->setInterval(kDefaultRedrawInterval);
    connect(Timer_KeepPlotting_, &QTimer::timeout, this, &Form_PlotWithIPAddr::redrawChart);
    connectMenus();

    move(0, 0);
    resize(817, 600);  // 12250 x 9000 twips; the layout's minimum wins where larger

    const AddressFields fields = readLastAddress();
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
    if (opener_ &&
        QByteArray(opener_->metaObject()->className()).endsWith("Form_PlotWithIPAddr_verCT")) {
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
    chartArea_ = new QStackedWidget(central);
    Picture1_ = new QWidget(chartArea_);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAccessibleName(Picture1_->objectName());
    Picture1_->setAutoFillBackground(true);
    // Until the first chart, say what will appear here.
    auto* hint = new QLabel(QStringLiteral("接続するとグラフが表示されます"), Picture1_);
    setPlainLabel(hint, QStringLiteral("Label_ChartHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setEnabled(false);
    (new QVBoxLayout(Picture1_))->addWidget(hint);
    MSChart1_ = new platform::ChartView(chartArea_);
    MSChart1_->setObjectName(QStringLiteral("MSChart1"));
    MSChart1_->setAccessibleName(MSChart1_->objectName());
    chartArea_->addWidget(Picture1_);
    chartArea_->addWidget(MSChart1_);
    chartArea_->setCurrentWidget(Picture1_);
    composer_ = std::make_unique<analogui::AnalogChartComposer>(*MSChart1_);
    top->addWidget(chartArea_, 1);
    auto* bigColumn = new QVBoxLayout();
    for (int k = 0; k < 2; ++k) {
        bigView_[k] = new BigViewPanel(k, central);
        bigColumn->addWidget(bigView_[k]);
    }
    top->addLayout(bigColumn);
    root->addLayout(top, 1);

    // Address, buttons and unit.
    auto* bottom = new QHBoxLayout();
    Frame1_ = new UnitFrame(central);
    bottom->addWidget(Frame1_);
    for (int k = 0; k < 2; ++k) {
        latest_[k] = new LatestValuePanel(k, central);
        latest_[k]->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        bottom->addWidget(latest_[k]);
    }
    memos_ = new MemoPanel(central);
    bottom->addWidget(memos_, 1);
    root->addLayout(bottom);

    auto* status = new QHBoxLayout();
    Label_Log_ = new QLabel(central);
    setPlainLabel(Label_Log_, QStringLiteral("Label_Log"));
    Label_Log_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status->addWidget(Label_Log_, 1);
    Label_LoggingNow_ = new QLabel(QStringLiteral("データロギング中"), central);
    setPlainLabel(Label_LoggingNow_, QStringLiteral("Label_LoggingNow"));
    Label_LoggingNow_->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0); font-weight: bold;"));
    Label_LoggingNow_->hide();
    status->addWidget(Label_LoggingNow_);
    root->addLayout(status);

    connect(Frame1_, &UnitFrame::connectClicked, this,
            [this] { connection_->Command_AutoConnect_Click(); });
    connect(Frame1_, &UnitFrame::disconnectClicked, this,
            [this] { connection_->Command_AutoDisConnect_Click(); });
    connect(memos_, &MemoPanel::saveRequested, this, &Form_PlotWithIPAddr::Command_Save_Memo_Click);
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
    for (int i = 0; i < static_cast<int>(m.mnuViewNumOfDataIs.size()); ++i) {
        connect(m.mnuViewNumOfDataIs[i], &QAction::triggered, this,
                [this, i] { mnuViewNumOfDataIs_Click(i); });
    }
    connect(m.mnuViewNumOfDataIsUserCustom, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click);
    connect(m.mnuView_YAxis_DataScale_Auto, &QAction::triggered, this,
            &Form_PlotWithIPAddr::setYAxisAuto);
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

    connect(m.mnuHelp_VersionInfo, &QAction::triggered, this,
            &Form_PlotWithIPAddr::mnuHelp_VersionInfo_Click);
    for (int b = 0; b < 3; ++b) {
        connect(m.mnuHelp_GoToKvx[b], &QAction::triggered, this, [this, b] {
            settings::openBrowser(QUrl(QStringLiteral("http://") + SectionIP_), kBrowserNames[b],
                                  *launcher_, prompt_);
        });
        connect(m.mnuHelp_HomePage[b], &QAction::triggered, this, [this, b] {
            settings::openBrowser(QUrl(shell::kMakerHomePage.toString()), kBrowserNames[b],
                                  *launcher_, prompt_);
        });
    }
}

void Form_PlotWithIPAddr::applyInitialChoices() {
    const MenuCheckSetter setter = menuCheckSetter();
    stores_.Ch0.changeDataTypeInto(0, setter, prompt_);
    stores_.Ch1.changeDataTypeInto(0, setter, prompt_);
    viewer_.setPlotChannel(setter, analogui::kViewCh0);
    tickDataCount(3);
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->updateDataSize(AnalogMenus::kDataCounts[3]);
    }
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
    for (int ch = 0; ch < 2; ++ch) {
        const KorvexChannelClass& s = stores_.channel(ch);
        const bool averaged = s.getCheckNmlAvg() == 1 || s.getCheckSmthAvg() == 1;
        menus_.mnuSettingCh_ChangeData[ch][2]->setEnabled(averaged);
        menus_.mnuSettingCh_ChangeData[ch][3]->setEnabled(averaged);
    }
}

void Form_PlotWithIPAddr::readINI_FILE4BigView() {
    for (int k = 0; k < 2; ++k) bigView_[k]->setTitle(readBigViewTitle(SectionIP_, k));
}

void Form_PlotWithIPAddr::Update_YAxis_DataScale() {
    composer_->Update_YAxis_DataScale(tickedView(), SectionIP_, settings::iniFilePath(),
                                      menuCheckSetter());
}

platform::Status Form_PlotWithIPAddr::ForcedOutputCSVFileUnderConstruction(const QString& csvType) {
    return analog::ForcedOutputCSVFileUnderConstruction(stores_, csvType, Flg_isLogging_, output_);
}

int Form_PlotWithIPAddr::ConnectState() const {
    return static_cast<int>(connection_->ConnectState());
}

void Form_PlotWithIPAddr::setFlg_isLogging(bool on) {
    Flg_isLogging_ = on;
    Label_LoggingNow_->setVisible(on);
}

AddressFields Form_PlotWithIPAddr::addressFields() const {
    return Frame1_->addressFields();
}

void Form_PlotWithIPAddr::setAddressFields(const AddressFields& fields) {
    Frame1_->setAddressFields(fields);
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
    SectionIP_ = joinAddress(fields);
    Frame1_->showSectionIP(SectionIP_);
}

void Form_PlotWithIPAddr::loadUnitSection() {
    UnitName_ = readUnitName(SectionIP_);
    showUnitCaption();
    for (int k = 0; k < 2; ++k) memos_->setMemo(k, readMemo(SectionIP_, k));
    // A stored range that cannot be used falls back to the automatic one; nothing is written.
    const bool custom = readYAxisMode(SectionIP_) == YAxisMode::Custom &&
                        composer_->Update_YAxis_DataScale(
                            tickedView(), SectionIP_, settings::iniFilePath(), menuCheckSetter());
    if (!custom) composer_->applyYAxisDataScaleAuto(menuCheckSetter());
}

void Form_PlotWithIPAddr::showUnitCaption() {
    Frame1_->showUnit(UnitName_, SectionIP_);
    setWindowTitle(QStringLiteral("IPアドレスでプロットする - ") + UnitName_ + u'(' + SectionIP_ +
                   u')');
}

void Form_PlotWithIPAddr::saveBigViewTitles() {
    for (int k = 0; k < 2; ++k) writeBigViewTitle(SectionIP_, k, bigView_[k]->title());
}

// --- connection host

void Form_PlotWithIPAddr::setLog(const QString& text) {
    setLabelText(Label_Log_, text);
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
    return joinAddress(connectFields_);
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
    writeLastAddress(fields);
    loadSectionIPFromFields(fields);
    writeUnitName(SectionIP_, unitName);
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
    viewer_.setPlotChannel(menuCheckSetter(), analogui::kViewCh0);
    composer_->applySeriesStyles(analogui::kViewCh0);
    menus_.mnuView_Channel->setEnabled(true);
    reapplyYAxisMode();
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

void Form_PlotWithIPAddr::resetStores() {
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->Class_Initialize();
        // The history keeps the length the menu shows.
        s->updateDataSize(dataCountIndex_ < 6 ? AnalogMenus::kDataCounts[dataCountIndex_]
                                              : customDataCount_);
    }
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
    composer_->redrawChart(stores_, viewer_);
    chartArea_->setCurrentWidget(MSChart1_);
    menus_.mnuFile_SaveGraph->setEnabled(true);
}

void Form_PlotWithIPAddr::hideChart() {
    chartArea_->setCurrentWidget(Picture1_);
}

void Form_PlotWithIPAddr::setMenuCheck(const QString& name, bool checked) {
    if (QAction* a = menus_.find(name)) a->setChecked(checked);
}

MenuCheckSetter Form_PlotWithIPAddr::menuCheckSetter() {
    return [this](const QString& name, bool checked) { setMenuCheck(name, checked); };
}

QString Form_PlotWithIPAddr::tickedView() const {
    if (menus_.mnuView_Channel_0Only->isChecked()) return analogui::kViewCh0;
    if (menus_.mnuView_Channel_1Only->isChecked()) return analogui::kViewCh1;
    if (menus_.mnuView_Channel_All->isChecked()) return analogui::kViewAll;
    return {};
}

void Form_PlotWithIPAddr::reapplyYAxisMode() {
    if (menus_.mnuView_YAxis_DataScale_Auto->isChecked()) {
        setYAxisAuto();
    } else {
        Update_YAxis_DataScale();
    }
}

void Form_PlotWithIPAddr::setYAxisAuto() {
    composer_->setYAxisDataScaleAuto(SectionIP_, settings::iniFilePath(), menuCheckSetter());
}

// --- menus

void Form_PlotWithIPAddr::mnuView_Channel_Click(const QString& view) {
    const MenuCheckSetter setter = menuCheckSetter();
    if (view == analogui::kViewAll) {
        for (int ch = 0; ch < 2; ++ch) {
            KorvexChannelClass& s = stores_.channel(ch);
            if (s.getDataType() >= 2) s.changeDataTypeInto(s.getDataType() - 2, setter, prompt_);
        }
    }
    viewer_.setPlotChannel(setter, view);
    redrawChart();
    composer_->applySeriesStyles(view);
    for (int ch = 0; ch < 2; ++ch) {
        const KorvexChannelClass& s = stores_.channel(ch);
        const bool averaged = s.getCheckNmlAvg() == 1 || s.getCheckSmthAvg() == 1;
        if (view == analogui::kViewAll || averaged) {
            menus_.mnuSettingCh_ChangeData[ch][2]->setEnabled(view != analogui::kViewAll);
            menus_.mnuSettingCh_ChangeData[ch][3]->setEnabled(view != analogui::kViewAll);
        }
    }
    reapplyYAxisMode();
}

void Form_PlotWithIPAddr::mnuSettingCh_ChangeData_Click(int channel, int kind) {
    stores_.channel(channel).changeDataTypeInto(kind, menuCheckSetter(), prompt_);
    if (connection_->ConnectState() == unitlink::ConnectState::Connected) redrawChart();
}

void Form_PlotWithIPAddr::tickDataCount(int index) {
    for (int i = 0; i < 6; ++i) menus_.mnuViewNumOfDataIs[i]->setChecked(i == index);
    menus_.mnuViewNumOfDataIsUserCustom->setChecked(index == 6);
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIs_Click(int index) {
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->updateDataSize(AnalogMenus::kDataCounts[index]);
    }
    dataCountIndex_ = index;
    if (connection_->ConnectState() == unitlink::ConnectState::Connected) redrawChart();
    tickDataCount(index);
}

void Form_PlotWithIPAddr::mnuViewNumOfDataIsUserCustom_Click() {
    tickDataCount(dataCountIndex_);  // the click toggled the item; the answer decides
    const std::optional<QString> answer =
        prompt_.input(QStringLiteral("表示するデータ数を入力してください。\r\n(最大値：10000)"),
                      QStringLiteral("表示するデータ数の入力"), QStringLiteral("1000"));
    if (!answer || answer->isEmpty()) return;
    const DataCountAnswer parsed = parseDataCountAnswer(*answer);
    switch (parsed.kind) {
        case DataCountAnswer::Kind::Greeting:
            showGreeting();
            return;
        case DataCountAnswer::Kind::NotNumber:
            prompt_.message(QStringLiteral("入力が正しくありません。半角数字で入力してください。"),
                            QStringLiteral("入力エラー"), PromptIcon::Critical);
            return;
        case DataCountAnswer::Kind::OutOfRange:
            prompt_.message(
                QStringLiteral("入力が正しくありません。1～10000の範囲の整数で入力してください。"),
                QStringLiteral("入力エラー"), PromptIcon::Critical);
            return;
        case DataCountAnswer::Kind::TooLarge:
            return;
        case DataCountAnswer::Kind::Count:
            break;
    }
    for (KorvexChannelClass* s : {&stores_.Ch0, &stores_.Ch1, &stores_.ChAll}) {
        s->updateDataSize(parsed.count);
    }
    dataCountIndex_ = 6;
    customDataCount_ = parsed.count;
    redrawChart();
    tickDataCount(6);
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
    const QString title = QStringLiteral("画面の切り替え");
    saveBigViewTitles();
    if (connection_->ConnectState() != unitlink::ConnectState::Idle) {
        prompt_.message(QStringLiteral("画面を切り替えるには、接続を切断してください。"), title,
                        PromptIcon::Critical);
        return;
    }
    const std::optional<QString> answer =
        prompt_.input(QStringLiteral("切り替える画面を、IPアドレスを入力して指定してください。"),
                      title, QStringLiteral("192.168.251.1"));
    if (!answer) return;
    const SectionAnswer parsed = parseSectionAnswer(*answer);
    switch (parsed.kind) {
        case SectionAnswer::Kind::Nothing:
            return;
        case SectionAnswer::Kind::Greeting:
            showGreeting();
            return;
        case SectionAnswer::Kind::WrongParts:
            prompt_.message(QStringLiteral("入力が不正です。"), QStringLiteral("入力エラー"),
                            PromptIcon::Critical);
            return;
        case SectionAnswer::Kind::NotDigits:
            prompt_.message(QStringLiteral("IPアドレスを半角数字で入力してください。"),
                            QStringLiteral("入力エラー"), PromptIcon::Critical);
            return;
        case SectionAnswer::Kind::Address:
            break;
    }
    SectionIP_ = *answer;
    Frame1_->showSectionIP(SectionIP_);
    setAddressFields({parsed.parts[0], parsed.parts[1], parsed.parts[2], parsed.parts[3]});
    for (int k = 0; k < 2; ++k) {
        latest_[k]->resetValues();
        bigView_[k]->showValue(latest_[k]->valueText(2));
    }
    setLog(QStringLiteral("IPアドレス") + *answer +
           QStringLiteral("の設定ファイルを読み込み、画面を切り替えました"));
    loadUnitSection();
    readINI_FILE4BigView();
    hideChart();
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
    hideChart();
    closeFiles();
}

void Form_PlotWithIPAddr::mnuFile_Exit_Click() {
    stopMonitoring();
    resetStores();
    close();
}

void Form_PlotWithIPAddr::mnuFile_SaveGraph_Click() {
    const platform::Status saved = shell::saveGraphImage(
        MSChart1_->plotWidget(), shell::proposedAnalogGraphFileName(QDateTime::currentDateTime()),
        prompt_);
    if (!saved.ok() && !saved.error().isEmpty()) setLog(saved.error());
}

void Form_PlotWithIPAddr::mnuHelp_VersionInfo_Click() {
    shell::showAboutBox(this, prompt_, *launcher_);
}

void Form_PlotWithIPAddr::openDialog(AnalogDialog dialog) {
    const AnalogDialogFactory& factory = analogDialogFactory(dialog);
    if (!factory) return;
    shell::setOpener(this);
    if (QWidget* w = factory(*this)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

void Form_PlotWithIPAddr::openSettingDialog(AnalogDialog dialog) {
    // One settings dialog at a time, looked for in this order.
    static const std::array<std::pair<AnalogDialog, const char*>, 3> kOthers[3] = {
        {{{AnalogDialog::SettingAverage, "「平均化処理設定」"},
          {AnalogDialog::SettingLogging, "「データロギング設定」"},
          {AnalogDialog::SettingWatch, nullptr}}},
        {{{AnalogDialog::SettingWatch, "「アラート設定」"},
          {AnalogDialog::SettingLogging, "「データロギング設定」"},
          {AnalogDialog::SettingAverage, nullptr}}},
        {{{AnalogDialog::SettingWatch, "「アラート設定」"},
          {AnalogDialog::SettingAverage, "「平均化処理設定」"},
          {AnalogDialog::SettingLogging, nullptr}}},
    };
    for (const auto& [other, caption] : kOthers[static_cast<int>(dialog)]) {
        if (!caption) continue;
        const QString name = analogDialogName(other);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != name || !w->isVisible()) continue;
            w->raise();
            w->activateWindow();
            prompt_.message(QString::fromUtf8(caption) + QStringLiteral("の画面を閉じてください。"),
                            QStringLiteral("他の設定画面が開かれています"),
                            PromptIcon::Exclamation);
            return;
        }
    }
    openDialog(dialog);
}

void Form_PlotWithIPAddr::Command_Save_Memo_Click() {
    for (int k = 0; k < 2; ++k) writeMemo(SectionIP_, k, memos_->memo(k));
    setLog(QStringLiteral("メモを保存しました"));
}

void Form_PlotWithIPAddr::showGreeting() {
    prompt_.message(QStringLiteral("Hello!"), QStringLiteral("Thank you for using me."),
                    PromptIcon::None);
}

// Only the dialogs this window opened: another window's dialog stays with its own window.
void Form_PlotWithIPAddr::closeSharedDialogs() {
    for (AnalogDialog d :
         {AnalogDialog::SettingWatch, AnalogDialog::SettingAverage, AnalogDialog::SettingLogging,
          AnalogDialog::SearchUnits, AnalogDialog::YAxisDataScale}) {
        const QString name = analogDialogName(d);
        for (QWidget* w : findChildren<QWidget*>(name, Qt::FindDirectChildrenOnly)) {
            if (w->isWindow()) w->close();
        }
    }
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
