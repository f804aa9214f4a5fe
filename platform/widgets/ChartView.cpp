#include "platform/widgets/ChartView.h"

#include <qcustomplot.h>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/widgets/ChartRowTicker.h"
#include "platform/widgets/DirectPaint.h"
#include "platform/widgets/MarkerGraph.h"
#include "platform/widgets/PlotSurface.h"

namespace platform {

namespace {

int axisIndex(ChartView::Axis axis) {
    return static_cast<int>(axis);
}

QFont sizedFont(QFont font, int points) {
    if (points > 0) font.setPointSize(points);
    return font;
}

// Fixed divisions with a set number of sub-divisions.
class DivisionTicker : public QCPAxisTickerFixed {
  public:
    explicit DivisionTicker(int subTicks) : subTicks_(subTicks) {}

  protected:
    int getSubTickCount(double) override { return subTicks_; }

  private:
    int subTicks_;
};

// A graph that draws a line with more points than pixel columns as the strip it covers: in
// every pixel column from its lowest to its highest point, reaching halfway to the next column's
// points as a joining stroke would, one solid rectangle per column. A polyline over such data
// paints the same pixels one at a time through the stroker, several times slower.
class BandGraph : public MarkerGraph {
  public:
    using MarkerGraph::MarkerGraph;
    void setBand(bool on) { band_ = on; }

  protected:
    void drawLinePlot(QCPPainter* painter, const QVector<QPointF>& lines) const override {
        if (!band_ || painter->pen().style() == Qt::NoPen) {
            MarkerGraph::drawLinePlot(painter, lines);
            return;
        }
        // Per pixel column (in order) the pixel rows its points reach; NaN marks a gap.
        struct Column {
            double x, top, bottom;
        };
        std::vector<Column> columns;
        columns.reserve(static_cast<std::size_t>(lines.size()));
        for (const QPointF& p : lines) {
            if (std::isnan(p.x()) || std::isnan(p.y())) {
                columns.push_back({ChartTable::kEmpty, 0, 0});
                continue;
            }
            const double x = std::floor(p.x());
            if (!columns.empty() && columns.back().x == x) {
                columns.back().top = std::min(columns.back().top, p.y());
                columns.back().bottom = std::max(columns.back().bottom, p.y());
            } else {
                columns.push_back({x, p.y(), p.y()});
            }
        }
        auto reach = [](const Column& c, const Column& n, double& top, double& bottom) {
            if (std::isnan(n.x)) return;
            if (n.bottom < c.top) top = std::min(top, (n.bottom + c.top) / 2);
            if (n.top > c.bottom) bottom = std::max(bottom, (n.top + c.bottom) / 2);
        };
        // Far outside the plot a point may lie beyond what a pixel index holds.
        auto pixel = [](double v) {
            return static_cast<int>(std::clamp(std::floor(v), -1e8, 1e8));
        };
        std::vector<PixelColumn> strip;
        strip.reserve(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            if (std::isnan(c.x)) continue;
            double top = c.top;
            double bottom = c.bottom;
            if (i > 0) reach(c, columns[i - 1], top, bottom);
            if (i + 1 < columns.size()) reach(c, columns[i + 1], top, bottom);
            strip.push_back({pixel(c.x), pixel(top), pixel(bottom)});
        }
        fillPixelColumns(*painter, strip, painter->pen().color());
    }

  private:
    bool band_ = false;
};

// Equal cell by cell, empty cells (NaN) equal to each other.
bool sameCells(const std::vector<double>& a, const std::vector<double>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](double x, double y) {
        return x == y || (std::isnan(x) && std::isnan(y));
    });
}

bool sameColumns(const std::vector<std::vector<double>>& a,
                 const std::vector<std::vector<double>>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameCells);
}

}  // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), rowTicker_(QSharedPointer<ChartRowTicker>::create()) {
    setAccessibleName(QStringLiteral("MSChart1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plot_ = new PlotSurface(this);
    layout->addWidget(plot_);

    // Everything on one paint buffer: a second one (the overlay layer, which nothing here uses)
    // would be cleared and blended over the first on every drawing.
    plot_->layer(QStringLiteral("overlay"))->setMode(QCPLayer::lmLogical);
    plot_->setNoAntialiasingOnDrag(true);
    plot_->addLayer(QStringLiteral("behind"), plot_->layer(QStringLiteral("main")),
                    QCustomPlot::limBelow);

    title_ = new QCPTextElement(plot_, QStringLiteral(" "), sizedFont(font(), 15));
    plot_->plotLayout()->insertRow(0);
    plot_->plotLayout()->addElement(0, 0, title_);

    // The legend beside the plot, at its top, so it never covers the newest points.
    legend_ = plot_->legend;
    legend_->setVisible(true);
    auto* side = new QCPLayoutGrid;
    plot_->plotLayout()->addElement(1, 1, side);
    plot_->axisRect()->insetLayout()->take(legend_);
    side->addElement(0, 0, legend_);
    side->addElement(1, 0, new QCPLayoutElement(plot_));
    side->setRowStretchFactor(0, 0.001);
    side->setMargins(QMargins(0, 10, 10, 0));
    plot_->plotLayout()->setColumnStretchFactor(1, 0.001);
    legend_->setBorderPen(QPen(QColor(160, 160, 160)));

    plot_->xAxis->setTicker(rowTicker_);
    plot_->xAxis->grid()->setVisible(true);
    plot_->yAxis2->setVisible(false);
    plot_->yAxis2->setTickLabels(true);
    setGridColor(QColor(200, 200, 200));
    showWholeTable();

    // Zoom and pan along the rows only; the value axes follow the rows in view.
    plot_->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    plot_->axisRect()->setRangeDrag(Qt::Horizontal);
    plot_->axisRect()->setRangeZoom(Qt::Horizontal);
    plot_->axisRect()->setRangeDragAxes(plot_->xAxis, nullptr);
    plot_->axisRect()->setRangeZoomAxes(plot_->xAxis, nullptr);
    connect(plot_->xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this,
            [this] { onCategoryRangeChanged(); });
    connect(plot_, &QCustomPlot::mouseMove, this, [this](QMouseEvent* e) { onMouseMove(e); });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this] { setFollowNewest(true); });
    plot_->installEventFilter(this);

    followCheck_ = new QCheckBox(QStringLiteral("最新を追従"), this);
    followCheck_->setObjectName(QStringLiteral("Check_FollowNewest"));
    followCheck_->setChecked(true);
    followCheck_->setToolTip(
        QStringLiteral("オンのときは常に全データを表示します。ホイールで拡大・縮小、ドラッグで移動"
                       "するとオフになります（ダブルクリックで戻ります）。"));
    connect(followCheck_, &QCheckBox::toggled, this, [this](bool on) { setFollowNewest(on); });

    pointLabel_ = new QLabel(this);
    pointLabel_->setObjectName(QStringLiteral("Label_PointValue"));
    pointLabel_->setAccessibleDescription(QStringLiteral("Label_PointValue"));
    pointLabel_->setTextFormat(Qt::PlainText);
    pointLabel_->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255,255,240,235); border: 1px solid #a0a0a0; padding: 2px; }"));
    pointLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pointLabel_->hide();
    placeOverlays();
}

ChartView::~ChartView() = default;

// --- content

QCPGraph* ChartView::graph(int column) const {
    return column >= 0 && column < plot_->graphCount() ? plot_->graph(column) : nullptr;
}

void ChartView::matchSeriesCount(int columns) {
    bool changed = false;
    while (plot_->graphCount() > columns) {
        plot_->removeGraph(plot_->graphCount() - 1);
        changed = true;
    }
    styles_.resize(static_cast<std::size_t>(columns), defaultStyle_);
    fullRows_.resize(static_cast<std::size_t>(columns), false);
    while (plot_->graphCount() < columns) {
        const int column = plot_->graphCount();
        auto* g = new BandGraph(plot_->xAxis, plot_->yAxis);  // owned by the plot
        styles_[static_cast<std::size_t>(column)] = defaultStyle_;
        applyStyle(*g, defaultStyle_);
        changed = true;
    }
    if (changed) {
        for (int c = 0; c < columns; ++c) setSeriesStyle(c, styles_[static_cast<std::size_t>(c)]);
        updateSecondaryAxis();
    }
}

void ChartView::feedSeries(int column) {
    const auto c = static_cast<std::size_t>(column);
    if (c >= columns_.size()) return;
    const std::vector<double>& cells = columns_[c];
    const SeriesStyle& style = styles_[c];
    QSharedPointer<QCPGraphDataContainer> data = plot_->graph(column)->data();
    if (!style.lineShown) {
        // Markers only where a cell has a value: empty cells draw nothing here, and among
        // them QCustomPlot's sampling cannot thin the markers to what the pixels show.
        QVector<QCPGraphData> points;
        points.reserve(rows_);
        for (int r = 0; r < rows_; ++r) {
            const double v = cells[static_cast<std::size_t>(r)];
            if (!std::isnan(v)) points.append(QCPGraphData(r, v));
        }
        data->set(points, true);
        fullRows_[c] = false;
        return;
    }
    const bool markers = style.markerStyle != kMarkerNone && style.markerSizeTwips > 0;
    const auto [from, to] = rowsInView();
    const int pixelColumns = std::max(plot_->width(), 1);
    const bool dense = !markers && to - from > 2 * pixelColumns;
    auto* band = static_cast<BandGraph*>(plot_->graph(column));
    band->setBand(dense);
    // The envelope has already been cut to the pixel columns: sampling it again could only
    // lose columns next to a gap.
    band->setAdaptiveSampling(!dense);
    if (dense) {
        feedEnvelope(*data, cells, from, to, pixelColumns);
        fullRows_[c] = false;
    } else if (fullRows_[c] && data->size() == rows_) {
        // A point on every row as before: only the values change, in place.
        auto it = data->begin();
        for (int r = 0; r < rows_; ++r, ++it) it->value = cells[static_cast<std::size_t>(r)];
    } else {
        QVector<QCPGraphData> points(rows_);
        for (int r = 0; r < rows_; ++r) {
            points[r] = QCPGraphData(r, cells[static_cast<std::size_t>(r)]);
        }
        data->set(points, true);
        fullRows_[c] = true;
    }
}

// A line over many more rows than pixel columns, as its envelope: per pixel column the lowest
// and the highest value, the one nearer the previous column first, so that neighbouring
// columns join with a short stroke (QCustomPlot's own sampling joins each column's top to the
// next one's bottom, painting every dense column twice). A column without values stays a gap.
void ChartView::feedEnvelope(QCPGraphDataContainer& data, const std::vector<double>& cells,
                             int from, int to, int pixelColumns) {
    const int first = std::max(from - 1, 0);  // the line runs on to the plot's edges
    const int last = std::min(to + 1, rows_);
    const double rowsPerColumn = double(last - first) / pixelColumns;
    QVector<QCPGraphData> points;
    points.reserve(2 * pixelColumns + 2);
    double previous = ChartTable::kEmpty;
    for (int b = 0; b < pixelColumns; ++b) {
        const int begin = first + static_cast<int>(b * rowsPerColumn);
        const int end =
            b + 1 == pixelColumns ? last : first + static_cast<int>((b + 1) * rowsPerColumn);
        if (begin >= end) continue;
        double lo = std::numeric_limits<double>::infinity();
        double hi = -lo;
        for (int r = begin; r < end; ++r) {
            const double v = cells[static_cast<std::size_t>(r)];
            if (v < lo) lo = v;  // NaN compares false both ways
            if (v > hi) hi = v;
        }
        if (lo > hi) {
            points.append(QCPGraphData(begin, ChartTable::kEmpty));
            previous = ChartTable::kEmpty;
            continue;
        }
        const bool highFirst =
            !std::isnan(previous) && std::abs(previous - hi) < std::abs(previous - lo);
        const double enter = highFirst ? hi : lo;
        const double leave = highFirst ? lo : hi;
        // Both at the middle of the rows: a bucket is at most one pixel wide, and so both land
        // in the same pixel column.
        const double middle = (begin + end - 1) / 2.0;
        points.append(QCPGraphData(middle, enter));
        if (leave != enter) points.append(QCPGraphData(middle, leave));
        previous = points.last().value;
    }
    data.set(points, true);
}

void ChartView::setTable(const ChartTable& table) {
    const int columns = table.columnCount();
    if (table.rowCount() == rows_ && columns == plot_->graphCount() &&
        table.rowLabels == rowTicker_->labels() && sameColumns(table.columns, columns_)) {
        return;  // nothing new to draw
    }
    // Room for the cells comes before any change, so that running out of memory leaves the
    // chart as it was; the columns keep their storage from one drawing to the next.
    const bool sameColumnCount = columns_.size() == table.columns.size();
    std::vector<std::vector<double>> newColumns;
    if (sameColumnCount) {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            columns_[c].reserve(table.columns[c].size());
        }
    } else {
        newColumns = table.columns;
    }
    changed_ = true;
    matchSeriesCount(columns);
    rows_ = table.rowCount();
    if (sameColumnCount) {
        columns_ = table.columns;
    } else {
        columns_ = std::move(newColumns);
    }
    // Lines follow with the ranges below: what they hold depends on the rows in view.
    for (int c = 0; c < columns; ++c) {
        if (!styles_[static_cast<std::size_t>(c)].lineShown) feedSeries(c);
    }
    rowTicker_->setRows(rows_, table.rowLabels);
    if (following_) {
        showWholeTable();
    } else {
        onCategoryRangeChanged();  // keeps the view within the new rows
    }
    applyRanges();
}

int ChartView::rowCount() const {
    return rows_;
}

int ChartView::columnCount() const {
    return plot_->graphCount();
}

double ChartView::cell(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()) || row < 0 || row >= rows_) {
        return ChartTable::kEmpty;
    }
    return columns_[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
}

QString ChartView::rowLabel(int row) const {
    return rowTicker_->label(row);
}

void ChartView::setRowLabelInterval(int rows) {
    changed_ = true;
    rowTicker_->setInterval(std::max(rows, 0));
}

void ChartView::setDrawEveryRowLabel(bool on) {
    changed_ = true;
    rowTicker_->setEveryLabel(on);
}

// --- series

void ChartView::setDefaultSeriesStyle(const SeriesStyle& style) {
    defaultStyle_ = style;
}

void ChartView::applyStyle(QCPGraph& g, const SeriesStyle& style) {
    if (style.lineShown) {
        g.setLineStyle(QCPGraph::lsLine);
        g.setPen(QPen(style.lineColor, style.lineWidth));
    } else {
        g.setLineStyle(QCPGraph::lsNone);
        g.setPen(QPen(style.markerOutline));
    }
    // Every style number other than "none" is drawn as the filled circle.
    const double size =
        style.markerStyle == kMarkerNone ? 0.0 : style.markerSizeTwips / kTwipsPerPixel;
    if (auto* markers = dynamic_cast<MarkerGraph*>(&g)) {
        markers->setDiscMarker(size, style.markerFill, style.markerOutline);
    }
    g.setName(style.legendText);
    QCPAxis* valueAxis = style.secondaryAxis ? plot_->yAxis2 : plot_->yAxis;
    if (g.valueAxis() != valueAxis) g.setValueAxis(valueAxis);
}

void ChartView::setSeriesStyle(int column, const SeriesStyle& style) {
    QCPGraph* g = graph(column);
    if (g == nullptr) {
        matchSeriesCount(column + 1);
        g = graph(column);
    }
    // Views restyle on every redraw; the same style again changes nothing.
    if (styles_[static_cast<std::size_t>(column)] == style) return;
    changed_ = true;
    const bool lineBefore = styles_[static_cast<std::size_t>(column)].lineShown;
    styles_[static_cast<std::size_t>(column)] = style;
    applyStyle(*g, style);
    if (style.lineShown != lineBefore) feedSeries(column);
    // Rebuilt in column order, leaving out the series without text.
    legend_->clearItems();
    for (int c = 0; c < plot_->graphCount(); ++c) {
        if (!styles_[static_cast<std::size_t>(c)].legendText.isEmpty()) {
            plot_->graph(c)->addToLegend(legend_);
        }
    }
    updateSecondaryAxis();
}

SeriesStyle ChartView::seriesStyle(int column) const {
    return column >= 0 && column < static_cast<int>(styles_.size())
               ? styles_[static_cast<std::size_t>(column)]
               : defaultStyle_;
}

void ChartView::setSeriesDrawOrder(int column, int position) {
    QCPGraph* g = graph(column);
    if (g == nullptr) return;
    changed_ = true;
    g->setLayer(position < 0 ? QStringLiteral("behind") : QStringLiteral("main"));
}

int ChartView::legendEntryCount() const {
    return legend_->itemCount();
}

QString ChartView::legendEntryText(int entry) const {
    auto* item = qobject_cast<QCPPlottableLegendItem*>(legend_->item(entry));
    return item != nullptr ? item->plottable()->name() : QString();
}

QRect ChartView::legendRect() const {
    return legend_->outerRect().translated(plot_->pos());
}

void ChartView::setLegendFontSize(int points) {
    changed_ = true;
    legend_->setFont(sizedFont(legend_->font(), points));
}

void ChartView::updateSecondaryAxis() {
    const bool used = std::any_of(styles_.begin(), styles_.end(),
                                  [](const SeriesStyle& s) { return s.secondaryAxis; });
    plot_->yAxis2->setVisible(used);
}

// --- axes and titles

QCPAxis& ChartView::axis(Axis which) const {
    switch (which) {
        case Axis::Category:
            return *plot_->xAxis;
        case Axis::Primary:
            return *plot_->yAxis;
        case Axis::Secondary:
            break;
    }
    return *plot_->yAxis2;
}

void ChartView::setAxisAutoRange(Axis which) {
    changed_ = true;
    if (which == Axis::Category) {
        setFollowNewest(true);
        return;
    }
    (which == Axis::Primary ? autoPrimary_ : autoSecondary_) = true;
    setAxisDivisions(which, majorDivisions_[axisIndex(which)], minorDivisions_[axisIndex(which)]);
    applyRanges();
}

void ChartView::setAxisRange(Axis which, double minimum, double maximum) {
    changed_ = true;
    if (which == Axis::Category) {
        setFollowNewest(false);
        settingRange_ = true;
        plot_->xAxis->setRange(minimum, maximum);
        settingRange_ = false;
        applyRanges();
        return;
    }
    (which == Axis::Primary ? autoPrimary_ : autoSecondary_) = false;
    QCPAxis& a = axis(which);
    a.setRange(minimum, maximum);
    setAxisDivisions(which, majorDivisions_[axisIndex(which)], minorDivisions_[axisIndex(which)]);
}

bool ChartView::isAxisAutoRange(Axis which) const {
    switch (which) {
        case Axis::Category:
            return following_;
        case Axis::Primary:
            return autoPrimary_;
        case Axis::Secondary:
            break;
    }
    return autoSecondary_;
}

std::pair<double, double> ChartView::axisRange(Axis which) const {
    const QCPRange r = axis(which).range();
    return {r.lower, r.upper};
}

void ChartView::setAxisDivisions(Axis which, int major, int minor) {
    changed_ = true;
    majorDivisions_[axisIndex(which)] = major;
    minorDivisions_[axisIndex(which)] = minor;
    if (which == Axis::Category) return;
    QCPAxis& a = axis(which);
    const int subTicks = std::max(minor, 1) - 1;
    if (!isAxisAutoRange(which) && major > 0) {
        // Exactly `major` divisions from the minimum to the maximum.
        auto ticker = QSharedPointer<DivisionTicker>::create(subTicks);
        ticker->setTickStep(a.range().size() / major);
        ticker->setTickOrigin(a.range().lower);
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssNone);
        a.setTicker(ticker);
    } else {
        auto ticker = QSharedPointer<QCPAxisTicker>::create();
        if (major > 0) ticker->setTickCount(major);
        a.setTicker(ticker);
    }
}

bool ChartView::isAxisVisible(Axis which) const {
    return axis(which).visible();
}

void ChartView::setAxisTitle(Axis which, const QString& text) {
    if (axis(which).label() == text) return;
    changed_ = true;
    axis(which).setLabel(text);
}

QString ChartView::axisTitle(Axis which) const {
    return axis(which).label();
}

void ChartView::setAxisTitleVisible(Axis which, bool visible) {
    QCPAxis& a = axis(which);
    const QColor colour = visible ? QColor(Qt::black) : QColor(Qt::transparent);
    if (a.labelColor() == colour) return;
    changed_ = true;
    a.setLabelColor(colour);
}

bool ChartView::isAxisTitleVisible(Axis which) const {
    return axis(which).labelColor().alpha() != 0;
}

void ChartView::setAxisTitleFontSize(int points) {
    for (QCPAxis* a : {plot_->xAxis, plot_->yAxis, plot_->yAxis2}) {
        const QFont sized = sizedFont(a->labelFont(), points);
        if (sized == a->labelFont()) continue;
        changed_ = true;
        a->setLabelFont(sized);
    }
}

void ChartView::setChartTitle(const QString& text) {
    if (title_->text() == text) return;
    changed_ = true;
    title_->setText(text);
}

QString ChartView::chartTitle() const {
    return title_->text();
}

void ChartView::setChartTitleFontSize(int points) {
    changed_ = true;
    title_->setFont(sizedFont(title_->font(), points));
}

void ChartView::setGridColor(const QColor& color) {
    changed_ = true;
    for (QCPAxis* a : {plot_->xAxis, plot_->yAxis, plot_->yAxis2}) {
        a->grid()->setPen(QPen(color, 0, Qt::SolidLine));
    }
}

// --- ranges

void ChartView::showWholeTable() {
    settingRange_ = true;
    plot_->xAxis->setRange(-0.5, std::max(rows_, 1) - 0.5);
    settingRange_ = false;
}

std::pair<int, int> ChartView::rowsInView() const {
    const QCPRange keys = plot_->xAxis->range();
    const int from = std::clamp(static_cast<int>(std::ceil(keys.lower)), 0, rows_);
    const int to = std::clamp(static_cast<int>(std::floor(keys.upper)) + 1, from, rows_);
    return {from, to};
}

void ChartView::rescaleValueAxis(QCPAxis& valueAxis) {
    const auto [from, to] = rowsInView();
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    const int columns = std::min(plot_->graphCount(), static_cast<int>(columns_.size()));
    for (int c = 0; c < columns; ++c) {
        if (plot_->graph(c)->valueAxis() != &valueAxis) continue;
        const std::vector<double>& cells = columns_[static_cast<std::size_t>(c)];
        for (int r = from; r < to; ++r) {
            const double v = cells[static_cast<std::size_t>(r)];
            if (v < lo) lo = v;  // NaN compares false both ways
            if (v > hi) hi = v;
        }
    }
    if (lo > hi) return;  // nothing to show: keep the range
    const double margin = lo == hi ? std::max(std::abs(lo) * 0.1, 1.0) : (hi - lo) * 0.05;
    valueAxis.setRange(lo - margin, hi + margin);
}

void ChartView::applyRanges() {
    for (int c = 0; c < std::min(plot_->graphCount(), static_cast<int>(columns_.size())); ++c) {
        if (styles_[static_cast<std::size_t>(c)].lineShown) feedSeries(c);
    }
    if (autoPrimary_) rescaleValueAxis(*plot_->yAxis);
    if (autoSecondary_) rescaleValueAxis(*plot_->yAxis2);
    // Smooth lines while points are sparse; where several rows share a pixel column the
    // line is a dense band anyway, and plain lines draw several times faster.
    const bool sparse = plot_->xAxis->range().size() <= plot_->axisRect()->width();
    for (int c = 0; c < plot_->graphCount(); ++c) plot_->graph(c)->setAntialiased(sparse);
}

// --- showing

void ChartView::refresh() {
    if (!changed_ || !isVisible()) return;  // a hidden chart is drawn when it is shown
    changed_ = false;
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::replotNow() {
    changed_ = false;
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

void ChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

QImage ChartView::image() {
    return plot_->toPixmap().toImage();
}

QWidget& ChartView::plotWidget() {
    return *plot_;
}

}  // namespace platform
