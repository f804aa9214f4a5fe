/*
 * Produces the byte lines a unit streams, one per call to next. These are either the --sequence
 * lines in a cycle or generated analog lines or counter frames, with the two channels alternating.
 * The call counter produced_ decides the channel, sample index and time stamp. Counter totals
 * build up per channel across calls, so each result depends on how many lines were taken before.
 */
#include "tools/unitsim/SampleSource.h"

#include <QLocale>
#include <cmath>

namespace unitsim {

SampleSource::SampleSource(UnitKind kind, const Options& options)
    : kind_(kind), options_(options) {}

// Whole seconds per sample, never below one: rate 10 gives lround(0.1) = 0 and so 1, while rate
// 0.4 gives lround(2.5) = 3.
int SampleSource::periodSeconds(double rate) {
    return std::max(1, static_cast<int>(std::lround(1.0 / rate)));
}

QByteArray SampleSource::next(const QDateTime& wallClock) {
    const qint64 k = produced_++;
    if (!options_.sequenceLines.isEmpty())
        return options_.sequenceLines[k % options_.sequenceLines.size()].toLatin1() + "\r\n";
    // Two consecutive calls share one sample index and differ in channel. With firstInput 1, k=0
    // gives channel 1 and k=1 gives channel 0, both with n=0; then k=2 gives channel 1 with n=1.
    const int channel = static_cast<int>((k + options_.firstInput) % 2);
    const qint64 n = k / 2;
    const QDateTime time = stamp(n, wallClock);
    return kind_ == UnitKind::Analog ? analogLine(channel, n, time)
                                     : counterFrame(channel, n + 1, time);
}

QDateTime SampleSource::stamp(qint64 sampleIndex, const QDateTime& wallClock) const {
    if (!options_.clockStart) return wallClock;
    const double step = options_.clockStep > 0 ? options_.clockStep : 1.0 / options_.rate;
    // The stamp comes from the sample index, not the call count, so both lines of a pair carry the
    // same time; at rate 10 with no --clock-step, n=3 lands at the start plus 300 ms.
    return options_.clockStart->addMSecs(std::llround(sampleIndex * step * 1000.0));
}

QByteArray SampleSource::analogLine(int channel, qint64 n, const QDateTime& time) const {
    // For example, channel 1 with n=123 gives data 1230 and scaled text "12.30 V"; with --level
    // pair, the first part reads "ch.1 [3 (2)]".
    const qint64 data = 1000 * channel + 10 * (n % 100);
    const QByteArray dataText = QByteArray::number(data);
    const QByteArray scaled = QByteArray::number(data / 100) + '.' +
                              QByteArray::number(data % 100).rightJustified(2, '0') +
                              (channel == 0 ? " mA" : " V");

    QByteArray first = "ch." + QByteArray::number(channel);
    const QByteArray level = QByteArray::number(n % 10);
    if (options_.level == LevelShape::Single) first += " [" + level + "]";
    if (options_.level == LevelShape::Pair)
        first += " [" + level + " (" + QByteArray::number(channel + 1) + ")]";

    LineShape shape = options_.shape;
    if (shape == LineShape::Mixed) {
        static constexpr LineShape cycle[] = {LineShape::Scaled, LineShape::Plain,
                                              LineShape::Quoted, LineShape::QuotedScaled};
        // Mixed chooses the shape by n, so both channel lines of one sample share it.
        shape = cycle[n % 4];
    }
    QByteArray second;
    switch (shape) {
        case LineShape::Plain:
            second = "val(" + dataText + ")";
            break;
        case LineShape::Scaled:
        case LineShape::Mixed:
            second = "val(" + dataText + ") (" + scaled + ")";
            break;
        case LineShape::Quoted:
            second = "\"val(raw)(" + dataText + ")\"";
            break;
        case LineShape::QuotedScaled:
            second = "\"val(raw)(" + dataText + ")\" (" + scaled + ")";
            break;
    }
    return first + ',' + second + ",<" + time.toString("HH:mm:ss").toLatin1() + ">\r\n";
}

QByteArray SampleSource::counterFrame(int channel, qint64 n, const QDateTime& time) {
    const qint64 perPeriod = n % 5 + 1 + channel;
    // totals_ keeps a running sum per channel: channel 0 frames n=1, 2 and 3 carry counts 2, 3 and
    // 4 and totals 2, 5 and 9.
    totals_[channel] += perPeriod;
    // The C locale keeps the weekday abbreviation English whatever the system locale, so the stamp
    // stays ASCII.
    const QByteArray stampText = QLocale::c().toString(time, "yy/MM/dd(ddd)HH:mm:ss").toLatin1();
    return "[[No=" + QByteArray::number(n) + ",Ch=" + QByteArray::number(channel) +
           ",Total=" + QByteArray::number(totals_[channel]) +
           ",Count=" + QByteArray::number(perPeriod) + ",Coef=" + QByteArray::number(channel + 1) +
           ",Time=<" + stampText + ">,Period=" +
           QByteArray::number(options_.framePeriod > 0 ? options_.framePeriod
                                                       : periodSeconds(options_.rate)) +
           "]]\r\n";
}

}  // namespace unitsim
