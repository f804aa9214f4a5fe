/*
 * Holds one unit's session state, shared by every kind: the address and unit section, logging, the
 * file output queue, the connection and the broker publisher. As the connection's host it passes
 * each step to the view, or to a do-nothing headless view, and reports what happened through
 * signals. A connect adopts the address that takeConnectAddress captured and starts publishing; a
 * disconnect saves the views, stops logging, finishes output and retires the publisher.
 */
#include "monitor/core/UnitSession.h"

#include "csvout/FileOutputService.h"
#include "monitor/core/SessionFailureReport.h"

namespace monitor {

UnitSession::UnitSession(UnitKind kind, const UnitSections& sections, platform::UserPrompt& prompt,
                         QObject* parent)
    : QObject(parent), kind_(kind), sections_(sections), prompt_(prompt) {
    outputQueue_ = new csvout::FileOutputClient(this);
    // The output context writes to this session's own queue and sends its status to statusChanged.
    output_.output = outputQueue_;
    output_.status = [this](const QString& text) { emit statusChanged(text); };
    connection_ = new MonitorConnection(kind, *this, prompt_, this);
    // Registered in the static list that sessionsOfUnit scans; the destructor removes it again.
    live().append(this);
}

UnitSession::~UnitSession() {
    // Retires any publisher, so "offline" is still sent when the session is destroyed.
    stopPublishing();
    live().removeOne(this);
}

QList<UnitSession*>& UnitSession::live() {
    static QList<UnitSession*> sessions;
    return sessions;
}

void UnitSession::setView(SessionView* view) {
    // view_ is never null: nullptr falls back to the headless view.
    view_ = view != nullptr ? view : &headless_;
}

void UnitSession::useAddress(const AddressFields& fields) {
    address_ = fields;
    SectionIP_ = joinAddress(fields);
}

AddressFields UnitSession::loadLastAddress() {
    useAddress(readLastAddress(sections_));
    return address_;
}

void UnitSession::loadUnitName() {
    UnitName_ = readUnitName(unitSection());
}

bool UnitSession::connected() const {
    return connection_->ConnectState() == unitlink::ConnectState::Connected;
}

void UnitSession::connectUnit() {
    connection_->Command_AutoConnect_Click();
}

void UnitSession::disconnectUnit() {
    connection_->Command_AutoDisConnect_Click();
}

void UnitSession::closeSession() {
    connection_->closeSocket();
    closeFiles();
    stopPublishing();
}

void UnitSession::setLogging(bool on) {
    Flg_isLogging_ = on;
    emit loggingChanged(on);
}

void UnitSession::setOutputClock(std::function<QDateTime()> clock) {
    output_.clock = std::move(clock);
}

void UnitSession::settleOutput() {
    (void)outputQueue_->settle(kOutputSettle);
}

int UnitSession::finishOutput() {
    settleOutput();
    const int held = outputQueue_->backlog().waiting;
    // With nothing waiting, no signal is sent and no last attempt starts.
    if (held == 0) return 0;
    emit lastAttemptStarted(held);
    outputQueue_->finish(kOutputLastAttempt);
    return held;
}

void UnitSession::adoptConnectAddress(const QString& unitName) {
    // The view's boxes may have changed meanwhile; the section is the unit connected to.
    const AddressFields fields = connectFields_;
    writeLastAddress(sections_, fields);
    useAddress(fields);
    view_->showConnectAddress(fields);
    writeUnitName(unitSection(), unitName);
    startPublishing(unitName);
}

void UnitSession::startPublishing(const QString& unitName) {
    // Reconnecting retires the previous publisher before a new client opens.
    stopPublishing();
    UnitPublisher::Opened opened = UnitPublisher::open(SectionIP_, unitName);
    // An error shows on the broker status line; a null publisher without an error means nothing is
    // published.
    if (!opened.error.isEmpty()) {
        emit brokerStatusChanged(QStringLiteral("MQTT: ") + opened.error);
        return;
    }
    publisher_ = std::move(opened.publisher);
    if (!publisher_) return;
    connect(publisher_.get(), &UnitPublisher::stateTextChanged, this,
            &UnitSession::brokerStatusChanged);
    emit brokerStatusChanged(publisher_->stateText());
}

void UnitSession::stopPublishing() {
    if (!publisher_) return;
    UnitPublisher::retire(std::move(publisher_));
    // Empty text clears the broker status line.
    emit brokerStatusChanged(QString());
}

QString UnitSession::brokerStatus() const {
    return publisher_ ? publisher_->stateText() : QString();
}

QString UnitSession::takeConnectAddress() {
    // When the view gives nullopt, which is always the case headless, the session's own address is
    // used.
    connectFields_ = view_->connectAddress().value_or(address_);
    return joinAddress(connectFields_);
}

void UnitSession::reportSessionFailure(unitlink::SessionFailure failure, const QString& sectionIP) {
    const SessionFailureReport report = sessionFailureReport(failure, sectionIP);
    // A refused open has an empty status, so only connectionFailed reports it.
    if (!report.status.isEmpty()) emit statusChanged(report.status);
    emit connectionFailed(failure, sectionIP);
}

void UnitSession::disconnectSaving() {
    // The view's settings are saved before logging stops, and output is finished only after
    // logging is off.
    view_->saveUnitViews();
    setLogging(false);
    (void)finishOutput();
    stopPublishing();
}

void UnitSession::disconnectReset() {
    resetAfterDisconnect();
    view_->disconnectReset();
}

}  // namespace monitor
