#include "monitor/MonitorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "csvout/FileOutputService.h"
#include "monitor/HelpMenu.h"
#include "monitor/MemoPanel.h"
#include "monitor/OutputReportTexts.h"
#include "monitor/StatusLine.h"
#include "monitor/UnitFrame.h"
#include "monitor/WindowClass.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/QtUserPrompt.h"
#include "shell/Opener.h"

namespace monitor {

namespace {

platform::UserPrompt& promptOf(platform::UserPrompt* injected,
                               std::unique_ptr<platform::UserPrompt>& own, QWidget* owner) {
    if (injected) return *injected;
    own = std::make_unique<platform::QtUserPrompt>(owner);
    return *own;
}

}  // namespace

MonitorWindow::MonitorWindow(UnitKind kind, const UnitSections& sections, const QString& objectName,
                             platform::UserPrompt* prompt, QWidget* parent)
    : QMainWindow(parent),
      kind_(kind),
      sections_(sections),
      injectedPrompt_(prompt),
      prompt_(promptOf(prompt, ownPrompt_, this)),
      ownLauncher_(std::make_unique<platform::SystemBrowserLauncher>()),
      launcher_(ownLauncher_.get()),
      opener_(shell::opener()) {
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    output_.status = [this](const QString& text) { setLog(text); };
    outputQueue_ = new csvout::FileOutputClient(this);
    output_.output = outputQueue_;
    connect(outputQueue_, &csvout::FileOutputClient::written, this, [this](const QString& name) {
        setLog(QStringLiteral("\"%1\"を出力しました").arg(name));
    });
    connect(outputQueue_, &csvout::FileOutputClient::writeFailed, this,
            [this](const QString& text) { setLog(text); });
    connect(outputQueue_, &csvout::FileOutputClient::backlogChanged, this,
            [this](const csvout::OutputBacklog& backlog) {
                if (status_ != nullptr) status_->setOutputBacklog(outputBacklogText(backlog));
            });
    connect(outputQueue_, &csvout::FileOutputClient::finished, this,
            &MonitorWindow::outputFinished);

    connection_ = new MonitorConnection(kind, *this, prompt_, this);
    Timer_KeepPlotting_ = new QTimer(this);
    Timer_KeepPlotting_->setObjectName(QStringLiteral("Timer_KeepPlotting"));
    connect(Timer_KeepPlotting_, &QTimer::timeout, this, [this] { refreshDisplays(); });
}

MonitorWindow::~MonitorWindow() = default;

// --- building

void MonitorWindow::buildUnitRow(QVBoxLayout& root, QWidget& central,
                                 const std::function<void(QHBoxLayout&)>& panels) {
    auto* bottom = new QHBoxLayout();
    Frame1_ = new UnitFrame(&central);
    bottom->addWidget(Frame1_);
    if (panels) panels(*bottom);
    memos_ = new MemoPanel(&central);
    bottom->addWidget(memos_, 1);
    root.addLayout(bottom);

    status_ = new StatusLine(&central);
    root.addWidget(status_);

    connect(Frame1_, &UnitFrame::connectClicked, this,
            [this] { connection_->Command_AutoConnect_Click(); });
    connect(Frame1_, &UnitFrame::disconnectClicked, this,
            [this] { connection_->Command_AutoDisConnect_Click(); });
    connect(memos_, &MemoPanel::saveRequested, this, &MonitorWindow::Command_Save_Memo_Click);
}

void MonitorWindow::connectHelpMenu(HelpMenu& help) {
    help.connectTo(
        *this, [this] { return SectionIP_; },
        [this]() -> platform::BrowserLauncher& { return *launcher_; }, prompt_);
}

// --- public operations

void MonitorWindow::Run_TimerAutoConnect() {
    connection_->Run_TimerAutoConnect();
}

void MonitorWindow::Run_TimerAutoDisConnect() {
    connection_->Run_TimerAutoDisConnect();
}

QCoro::Task<> MonitorWindow::SubCommand_AutoConnect_Click() {
    return connection_->SubCommand_AutoConnect_Click();
}

QCoro::Task<> MonitorWindow::SubCommand_AutoDisConnect_Click() {
    return connection_->SubCommand_AutoDisConnect_Click();
}

void MonitorWindow::setFlg_SequenceConnect(bool on) {
    connection_->setFlg_SequenceConnect(on);
}

bool MonitorWindow::getFlg_SequenceConnect() const {
    return connection_->getFlg_SequenceConnect();
}

int MonitorWindow::ConnectState() const {
    return static_cast<int>(connection_->ConnectState());
}

bool MonitorWindow::connected() const {
    return connection_->ConnectState() == unitlink::ConnectState::Connected;
}

AddressFields MonitorWindow::addressFields() const {
    return Frame1_->addressFields();
}

void MonitorWindow::setAddressFields(const AddressFields& fields) {
    Frame1_->setAddressFields(fields);
}

void MonitorWindow::setKeepAliveInterval(std::chrono::milliseconds interval) {
    connection_->setKeepAliveInterval(interval);
}

void MonitorWindow::setPageTimeoutMs(int ms) {
    connection_->setPageTimeoutMs(ms);
}

void MonitorWindow::setBrowserLauncher(platform::BrowserLauncher& launcher) {
    launcher_ = &launcher;
}

void MonitorWindow::setOutputClock(std::function<QDateTime()> clock) {
    output_.clock = std::move(clock);
}

void MonitorWindow::setLoggingShown(bool on) {
    Flg_isLogging_ = on;
    status_->setLoggingShown(on);
}

// --- the unit section

void MonitorWindow::loadLastAddress() {
    const AddressFields fields = readLastAddress(sections_);
    setAddressFields(fields);
    showSectionIP(fields);
}

void MonitorWindow::showSectionIP(const AddressFields& fields) {
    SectionIP_ = joinAddress(fields);
    Frame1_->showSectionIP(SectionIP_);
}

void MonitorWindow::loadUnitNameAndMemos() {
    UnitName_ = readUnitName(unitSection());
    memos_->loadFrom(unitSection());
    showUnitCaption();
}

void MonitorWindow::showUnitCaption() {
    Frame1_->showUnit(UnitName_, SectionIP_);
    setWindowTitle(windowCaption(UnitName_, SectionIP_));
}

void MonitorWindow::adoptConnectAddress(const QString& unitName) {
    // Another window may have written the boxes meanwhile; they show the unit connected to.
    const AddressFields fields = connectFields_;
    setAddressFields(fields);
    writeLastAddress(sections_, fields);
    showSectionIP(fields);
    writeUnitName(unitSection(), unitName);
}

bool MonitorWindow::openedByOtherKind() const {
    return isWindowOfClass(
        opener_, kind_ == UnitKind::Analog ? "Form_PlotWithIPAddr_verCT" : "Form_PlotWithIPAddr");
}

void MonitorWindow::startConnect() {
    connection_->Command_AutoConnect_Click();
}

// --- connection host

void MonitorWindow::setLog(const QString& text) {
    status_->setLog(text);
}

void MonitorWindow::bringWindowToFront() {
    raise();
    activateWindow();
}

void MonitorWindow::showUnitName(const QString& unitName, const QString& address) {
    // Shown with the address of this connect; the section follows in adoptConnectedUnit.
    Frame1_->showUnit(unitName, address);
}

QString MonitorWindow::takeConnectAddress() {
    connectFields_ = addressFields();
    return joinAddress(connectFields_);
}

void MonitorWindow::setAddressEditable(bool on) {
    Frame1_->setAddressEditable(on);
}

void MonitorWindow::setConnectEnabled(bool on) {
    Frame1_->setConnectEnabled(on);
}

void MonitorWindow::setDisconnectEnabled(bool on) {
    Frame1_->setDisconnectEnabled(on);
}

bool MonitorWindow::connectEnabled() const {
    return Frame1_ && Frame1_->connectEnabled();
}

bool MonitorWindow::disconnectEnabled() const {
    return Frame1_ && Frame1_->disconnectEnabled();
}

void MonitorWindow::disconnectSaving() {
    saveUnitViews();
    setLoggingShown(false);
    finishOutput();
}

void MonitorWindow::closeAfterDisconnect() {
    closingNow_ = true;
    close();
}

// --- menus and closing

void MonitorWindow::mnuFile_WakeUpAnother_Click() {
    shell::setOpener(this);
    // A prompt given from outside outlives this window; an own one does not.
    createAnother(injectedPrompt_)->show();
}

void MonitorWindow::Command_Save_Memo_Click() {
    const platform::Status saved = memos_->saveTo(unitSection());
    setLog(saved.ok() ? QStringLiteral("メモを保存しました")
                      : QStringLiteral("メモを保存できませんでした: ") + saved.error());
}

void MonitorWindow::stopMonitoring() {
    connection_->closeSocket();
    setConnectEnabled(true);
    setDisconnectEnabled(false);
    Timer_KeepPlotting_->stop();
    hideDisplays();
    closeFiles();
    settleOutput();
}

void MonitorWindow::closeSession() {
    connection_->closeSocket();
    closeFiles();
}

void MonitorWindow::mnuFile_Exit_Click() {
    stopMonitoring();
    resetStores();
    close();
}

void MonitorWindow::settleOutput() {
    (void)outputQueue_->settle(kOutputSettle);
}

void MonitorWindow::finishOutput() {
    settleOutput();
    const int held = outputQueue_->backlog().waiting;
    if (held == 0) return;
    status_->setOutputBacklog(lastAttemptText(held));
    outputQueue_->finish(kOutputLastAttempt);
}

void MonitorWindow::outputFinished(const csvout::FinishReport& report) {
    status_->setOutputBacklog(outputBacklogText(outputQueue_->backlog()));
    const QString text = finishReportText(report);
    if (!text.isEmpty()) {
        (void)prompt_.message(text, kFinishReportTitle, platform::PromptIcon::Exclamation);
    }
    if (closeWaitsForOutput_) {
        outputFinishedForClose_ = true;
        close();
    }
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    if (!closingNow_ && !connection_->requestClose()) {
        event->ignore();
        return;
    }
    stopMonitoring();
    if (closeWaitsForOutput_ && !outputFinishedForClose_) {
        event->ignore();  // the last attempt is still running
        return;
    }
    // Blocks of slow but working folders stay with the output service; only those held by a
    // failing folder keep the window for their last attempt.
    if (!outputFinishedForClose_ && outputQueue_->backlog().waiting > 0) {
        // The window stays, saying what it does, until the blocks are written or put into the
        // fallback folder; then it closes. Nothing can start a connect meanwhile.
        event->ignore();
        closingNow_ = true;
        closeWaitsForOutput_ = true;
        Frame1_->setEnabled(false);
        menuBar()->setEnabled(false);
        status_->setOutputBacklog(lastAttemptText(outputQueue_->backlog().waiting));
        outputQueue_->finish(kOutputLastAttempt);
        return;
    }
    saveUnitViews();
    resetStores();
    closeSharedDialogs();
    event->accept();
}

}  // namespace monitor
