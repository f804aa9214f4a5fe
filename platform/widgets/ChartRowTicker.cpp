#include "platform/widgets/ChartRowTicker.h"

#include <algorithm>
#include <cmath>

namespace platform {

double ChartRowTicker::getTickStep(const QCPRange& range) {
    if (interval_ > 0) return interval_;
    if (everyLabel_) return 1.0;
    // The base class picks 1, 2, 2.5, 5 × 10^k; rows are whole, so round up to a row.
    return std::max(1.0, std::ceil(QCPAxisTicker::getTickStep(range)));
}

int ChartRowTicker::getSubTickCount(double tickStep) {
    // A sub-tick on every row while they stay few; none when the rows are dense.
    const int rows = static_cast<int>(std::lround(tickStep));
    return rows > 1 && rows <= 10 ? rows - 1 : 0;
}

QString ChartRowTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
    return label(static_cast<int>(std::lround(tick)));
}

int ChartRowTicker::runStart(int row, int previousTick) const {
    // Rows without a label text of their own share the empty one.
    static const QString kNone;
    const auto text = [this](int r) -> const QString& {
        return r < labels_.size() ? labels_.at(r) : kNone;
    };
    const QString& own = text(row);
    int first = row;
    while (first > 0 && text(first - 1) == own) {
        if (first - 1 == previousTick) return -1;
        --first;
    }
    return first;
}

QVector<double> ChartRowTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks;
    const double step = std::max(1.0, std::round(tickStep));
    const double last = std::min(range.upper, static_cast<double>(rows_ - 1));
    const double first = std::max(0.0, std::ceil(range.lower / step) * step);
    // A step or every label the caller asked for is kept as it is.
    const bool onLabelRuns = interval_ == 0 && !everyLabel_;
    int previous = -1;
    // One tick beyond each end lets the base class place sub-ticks up to the edges.
    for (double t = std::max(0.0, first - step); t <= last + step; t += step) {
        int row = static_cast<int>(t);
        if (onLabelRuns && row < rows_) row = runStart(row, ticks.isEmpty() ? -1 : previous);
        if (row < 0 || (!ticks.isEmpty() && row <= previous)) continue;
        ticks.append(row);
        previous = row;
    }
    return ticks;
}

QVector<double> ChartRowTicker::createSubTickVector(int subTickCount,
                                                    const QVector<double>& ticks) {
    QVector<double> subTicks;
    if (subTickCount <= 0) return subTicks;
    for (qsizetype i = 1; i < ticks.size(); ++i) {
        for (double row = ticks[i - 1] + 1; row < ticks[i]; ++row) subTicks.append(row);
    }
    return subTicks;
}

}  // namespace platform
