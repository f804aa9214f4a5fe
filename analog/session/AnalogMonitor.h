#pragma once

#include <QByteArrayView>
#include <array>

#include "analog/core/AnalogLoggingSettings.h"
#include "analog/core/AnalogStores.h"
#include "analog/session/SamplePublishing.h"
#include "monitor/core/UnitSession.h"
#include "platform/Status.h"

namespace analog {

// One analog unit's session without a screen: its stores, the "\r\n" sample stream through
// the decoder into the sample pipeline, the alert and data-log files, and the unit's alert and
// averaging settings. The window is one view of it; the collector runs it headless.
class AnalogMonitor : public monitor::UnitSession {
    Q_OBJECT
  public:
    explicit AnalogMonitor(platform::UserPrompt& prompt, QObject* parent = nullptr);
    ~AnalogMonitor() override;

    AnalogStores& stores() { return stores_; }
    const AnalogStores& stores() const { return stores_; }
    // Sample lines handed to the pipeline since the session began.
    quint64 receivedSampleCount() const { return receivedSamples_; }

    // The unit section's alert settings of one channel, and the averaging of both.
    void readINI_FILE4Alert(KorvexChannelClass& channel);
    void readINI_FILE4Average();
    // Both at once, as a connect loads them.
    void loadUnitSettings();
    // "Alert" or "Datalog" (see analog::ForcedOutputCSVFileUnderConstruction); the files are on
    // the disk when it returns unless a folder holds them.
    platform::Status ForcedOutputCSVFileUnderConstruction(const QString& csvType);

    // Logging starts with these settings of input 0 and 1 handed to the stores, or ends with
    // the partial blocks written while the flag still says logging.
    void beginLogging(const std::array<AnalogLoggingSetting, 2>& inputs);
    void endLogging();
    // The settings as the unit section holds them (what the logging dialog saved).
    void beginLoggingFromSection();

    // How many samples the histories keep (the view's choice).
    void setDataCount(int count);
    int dataCount() const { return dataCount_; }

    // The unit section's value-axis choice was saved: the views take it over.
    void Update_YAxis_DataScale() { emit yAxisScaleChanged(); }

    void closeFiles() override;
    void resetStores() override;

  signals:
    // The averaging settings were read again: the views offer the averaged kinds anew.
    void averagingReloaded();
    void yAxisScaleChanged();

  private:
    void receiveChunk(QByteArrayView chunk) override;
    QString adoptConnectedUnit(const QString& unitName) override;

    AnalogStores stores_;
    SamplePublishing publishing_;
    quint64 receivedSamples_ = 0;
    int dataCount_ = 0;
};

}  // namespace analog
