/*
 * Hosts one UnitSession inside a main window. The constructor picks the prompt and makes the
 * session, connectSession turns the signals of the session and its output queue into status line
 * text and messages, and most public operations pass straight to the session's connection.
 * Subclasses call buildUnitRow to create the unit frame, memo panel and status line before those
 * widgets are used. Closing goes through closeEvent, which can keep the window open until the
 * queue's last attempt ends and outputFinished closes it again.
 */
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
#include "monitor/core/SessionFailureReport.h"
#include "platform/BrowserLauncher.h"
#include "platform/widgets/QtUserPrompt.h"
#include "shell/Opener.h"

namespace monitor {

namespace {

platform::UserPrompt& promptOf(platform::UserPrompt* injected,
                               std::unique_ptr<platform::UserPrompt>& own, QWidget* owner) {
    // An injected prompt is used as it is; otherwise a QtUserPrompt is made with the window as its
    // parent and owned through own.
    if (injected) return *injected;
    own = std::make_unique<platform::QtUserPrompt>(owner);
    return *own;
}

}  // namespace

MonitorWindow::MonitorWindow(const SessionMaker& makeSession, const QString& objectName,
                             platform::UserPrompt* prompt, QWidget* parent)
    : QMainWindow(parent),
      injectedPrompt_(prompt),
      prompt_(promptOf(prompt, ownPrompt_, this)),
      session_(*makeSession(prompt_, this)),
      ownLauncher_(std::make_unique<platform::SystemBrowserLauncher>()),
      launcher_(ownLauncher_.get()),
      opener_(shell::opener()) {
    setObjectName(objectName);
    // An accepted close deletes the window, which runs the destructor below.
    setAttribute(Qt::WA_DeleteOnClose);
    session_.setView(this);
    connectSession();
    Timer_KeepPlotting_ = new QTimer(this);
    Timer_KeepPlotting_->setObjectName(QStringLiteral("Timer_KeepPlotting"));
    connect(Timer_KeepPlotting_, &QTimer::timeout, this, [this] { refreshDisplays(); });
}

void MonitorWindow::connectSession() {
    connect(&session_, &UnitSession::statusChanged, this, &MonitorWindow::setLog);
    connect(&session_, &UnitSession::loggingChanged, this, [this](bool on) {
        // status_ exists only after buildUnitRow, so session signals that arrive earlier are
        // dropped here.
        if (status_ != nullptr) status_->setLoggingShown(on);
    });
    connect(&session_, &UnitSession::connectionFailed, this,
            [this](unitlink::SessionFailure failure, const QString& sectionIP) {
                // The failure and the section address become the message's title and text, shown
                // with a single OK button.
                const SessionFailureReport report = sessionFailureReport(failure, sectionIP);
                (void)prompt_.message(report.text, report.title, platform::PromptIcon::Exclamation,
                                      platform::PromptButtons::Ok);
            });
    connect(&session_, &UnitSession::brokerStatusChanged, this, [this](const QString& text) {
        if (status_ != nullptr) status_->setBroker(text);
    });
    connect(&session_, &UnitSession::lastAttemptStarted, this, [this](int waiting) {
        if (status_ != nullptr) status_->setOutputBacklog(lastAttemptText(waiting));
    });
    csvout::FileOutputClient* queue = &session_.outputQueue();
    connect(queue, &csvout::FileOutputClient::written, this, [this](const QString& name) {
        setLog(QStringLiteral("\"%1\"を出力しました").arg(name));
    });
    connect(queue, &csvout::FileOutputClient::writeFailed, this,
            [this](const QString& text) { setLog(text); });
    connect(queue, &csvout::FileOutputClient::backlogChanged, this,
            [this](const csvout::OutputBacklog& backlog) {
                if (status_ != nullptr) status_->setOutputBacklog(outputBacklogText(backlog));
            });
    connect(queue, &csvout::FileOutputClient::finished, this, &MonitorWindow::outputFinished);
}

MonitorWindow::~MonitorWindow() {
    // The session outlives the window's widgets by a moment; it must not call back into them.
    session_.setView(nullptr);
    // Removes every connection from the session and its output queue to this window, so a late
    // signal cannot reach the window while it is being destroyed.
    session_.disconnect(this);
    session_.outputQueue().disconnect(this);
}

// --- building

void MonitorWindow::buildUnitRow(QVBoxLayout& root, QWidget& central,
                                 const std::function<void(QHBoxLayout&)>& panels) {
    auto* bottom = new QHBoxLayout();
    Frame1_ = new UnitFrame(&central);
    // The row runs unit frame, then the window's own panels, then the memo panel, which takes the
    // spare width with stretch 1; the status line goes below the row.
    bottom->addWidget(Frame1_);
    if (panels) panels(*bottom);
    memos_ = new MemoPanel(&central);
    bottom->addWidget(memos_, 1);
    root.addLayout(bottom);

    status_ = new StatusLine(&central);
    root.addWidget(status_);

    connect(Frame1_, &UnitFrame::connectClicked, this, [this] { session_.connectUnit(); });
    connect(Frame1_, &UnitFrame::disconnectClicked, this, [this] { session_.disconnectUnit(); });
    connect(memos_, &MemoPanel::saveRequested, this, &MonitorWindow::Command_Save_Memo_Click);
}

void MonitorWindow::connectHelpMenu(HelpMenu& help) {
    // The lambdas read the section address and launcher_ only when the help menu needs them, so a
    // later address change or setBrowserLauncher still applies.
    help.connectTo(
        *this, [this] { return session_.SectionIP(); },
        [this]() -> platform::BrowserLauncher& { return *launcher_; }, prompt_);
}

// --- public operations

void MonitorWindow::Run_TimerAutoConnect() {
    session_.connection().Run_TimerAutoConnect();
}

void MonitorWindow::Run_TimerAutoDisConnect() {
    session_.connection().Run_TimerAutoDisConnect();
}

QCoro::Task<> MonitorWindow::SubCommand_AutoConnect_Click() {
    return session_.connection().SubCommand_AutoConnect_Click();
}

QCoro::Task<> MonitorWindow::SubCommand_AutoDisConnect_Click() {
    return session_.connection().SubCommand_AutoDisConnect_Click();
}

void MonitorWindow::setFlg_SequenceConnect(bool on) {
    session_.connection().setFlg_SequenceConnect(on);
}

bool MonitorWindow::getFlg_SequenceConnect() const {
    return session_.connection().getFlg_SequenceConnect();
}

int MonitorWindow::ConnectState() const {
    return static_cast<int>(session_.connection().ConnectState());
}

bool MonitorWindow::connected() const {
    return session_.connection().ConnectState() == unitlink::ConnectState::Connected;
}

AddressFields MonitorWindow::addressFields() const {
    return Frame1_->addressFields();
}

void MonitorWindow::setAddressFields(const AddressFields& fields) {
    Frame1_->setAddressFields(fields);
}

void MonitorWindow::setKeepAliveInterval(std::chrono::milliseconds interval) {
    session_.connection().setKeepAliveInterval(interval);
}

void MonitorWindow::setPageTimeoutMs(int ms) {
    session_.connection().setPageTimeoutMs(ms);
}

void MonitorWindow::setBrowserLauncher(platform::BrowserLauncher& launcher) {
    // The given launcher is not owned here and must outlive this window.
    launcher_ = &launcher;
}

void MonitorWindow::setOutputClock(std::function<QDateTime()> clock) {
    session_.setOutputClock(std::move(clock));
}

bool MonitorWindow::connectEnabled() const {
    return Frame1_->connectEnabled();
}

bool MonitorWindow::disconnectEnabled() const {
    return Frame1_->disconnectEnabled();
}

// --- the unit section

void MonitorWindow::loadLastAddress() {
    const AddressFields fields = session_.loadLastAddress();
    setAddressFields(fields);
    // The boxes show the stored address, and the frame shows the section the session derived from
    // it.
    Frame1_->showSectionIP(session_.SectionIP());
}

void MonitorWindow::showSectionIP(const AddressFields& fields) {
    // The session adopts the edited address first, so the frame then shows the section that comes
    // from it.
    session_.useAddress(fields);
    Frame1_->showSectionIP(session_.SectionIP());
}

void MonitorWindow::loadUnitNameAndMemos() {
    session_.loadUnitName();
    showMemosAndCaption();
}

void MonitorWindow::showMemosAndCaption() {
    memos_->loadFrom(unitSection());
    showUnitCaption();
}

void MonitorWindow::showUnitCaption() {
    Frame1_->showUnit(session_.UnitName(), session_.SectionIP());
    setWindowTitle(windowCaption(session_.UnitName(), session_.SectionIP()));
}

void MonitorWindow::showConnectAddress(const AddressFields& fields) {
    // Another window may have written the boxes meanwhile; they show the unit connected to.
    setAddressFields(fields);
    Frame1_->showSectionIP(session_.SectionIP());
}

bool MonitorWindow::openedByOtherKind() const {
    // An analog session checks the opener against the first class name; any other kind checks
    // against the second.
    return isWindowOfClass(opener_, session_.kind() == UnitKind::Analog
                                        ? "Form_PlotWithIPAddr_verCT"
                                        : "Form_PlotWithIPAddr");
}

void MonitorWindow::startConnect() {
    session_.connectUnit();
}

// --- the session's view

void MonitorWindow::setLog(const QString& text) {
    status_->setLog(text);
}

void MonitorWindow::bringToFront() {
    raise();
    activateWindow();
}

void MonitorWindow::showUnitName(const QString& unitName, const QString& address) {
    // Shown with the address of this connect; the section follows in adoptConnectedUnit.
    Frame1_->showUnit(unitName, address);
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

void MonitorWindow::closeAfterDisconnect() {
    // Set before close() so that closeEvent does not ask the connection whether closing is
    // allowed.
    closingNow_ = true;
    close();
}

// --- menus and closing

void MonitorWindow::mnuFile_WakeUpAnother_Click() {
    // The new window's constructor reads the opener back through shell::opener(), so it records
    // this window.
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
    // The unit stops being read before the displays hide, and closeFiles runs before settleOutput
    // so the files have handed over their last data by the time the output settles.
    session_.connection().closeSocket();
    setConnectEnabled(true);
    setDisconnectEnabled(false);
    Timer_KeepPlotting_->stop();
    hideDisplays();
    session_.closeFiles();
    settleOutput();
}

void MonitorWindow::closeSession() {
    session_.closeSession();
}

void MonitorWindow::mnuFile_Exit_Click() {
    stopMonitoring();
    // The stores are emptied only after stopMonitoring has written the files that were still open.
    session_.resetStores();
    close();
}

void MonitorWindow::settleOutput() {
    session_.settleOutput();
}

void MonitorWindow::outputFinished(const csvout::FinishReport& report) {
    status_->setOutputBacklog(outputBacklogText(session_.outputQueue().backlog()));
    const QString text = finishReportText(report);
    if (!text.isEmpty()) {
        (void)prompt_.message(text, kFinishReportTitle, platform::PromptIcon::Exclamation);
    }
    // While a close is waiting on the last attempt, this marks the attempt done and closes again;
    // closeEvent then goes on to accept.
    if (closeWaitsForOutput_) {
        outputFinishedForClose_ = true;
        close();
    }
}

void MonitorWindow::closeEvent(QCloseEvent* event) {
    // A close by the user first asks the connection; a close started by closeAfterDisconnect or by
    // the last-attempt path has closingNow_ set and skips the question.
    if (!closingNow_ && !session_.connection().requestClose()) {
        event->ignore();
        return;
    }
    stopMonitoring();
    // Further close requests during the last attempt land here and are refused; once
    // outputFinished sets outputFinishedForClose_, both this test and the backlog test below are
    // passed, even though stopMonitoring runs again.
    if (closeWaitsForOutput_ && !outputFinishedForClose_) {
        event->ignore();  // the last attempt is still running
        return;
    }
    // Blocks of slow but working folders stay with the output service; only those held by a
    // failing folder keep the window for their last attempt.
    if (!outputFinishedForClose_ && session_.outputQueue().backlog().waiting > 0) {
        // The window stays, saying what it does, until the blocks are written or put into the
        // fallback folder; then it closes. Nothing can start a connect meanwhile.
        event->ignore();
        // Example: with 3 blocks waiting, the frame and menu bar are disabled, the status line
        // shows "未出力のログ 3件を出力しています..." and finish starts; its finished signal reaches
        // outputFinished, which closes again.
        closingNow_ = true;
        closeWaitsForOutput_ = true;
        Frame1_->setEnabled(false);
        menuBar()->setEnabled(false);
        status_->setOutputBacklog(lastAttemptText(session_.outputQueue().backlog().waiting));
        session_.outputQueue().finish(kOutputLastAttempt);
        return;
    }
    // Views are saved and the stores reset only on the pass that accepts the close.
    saveUnitViews();
    session_.resetStores();
    closeSharedDialogs();
    event->accept();
}

}  // namespace monitor
