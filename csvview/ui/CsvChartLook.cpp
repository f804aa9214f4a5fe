/*
 * Works out the chart's titles and one series style per table column for a loaded CSV file, then
 * puts them on the chart. setGraphStyle4Csv reads only the record's channel, its
 * results-with-target flag, the alert flag and the colour settings, and returns nullopt when the
 * file cannot be styled, so a caller can refuse the file before the chart changes. Series are
 * pushed in column order: the value series, then one alert-point series or three target and
 * results series. The count always equals csvValueColumns (1, 2 or 4). applyCsvChartLook sets the
 * series by index, then the titles, axes and grid, and refreshes.
 */
#include "csvview/ui/CsvChartLook.h"

#include <QColor>

#include "analog/core/GraphSettingValueClass.h"
#include "counter/core/CTGraphSettingCls.h"

namespace csvview {
namespace {

using platform::ChartView;
using platform::SeriesStyle;

// Divides by the chart's twips per pixel, so 30 twips become 30 / kTwipsPerPixel pixels.
constexpr double kPixelsPerTwip = 1.0 / ChartView::kTwipsPerPixel;
// Pen width 30 twips; a pen width of 0 draws the thinnest line.
constexpr double kValueLineWidth = 30 * kPixelsPerTwip;
// In the same units as kValueLineWidth; used by the three target and results series.
constexpr double kThinLine = 1.0;

// Style of column 0 for a tool channel: channel 0 gets the input-0 legend and any other channel
// the input-1 legend, so it is only called for channels 0 and 1.
SeriesStyle valueSeries(int channel, const analog::GraphSettingValueClass& graph) {
    SeriesStyle s;
    s.legendText = channel == 0 ? QStringLiteral("入力0") : QStringLiteral("入力1");
    s.markerStyle = ChartView::kMarkerFilledCircle;
    s.markerSizeTwips = 50;
    s.markerFill = s.markerOutline = graph.markerColor(channel);
    s.lineShown = true;
    s.lineColor = graph.lineColor(channel);
    s.lineWidth = kValueLineWidth;
    return s;
}

QColor rgb(int r, int g, int b) {
    return QColor(r, g, b);
}

}  // namespace

// The results-with-target flag is checked first, so a target file counts 4 columns even if its
// alert flag is set; setGraphStyle4Csv ignores the alert flag the same way.
int csvValueColumns(const CsvFileRecord& record, const AlertCSVFile4CSVCls& alert) {
    if (record.resultsWithTarget) return 4;
    return alert.getIsAlertCSVFile() ? 2 : 1;
}

std::optional<CsvChartLook> setGraphStyle4Csv(const CsvFileRecord& record,
                                              const AlertCSVFile4CSVCls& alert,
                                              const analog::GraphSettingValueClass& graph,
                                              const counter::CTGraphSettingCls& counterGraph) {
    // A file without a channel line gets no look.
    if (!record.channel) return std::nullopt;
    const int c = *record.channel;
    const bool toolChannel = c == 0 || c == 1;
    // Only a plain file may have a channel other than 0 or 1; it is drawn with a default series
    // style.
    const bool alertFile = !record.resultsWithTarget && alert.getIsAlertCSVFile();
    // Alert and target files draw in their channel's colours: another channel is no tool file.
    if ((alertFile || record.resultsWithTarget) && !toolChannel) return std::nullopt;

    CsvChartLook look;
    look.title = QStringLiteral("  ") + record.fileName + QStringLiteral("  ");
    look.categoryAxisTitle = record.horizontalAxisName;
    look.valueAxisTitle = record.verticalAxisName;
    look.series.push_back(toolChannel ? valueSeries(c, graph) : SeriesStyle());

    // Column 1 of an alert file: markers only, with the line hidden.
    if (alertFile) {
        SeriesStyle point;
        point.legendText = QStringLiteral("アラート検出点") + QChar(0x3000);
        point.markerStyle = ChartView::kMarkerFilledCircle;
        point.markerSizeTwips = 50;
        point.markerFill = point.markerOutline = graph.alertMarkerColor(c);
        point.lineShown = false;
        point.lineColor = Qt::white;
        point.lineWidth = 0;
        look.series.push_back(point);
    } else if (record.resultsWithTarget) {
        const counter::CTGraphSettingCls& g = counterGraph;
        const QColor targetMarker =
            rgb(g.getTargetMarkerColorR(c), g.getTargetMarkerColorG(c), g.getTargetMarkerColorB(c));
        const QColor targetLine =
            rgb(g.getTargetLineColorR(c), g.getTargetLineColorG(c), g.getTargetLineColorB(c));
        SeriesStyle targetPoints;
        // The legend carries the channel number, e.g. channel 1 gives the input-1 target legend.
        targetPoints.legendText = QStringLiteral("入力%1の目標値  ").arg(c);
        targetPoints.markerStyle = g.getTargetMarkerStyle(c);
        targetPoints.markerSizeTwips = g.getTargetMarkerSize(c);
        targetPoints.markerFill = targetPoints.markerOutline = targetMarker;
        targetPoints.lineShown = true;
        targetPoints.lineColor = targetLine;
        targetPoints.lineWidth = kThinLine;

        // The two lines stay out of the legend: their legend texts are empty.
        SeriesStyle resultsLine;
        resultsLine.markerStyle = g.getResultsMarkerStyle(c);
        // Marker size 0 leaves only a line. Only targetPoints shows markers, and its legend entry
        // stands for the target line too, since both use the target colours.
        resultsLine.markerSizeTwips = 0;
        resultsLine.markerFill = resultsLine.markerOutline = rgb(
            g.getResultsMarkerColorR(c), g.getResultsMarkerColorG(c), g.getResultsMarkerColorB(c));
        resultsLine.lineShown = true;
        resultsLine.lineColor =
            rgb(g.getResultsLineColorR(c), g.getResultsLineColorG(c), g.getResultsLineColorB(c));
        resultsLine.lineWidth = kThinLine;

        SeriesStyle targetLineSeries;
        targetLineSeries.markerStyle = g.getTargetMarkerStyle(c);
        targetLineSeries.markerSizeTwips = 0;
        targetLineSeries.markerFill = targetLineSeries.markerOutline = targetMarker;
        targetLineSeries.lineShown = true;
        targetLineSeries.lineColor = targetLine;
        targetLineSeries.lineWidth = kThinLine;

        // The push order is the column order, so these three series style columns 1, 2 and 3 of
        // the table.
        look.series.push_back(targetPoints);
        look.series.push_back(resultsLine);
        look.series.push_back(targetLineSeries);
    }
    return look;
}

// Series i styles table column i. The table must already be set, or later columns have nothing to
// style. Refresh comes last, so every setting shows at once.
void applyCsvChartLook(ChartView& chart, const CsvChartLook& look) {
    for (std::size_t i = 0; i < look.series.size(); ++i) {
        chart.setSeriesStyle(static_cast<int>(i), look.series[i]);
    }
    chart.setChartTitle(look.title);
    chart.setChartTitleFontSize(look.titleFontSize);
    chart.setLegendFontSize(look.legendFontSize);
    chart.setAxisTitle(ChartView::Axis::Category, look.categoryAxisTitle);
    chart.setAxisTitle(ChartView::Axis::Primary, look.valueAxisTitle);
    chart.setAxisAutoRange(ChartView::Axis::Primary);
    chart.setGridColor(QColor(200, 200, 200));
    chart.refresh();
}

}  // namespace csvview
