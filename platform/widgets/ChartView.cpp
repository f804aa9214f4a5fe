#include "platform/widgets/ChartView.h"

#include <qcustomplot.h>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/widgets/ChartRowTicker.h"
#include "platform/widgets/MarkerGraph.h"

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

}  // namespace

ChartView::ChartView(QWidget* parent)
    : QWidget(parent), rowTicker_(QSharedPointer<ChartRowTicker>::create()) {
    setAccessibleName(QStringLiteral("MSChart1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plot_ = new QCustomPlot(this);
    layout->addWidget(plot_);

    plot_->setBackground(Qt::white);
    plot_->axisRect()->setBackground(Qt::white);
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
    while (plot_->graphCount() < columns) {
        const int column = plot_->graphCount();
        // Owned by the plot, which registers it in its constructor.
        QCPGraph* g = new MarkerGraph(plot_->xAxis, plot_->yAxis);
        styles_[static_cast<std::size_t>(column)] = defaultStyle_;
        applyStyle(*g, defaultStyle_);
        changed = true;
    }
    if (changed) {
        for (int c = 0; c < columns; ++c) setSeriesStyle(c, styles_[static_cast<std::size_t>(c)]);
        updateSecondaryAxis();
    }
}

void ChartView::setTable(const ChartTable& table) {
    const int columns = table.columnCount();
    matchSeriesCount(columns);
    rows_ = table.rowCount();
    for (int c = 0; c < columns; ++c) {
        const std::vector<double>& cells = table.columns[static_cast<std::size_t>(c)];
        QSharedPointer<QCPGraphDataContainer> data = plot_->graph(c)->data();
        if (data->size() == rows_) {
            // Same rows as before: only the values change, in place.
            auto it = data->begin();
            for (int r = 0; r < rows_; ++r, ++it) it->value = cells[static_cast<std::size_t>(r)];
        } else {
            QVector<QCPGraphData> points(rows_);
            for (int r = 0; r < rows_; ++r) {
                points[r] = QCPGraphData(r, cells[static_cast<std::size_t>(r)]);
            }
            data->set(points, true);
        }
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
    const QCPGraph* g = graph(column);
    if (g == nullptr || row < 0 || row >= g->data()->size()) return ChartTable::kEmpty;
    return (g->data()->constBegin() + row)->value;
}

QString ChartView::rowLabel(int row) const {
    return rowTicker_->label(row);
}

void ChartView::setRowLabelInterval(int rows) {
    rowTicker_->setInterval(std::max(rows, 0));
}

void ChartView::setDrawEveryRowLabel(bool on) {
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
    styles_[static_cast<std::size_t>(column)] = style;
    applyStyle(*g, style);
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
    if (which == Axis::Category) {
        setFollowNewest(true);
        return;
    }
    (which == Axis::Primary ? autoPrimary_ : autoSecondary_) = true;
    setAxisDivisions(which, majorDivisions_[axisIndex(which)], minorDivisions_[axisIndex(which)]);
    applyRanges();
}

void ChartView::setAxisRange(Axis which, double minimum, double maximum) {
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
    axis(which).setLabel(text);
}

QString ChartView::axisTitle(Axis which) const {
    return axis(which).label();
}

void ChartView::setAxisTitleVisible(Axis which, bool visible) {
    QCPAxis& a = axis(which);
    const QColor colour = visible ? QColor(Qt::black) : QColor(Qt::transparent);
    a.setLabelColor(colour);
}

bool ChartView::isAxisTitleVisible(Axis which) const {
    return axis(which).labelColor().alpha() != 0;
}

void ChartView::setAxisTitleFontSize(int points) {
    for (QCPAxis* a : {plot_->xAxis, plot_->yAxis, plot_->yAxis2}) {
        a->setLabelFont(sizedFont(a->labelFont(), points));
    }
}

void ChartView::setChartTitle(const QString& text) {
    title_->setText(text);
}

QString ChartView::chartTitle() const {
    return title_->text();
}

void ChartView::setChartTitleFontSize(int points) {
    title_->setFont(sizedFont(title_->font(), points));
}

void ChartView::setGridColor(const QColor& color) {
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

void ChartView::rescaleValueAxis(QCPAxis& valueAxis) {
    const QCPRange keys = plot_->xAxis->range();
    const int from = std::clamp(static_cast<int>(std::ceil(keys.lower)), 0, rows_);
    const int to = std::clamp(static_cast<int>(std::floor(keys.upper)) + 1, from, rows_);
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (int c = 0; c < plot_->graphCount(); ++c) {
        QCPGraph* g = plot_->graph(c);
        if (g->valueAxis() != &valueAxis) continue;
        auto it = g->data()->constBegin() + from;
        for (int r = from; r < to; ++r, ++it) {
            const double v = it->value;
            if (v < lo) lo = v;  // NaN compares false both ways
            if (v > hi) hi = v;
        }
    }
    if (lo > hi) return;  // nothing to show: keep the range
    const double margin = lo == hi ? std::max(std::abs(lo) * 0.1, 1.0) : (hi - lo) * 0.05;
    valueAxis.setRange(lo - margin, hi + margin);
}

void ChartView::applyRanges() {
    if (autoPrimary_) rescaleValueAxis(*plot_->yAxis);
    if (autoSecondary_) rescaleValueAxis(*plot_->yAxis2);
    // Smooth lines while points are sparse; where several rows share a pixel column the
    // line is a dense band anyway, and plain lines draw several times faster.
    const bool sparse = plot_->xAxis->range().size() <= plot_->axisRect()->width();
    for (int c = 0; c < plot_->graphCount(); ++c) plot_->graph(c)->setAntialiased(sparse);
}

// --- showing

void ChartView::refresh() {
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void ChartView::replotNow() {
    plot_->replot(QCustomPlot::rpImmediateRefresh);
}

QImage ChartView::image() {
    return plot_->toPixmap().toImage();
}

QWidget& ChartView::plotWidget() {
    return *plot_;
}

}  // namespace platform
