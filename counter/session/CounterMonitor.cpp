#include "counter/session/CounterMonitor.h"

#include "counter/core/CounterChartContent.h"
#include "counter/core/CounterForcedOutput.h"
#include "counter/core/CounterFramePipeline.h"
#include "counter/core/TargetSettingFile.h"
#include "counter/session/CounterReception.h"
#include "counter/session/ResultPublishing.h"
#include "link/records/CounterStreamParser.h"

namespace counter {

CounterMonitor::CounterMonitor(platform::UserPrompt& prompt, QObject* parent)
    : UnitSession(monitor::UnitKind::Counter, monitor::kCounterSections, prompt, parent) {}

CounterMonitor::~CounterMonitor() {
    closeSession();
}

void CounterMonitor::readINIFILE_TargetSetting() {
    // A folder that could not be made leaves that input's log folder empty; the log reports
    // it when it is due.
    (void)counter::readINIFILE_TargetSetting(stores_.targets, unitSection());
    // Without this the panel showed each start entry's target until the next frame.
    searchCurrentTargets(stores_);
    emit targetsReloaded();
}

platform::Status CounterMonitor::ForcedOutputCSVFileUnderConstruction(const QString& csvType) {
    platform::Status status =
        counter::ForcedOutputCSVFileUnderConstruction(stores_, csvType, isLogging(), output_);
    settleOutput();
    return status;
}

void CounterMonitor::beginLogging(const std::array<CounterLoggingSetting, 2>& inputs) {
    setLogging(true);
    for (int input = 0; input < CounterStores::kInputs; ++input) {
        handLoggingSetting(inputs[static_cast<std::size_t>(input)], stores_.channel(input));
    }
}

void CounterMonitor::endLogging() {
    (void)ForcedOutputCSVFileUnderConstruction(QStringLiteral("Datalog"));
    setLogging(false);
}

void CounterMonitor::beginLoggingFromSection() {
    beginLogging({readLoggingSetting(unitSection(), 0), readLoggingSetting(unitSection(), 1)});
}

void CounterMonitor::Initialize_MSChartWithTargetSetting(int input) {
    rebuildTargetChartKeepingResults(stores_.chart(input), stores_.targets, input);
    emit targetChartRebuilt(input);
}

void CounterMonitor::setDataSize(int size) {
    dataSize_ = size;
    for (int input = 0; input < CounterStores::kInputs; ++input) {
        stores_.channel(input).updateDataSize(size);
    }
}

void CounterMonitor::receiveChunk(QByteArrayView chunk) {
    monitor::UnitPublisher* const publisher = this->publisher();
    CounterReceptionCounts counts;
    if (publisher == nullptr) {
        counts = parseCounterStream(stores_, chunk, isLogging(), output_);
    } else {
        const QString received = mqtt::receivedText(QDateTime::currentDateTime());
        counts = parseCounterStream(stores_, chunk, isLogging(), output_,
                                    [&](const unitlink::CounterFrame& frame) {
                                        publishResult(*publisher, stores_, frame, received);
                                    });
    }
    receivedFrames_ += static_cast<quint64>(counts.processed);
    emit samplesArrived(counts.processed);
}

void CounterMonitor::closeFiles() {
    for (const QString& type : {QStringLiteral("Datalog"), QStringLiteral("ResultsWithTarget")}) {
        (void)counter::ForcedOutputCSVFileUnderConstruction(stores_, type, isLogging(), output_);
    }
}

// Runs before the command session opens, so no frame meets half-loaded settings.
QString CounterMonitor::adoptConnectedUnit(const QString& unitName) {
    adoptConnectAddress(unitName);

    // The unit's schedule is compared with the one stored for this unit, not the one of the
    // unit shown before.
    readINIFILE_TargetSetting();
    const unitlink::WorkSchedule& fetched = connection().fetchedWorkSchedule();
    stores_.targets.setFetchedWorktime(fetched.Switch ? 1 : 0, fetched.startHour,
                                       fetched.startMinute, fetched.endHour, fetched.endMinute,
                                       fetched.weekBits);
    if (compareWorkSchedule(stores_.targets, unitSection(), prompt()) ==
        WorkScheduleCheck::NotSaved) {
        emit statusChanged(QStringLiteral("動作スケジュールを設定ファイルに保存できませんでした"));
    }
    loadUnitName();
    view().unitAdopted();

    // Another unit: its own day. The same unit again: the day's chart goes on.
    if (chartsSection_ != SectionIP_) {
        for (int input = 0; input < CounterStores::kInputs; ++input) {
            stores_.chart(input).Class_Initialize();
            rebuildTargetChartKeepingResults(stores_.chart(input), stores_.targets, input);
        }
        chartsSection_ = SectionIP_;
        emit chartsRestarted();
    }
    return SectionIP_;
}

void CounterMonitor::resetStores() {
    for (int input = 0; input < CounterStores::kInputs; ++input) {
        CTChannelClass& channel = stores_.channel(input);
        channel.Class_Initialize();
        channel.updateDataSize(dataSize_);  // the history keeps the length the view shows
    }
}

}  // namespace counter
