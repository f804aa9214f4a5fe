/*
 * Runs one analog unit's session on top of UnitSession. A connect adopts the unit, clears the
 * published alert state and loads the alert and averaging settings. Each received chunk is parsed
 * into the stores and, when a publisher exists, published record by record. Beginning and ending
 * logging bracket the forced writing of partial data-log blocks. The stores and output_ are shared
 * by the pipeline, the forced-output calls and closeFiles.
 */
#include "analog/session/AnalogMonitor.h"

#include "analog/core/AnalogUnitSettings.h"
#include "analog/core/ForcedOutput.h"
#include "analog/session/AnalogReception.h"
#include "link/records/AnalogStreamParser.h"

namespace analog {

AnalogMonitor::AnalogMonitor(platform::UserPrompt& prompt, QObject* parent)
    : UnitSession(monitor::UnitKind::Analog, monitor::kAnalogSections, prompt, parent) {}

AnalogMonitor::~AnalogMonitor() {
    // The close runs in the destructor body, while stores_ and the other members are still alive.
    closeSession();
}

void AnalogMonitor::readINI_FILE4Alert(KorvexChannelClass& channel) {
    analog::readINI_FILE4Alert(channel, SectionIP_, prompt());
}

void AnalogMonitor::readINI_FILE4Average() {
    analog::readINI_FILE4Average(stores_, SectionIP_);
    emit averagingReloaded();
}

void AnalogMonitor::loadUnitSettings() {
    readINI_FILE4Alert(stores_.Ch0);
    readINI_FILE4Alert(stores_.Ch1);
    readINI_FILE4Average();
}

platform::Status AnalogMonitor::ForcedOutputCSVFileUnderConstruction(const QString& csvType) {
    platform::Status status =
        analog::ForcedOutputCSVFileUnderConstruction(stores_, csvType, isLogging(), output_);
    // The member overload follows each forced write with settleOutput; closeFiles calls the free
    // function directly and does not.
    settleOutput();
    return status;
}

void AnalogMonitor::beginLogging(const std::array<AnalogLoggingSetting, 2>& inputs) {
    // The logging flag is set before the settings are handed to the stores.
    setLogging(true);
    handLoggingSetting(inputs[0], stores_.Ch0);
    handLoggingSetting(inputs[1], stores_.Ch1);
}

void AnalogMonitor::endLogging() {
    (void)ForcedOutputCSVFileUnderConstruction(QStringLiteral("Datalog"));
    setLogging(false);
}

void AnalogMonitor::beginLoggingFromSection() {
    beginLogging({readLoggingSetting(unitSection(), 0), readLoggingSetting(unitSection(), 1)});
}

void AnalogMonitor::setDataCount(int count) {
    dataCount_ = count;
    stores_.updateDataSize(count);
}

void AnalogMonitor::receiveChunk(QByteArrayView chunk) {
    monitor::UnitPublisher* const publisher = this->publisher();
    int lines = 0;
    if (publisher == nullptr) {
        // Without a publisher, records are only processed; nothing is built for the broker.
        lines = parseAnalogStream(stores_, chunk, isLogging(), output_);
    } else {
        // The arrival time is read once per chunk, so every record of the chunk shares it;
        // SamplePublishing reuses its received text while the time is unchanged.
        const QDateTime arrival = QDateTime::currentDateTime();
        lines = parseAnalogStream(stores_, chunk, isLogging(), output_,
                                  [&](const unitlink::AnalogRecord& record) {
                                      publishing_.publish(*publisher, stores_, record, arrival);
                                  });
    }
    // Every line the parser reports is counted, including lines whose data text was not a number.
    receivedSamples_ += static_cast<quint64>(lines);
    emit samplesArrived(lines);
}

void AnalogMonitor::closeFiles() {
    // Both file kinds are written on close; their statuses are dropped.
    for (const QString& type : {QStringLiteral("Alert"), QStringLiteral("Datalog")}) {
        (void)analog::ForcedOutputCSVFileUnderConstruction(stores_, type, isLogging(), output_);
    }
}

QString AnalogMonitor::adoptConnectedUnit(const QString& unitName) {
    adoptConnectAddress(unitName);
    // The published alert state is cleared before the new unit's settings load, so no open alert
    // carries over from the previous unit.
    publishing_.reset();
    loadUnitName();
    loadUnitSettings();
    view().unitAdopted();
    return SectionIP_;
}

void AnalogMonitor::resetStores() {
    stores_.Class_Initialize();
    // The history keeps the length the view chose.
    setDataCount(dataCount_);
}

}  // namespace analog
