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

QVector<double> ChartRowTicker::createTickVector(double tickStep, const QCPRange& range) {
    QVector<double> ticks;
    const double step = std::max(1.0, std::round(tickStep));
    const double last = std::min(range.upper, static_cast<double>(rows_ - 1));
    const double first = std::max(0.0, std::ceil(range.lower / step) * step);
    // One tick beyond each end lets the base class place sub-ticks up to the edges.
    for (double t = std::max(0.0, first - step); t <= last + step; t += step) ticks.append(t);
    return ticks;
}

}  // namespace platform
