#pragma once

#include <QByteArrayView>
#include <array>

#include "counter/core/CounterStores.h"
#include "counter/session/CounterLoggingSettings.h"
#include "monitor/core/UnitSession.h"
#include "platform/Status.h"

namespace counter {

// One counter unit's session without a screen: its stores, the "[[...]]" frame stream through
// the decoder into the frame processing, the results logs, the unit's targets and schedule,
// and the working day its results-with-target charts hold. The window is one view of it.
class CounterMonitor : public monitor::UnitSession {
    Q_OBJECT
  public:
    explicit CounterMonitor(platform::UserPrompt& prompt, QObject* parent = nullptr);
    ~CounterMonitor() override;

    CounterStores& stores() { return stores_; }
    const CounterStores& stores() const { return stores_; }
    // Frames handed to the frame processing since the session began.
    quint64 receivedFrameCount() const { return receivedFrames_; }

    // Reloads the target lists, schedule and target-log choices from the unit section, and
    // looks up each input's current target by the samples already received.
    void readINIFILE_TargetSetting();
    // "Datalog" or "ResultsWithTarget" (see counter::ForcedOutputCSVFileUnderConstruction);
    // the files are on the disk when it returns unless a folder holds them.
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);
    // The unit whose working day the results-with-target charts hold.
    const QString& chartsSection() const { return chartsSection_; }
    void setChartsSection(const QString& section) { chartsSection_ = section; }

    // Logging starts with these settings of input 0 and 1 handed to the stores, or ends with
    // the waiting results written while the flag still says logging.
    void beginLogging(const std::array<CounterLoggingSetting, 2>& inputs);
    void endLogging();
    // The settings as the unit section holds them (what the logging dialog saved).
    void beginLoggingFromSection();

    // The results-with-target chart of `input` rebuilt for the targets read last; the day's
    // results stay.
    void Initialize_MSChartWithTargetSetting(int input);
    // The unit section's value range of the all-inputs chart was saved (maximum not above
    // minimum: the automatic range): the views take it over.
    void Update_YAxis_DataScale(int maximum, int minimum) {
        emit yAxisScaleChanged(maximum, minimum);
    }

    // How many results the histories keep (the view's choice).
    void setDataSize(int size);
    int dataSize() const { return dataSize_; }

    void closeFiles() override;
    void resetStores() override;

  signals:
    // The target lists were read again.
    void targetsReloaded();
    // Another unit was adopted: the results-with-target charts begin its day afresh.
    void chartsRestarted();
    void targetChartRebuilt(int input);
    void yAxisScaleChanged(int maximum, int minimum);

  private:
    void receiveChunk(QByteArrayView chunk) override;
    QString adoptConnectedUnit(const QString& unitName) override;

    CounterStores stores_;
    QString chartsSection_;
    quint64 receivedFrames_ = 0;
    int dataSize_ = 0;
};

}  // namespace counter
