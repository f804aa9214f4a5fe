#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

// The content a chart shows: rows are points from left to right, columns are series. An empty
// cell is NaN; it leaves a gap in the line and draws no marker. Row labels name the rows on
// the category axis (one text per row, "" for none).
struct ChartTable {
    static constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();
    static bool isEmpty(double cell) { return std::isnan(cell); }

    // rows x columns of empty cells; the storage is reused, so a table rebuilt on every
    // redraw does not allocate once it has reached its size. Row labels are left as they are.
    void reset(int rowCount, int columnCount) {
        rows = rowCount;
        columns.resize(static_cast<std::size_t>(columnCount));
        for (auto& column : columns) column.assign(static_cast<std::size_t>(rowCount), kEmpty);
    }
    int rowCount() const { return rows; }
    int columnCount() const { return static_cast<int>(columns.size()); }
    double cell(int row, int column) const {
        return columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
    }
    void setCell(int row, int column, double value) {
        columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = value;
    }
    QString rowLabel(int row) const {
        return row < rowLabels.size() ? rowLabels.at(row) : QString();
    }

    int rows = 0;
    std::vector<std::vector<double>> columns;
    QStringList rowLabels;
};

inline constexpr int kMarkerFilledCircle = 9;
inline constexpr int kMarkerNone = 15;

// How one series (one column of the table) is drawn.
struct SeriesStyle {
    // Shown in the legend; a series with an empty text is left out of the legend.
    QString legendText;
    bool lineShown = true;
    QColor lineColor = QColor(0, 0, 0);
    double lineWidth = 1.0;  // pixels
    int markerStyle = kMarkerFilledCircle;
    int markerSizeTwips = 50;  // 15 twips per pixel; 0 hides the markers
    QColor markerFill = QColor(0, 0, 0);
    QColor markerOutline = QColor(0, 0, 0);
    // Drawn against the secondary value axis (on the right).
    bool secondaryAxis = false;

    bool operator==(const SeriesStyle&) const = default;
};

}  // namespace platform
