#pragma once

#include <QByteArray>
#include <QDateTime>
#include <array>

#include "tools/unitsim/Options.h"

namespace unitsim {

// The deterministic stream of one unit: analog lines or counter frames, both channels in
// turn, or the lines of a sequence file. Each call gives the next line with its CR LF.
class SampleSource {
  public:
    SampleSource(UnitKind kind, const Options& options);

    QByteArray next(const QDateTime& wallClock);
    qint64 produced() const { return produced_; }

    // Seconds a counter frame covers (its last field).
    static int periodSeconds(double rate);

  private:
    QDateTime stamp(qint64 sampleIndex, const QDateTime& wallClock) const;
    QByteArray analogLine(int channel, qint64 n, const QDateTime& time) const;
    QByteArray counterFrame(int channel, qint64 n, const QDateTime& time);

    UnitKind kind_;
    const Options& options_;
    qint64 produced_ = 0;
    std::array<qint64, 2> totals_{0, 0};
};

}  // namespace unitsim
