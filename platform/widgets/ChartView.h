#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSharedPointer>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/ChartTable.h"

class QCustomPlot;
class QCPAxis;
class QCPGraph;
class QCPGraphData;
template <class DataType>
class QCPDataContainer;
using QCPGraphDataContainer = QCPDataContainer<QCPGraphData>;
class QCPLegend;
class QCPTextElement;
class QCheckBox;
class QLabel;
class QMouseEvent;

namespace platform {

class ChartRowTicker;

// A two-dimensional line chart over QCustomPlot that takes its content as a table: rows are
// points on a category axis, columns are series, NaN cells are gaps. Beyond the table it offers
// what users expect of a live chart: wheel zoom and drag pan along the rows, a "最新を追従"
// (follow newest) switch and the value under the mouse pointer.
class ChartView : public QWidget {
    Q_OBJECT

  public:
    enum class Axis { Category, Primary, Secondary };
    static constexpr int kMarkerFilledCircle = platform::kMarkerFilledCircle;
    static constexpr int kMarkerNone = platform::kMarkerNone;
    static constexpr double kTwipsPerPixel = 15.0;

    explicit ChartView(QWidget* parent = nullptr);
    ~ChartView() override;

    // --- content
    // Copies the cells and row labels; series are added or removed to match the columns
    // (new ones take the default style). Auto-ranged axes follow the new data. A std::bad_alloc
    // from copying the cells leaves the chart as it was.
    void setTable(const ChartTable& table);
    int rowCount() const;
    int columnCount() const;
    double cell(int row, int column) const;  // NaN when empty
    QString rowLabel(int row) const;
    // A category tick every `rows` rows; 0 lets the chart choose so labels never overlap.
    void setRowLabelInterval(int rows);
    // Draws a label at every tick, even where labels would crowd.
    void setDrawEveryRowLabel(bool on);

    // --- series
    void setDefaultSeriesStyle(const SeriesStyle& style);
    void setSeriesStyle(int column, const SeriesStyle& style);
    SeriesStyle seriesStyle(int column) const;
    // -1 draws the series beneath all others; 0 or more among the others, in column order.
    void setSeriesDrawOrder(int column, int position);
    int legendEntryCount() const;
    QString legendEntryText(int entry) const;
    // In this widget's coordinates.
    QRect legendRect() const;
    void setLegendFontSize(int points);

    // --- axes and titles
    void setAxisAutoRange(Axis axis);
    void setAxisRange(Axis axis, double minimum, double maximum);
    bool isAxisAutoRange(Axis axis) const;
    std::pair<double, double> axisRange(Axis axis) const;
    // Fixed ranges get exactly `major` divisions; each split into `minor` parts.
    void setAxisDivisions(Axis axis, int major, int minor);
    bool isAxisVisible(Axis axis) const;
    void setAxisTitle(Axis axis, const QString& text);
    QString axisTitle(Axis axis) const;
    void setAxisTitleVisible(Axis axis, bool visible);
    bool isAxisTitleVisible(Axis axis) const;
    void setAxisTitleFontSize(int points);
    void setChartTitle(const QString& text);
    QString chartTitle() const;
    void setChartTitleFontSize(int points);
    void setGridColor(const QColor& color);

    // --- showing
    // Draws on the next pass of the event loop (several changes, one drawing); only when
    // something changed since the last drawing, and not while the chart is hidden (it is
    // drawn when it is shown).
    void refresh();
    // Draws now.
    void replotNow();
    // The chart as drawn, without the follow switch and pointer value laid over it.
    QImage image();
    // The drawing surface alone (for a screen copy without the overlays).
    QWidget& plotWidget();
    QCustomPlot& customPlot() { return *plot_; }

    // --- live-chart additions
    bool followNewest() const { return following_; }
    void setFollowNewest(bool on);
    // Zooms the category axis around a row by a factor (< 1 zooms in), as the wheel does.
    void zoomRows(double factor, double centerRow);
    // Shifts the category axis by a number of rows, as a drag does.
    void panRows(double rows);
    // The text shown for a point near a position of this widget; empty when none is near.
    QString pointValueText(const QPoint& position) const;

  signals:
    void followNewestChanged(bool on);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCPGraph* graph(int column) const;
    void matchSeriesCount(int columns);
    void feedSeries(int column);
    void feedEnvelope(QCPGraphDataContainer& data, const std::vector<double>& cells, int from,
                      int to, int pixelColumns);
    std::pair<int, int> rowsInView() const;  // [first, end) of the whole rows in view
    void applyStyle(QCPGraph& graph, const SeriesStyle& style);
    void updateSecondaryAxis();
    void applyRanges();
    void showWholeTable();
    void rescaleValueAxis(QCPAxis& axis);
    void onCategoryRangeChanged();
    void onMouseMove(QMouseEvent* event);
    void placeOverlays();
    QCPAxis& axis(Axis axis) const;

    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QCPLegend* legend_ = nullptr;
    QSharedPointer<ChartRowTicker> rowTicker_;
    QCheckBox* followCheck_ = nullptr;
    QLabel* pointLabel_ = nullptr;
    // The table as given; the series may hold fewer points (markers only where cells have values).
    std::vector<std::vector<double>> columns_;
    std::vector<SeriesStyle> styles_;
    std::vector<bool> fullRows_;  // the series holds a point on every row
    SeriesStyle defaultStyle_;
    int rows_ = 0;
    bool autoPrimary_ = true;
    bool autoSecondary_ = true;
    int majorDivisions_[3] = {0, 0, 0};
    int minorDivisions_[3] = {0, 0, 0};
    bool following_ = true;
    bool settingRange_ = false;
    bool changed_ = true;  // something to draw since the last drawing
};

}  // namespace platform
