// The analog chart drawn through the chart view: views, legend, axes, Y ranges from the
// settings file, and the live-chart additions (follow newest, zoom, value under the pointer).
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "analog/ui/AnalogChartComposer.h"
#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"
#include "tests/analog/AnalogTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

using analog::kViewAll;
using analog::kViewCh0;
using analog::kViewCh1;
using analogtest::feed;
using analogtest::OutputFolder;
using analogtest::Sample;
using analogtest::timeOf;
using platform::ChartView;
using Axis = platform::ChartView::Axis;

// Settings section the range keys are written to and that Update_YAxis_DataScale reads from.
const QString kSection = QStringLiteral("127.0.0.2");

// Data n, scaled 10 n, time of n; the unit ends up in the axis titles.
Sample numbered(int n, const std::string& unit) {
    return {timeOf(n), std::to_string(n), std::to_string(10 * n), unit};
}

// A shown chart with its composer, the window's stores and view state, and the menu ticks
// the composer set.
class AnalogChartViewTest : public ::testing::Test {
  protected:
    // The composer is built on the chart, which is named, sized and shown so replots lay out real
    // geometry; menu ticks go into the map, and the settings file lies in a temporary directory
    // removed with the fixture.
    AnalogChartViewTest() : composer(chart) {
        chart.setObjectName(QStringLiteral("MSChart1"));
        chart.resize(1000, 500);
        chart.show();
        setMenuCheck = [this](const QString& item, bool on) { ticks[item] = on; };
        iniFile = iniDir.path() + QStringLiteral("/INI_FILE.ini");
    }

    // Samples 1..count of a channel.
    void feedChannel(int channel, int count, const std::string& unit = "mA") {
        for (int n = 1; n <= count; ++n) {
            // Channel 1's samples start at 101, so the two channels' values never coincide.
            feed(stores, channel, numbered(n + 100 * channel, unit), false, out.context);
        }
    }
    void show(const QString& view) {
        // Switches the view, recording menu ticks through the fixture's setter, then replots at
        // once so the checks see the new view.
        composer.changeView(view, stores, viewer, setMenuCheck);
        chart.replotNow();
    }
    void store(const QString& key, const QString& value) {
        settings::writePrivateProfileString(kSection, key, value, iniFile);
    }
    QString stored(const QString& key) { return settings::getIniValue(key, kSection, iniFile); }

    ChartView chart;
    analogui::AnalogChartComposer composer;
    analog::AnalogStores stores;
    analog::PlotViewer4IPAddrClass viewer;
    OutputFolder out;
    QMap<QString, bool> ticks;
    analog::MenuCheckSetter setMenuCheck;
    QTemporaryDir iniDir;
    QString iniFile;
};

TEST_F(AnalogChartViewTest, SingleViewShowsOneChannelOnThePrimaryAxis) {
    // Thirty samples in 100 rows: row 0 holds 1, row 29 carries sample 30's time, and row 30 is
    // empty.
    feedChannel(0, 30);
    ASSERT_TRUE(composer.prepareChart(stores));
    show(kViewCh0);
    EXPECT_EQ(chart.accessibleName(), QStringLiteral("MSChart1"));
    EXPECT_EQ(chart.rowCount(), 100);
    EXPECT_EQ(chart.columnCount(), 2);
    EXPECT_EQ(chart.cell(0, 0), 1.0);
    EXPECT_TRUE(std::isnan(chart.cell(30, 0)));  // an empty cell stays a gap
    EXPECT_EQ(chart.rowLabel(29), QString::fromStdString(timeOf(30)));
    // Two legend entries, values and alerts; a single view leaves the secondary axis hidden.
    EXPECT_EQ(chart.legendEntryCount(), 2);
    EXPECT_EQ(chart.legendEntryText(1), QStringLiteral("入力0のアラート "));
    EXPECT_FALSE(chart.isAxisVisible(Axis::Secondary));
    EXPECT_EQ(chart.axisTitle(Axis::Primary), QStringLiteral(" 入力0 ( mA ) "));
    EXPECT_EQ(chart.axisTitle(Axis::Category), QStringLiteral("時刻"));
    EXPECT_EQ(chart.chartTitle(), QStringLiteral("入力0：データ値"));
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuView_Channel_0Only")));
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuView_Channel_All")));
}

TEST_F(AnalogChartViewTest, AllViewSwitchesAverageKindsAndUsesTheSecondaryAxis) {
    // Both channels start on averaged kinds with simple averaging flagged.
    stores.Ch0.setCheckNmlAvg(1);
    stores.Ch1.setCheckNmlAvg(1);
    ASSERT_TRUE(stores.Ch0.changeDataTypeInto(2));
    ASSERT_TRUE(stores.Ch1.changeDataTypeInto(3));
    for (int n = 1; n <= 10; ++n) {
        feed(stores, 0, numbered(n, "mA"), false, out.context);
        feed(stores, 1, numbered(100 + n, "V"), false, out.context);
    }
    composer.prepareChart(stores);
    show(kViewAll);

    // The All view moves averaged kinds to their plain ones, averaged raw to raw (0) and averaged
    // scaled to scaled (1), and ticks the matching menu items.
    EXPECT_EQ(stores.Ch0.getDataType(), 0);
    EXPECT_EQ(stores.Ch1.getDataType(), 1);
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuSettingCh0_ChangeData_BeforeScaling")));
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuSettingCh1_ChangeData_AfterScaling")));
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuSettingCh1_ChangeData_AvgScaleData")));
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuView_Channel_All")));
    EXPECT_EQ(viewer.getPlotChannel(), kViewAll);

    EXPECT_EQ(chart.columnCount(), 6);
    EXPECT_EQ(chart.cell(1, 2), 1010.0);  // channel 1 scaled, second arrival
    EXPECT_EQ(chart.chartTitle(), QStringLiteral("入力0：データ値 / 入力1：スケール変換値"));
    // The two line series have empty texts and stay out of the legend.
    ASSERT_EQ(chart.legendEntryCount(), 4);
    EXPECT_EQ(chart.legendEntryText(0), QStringLiteral("入力0"));
    EXPECT_EQ(chart.legendEntryText(1), QStringLiteral("入力1"));
    EXPECT_EQ(chart.legendEntryText(3), QStringLiteral("入力1のアラート "));
    EXPECT_TRUE(chart.isAxisVisible(Axis::Secondary));
    // Channel 1's sample, line and alert columns sit on the secondary axis, so graph 2 is bound to
    // QCustomPlot's second y axis.
    for (int c : {2, 3, 5}) EXPECT_TRUE(chart.seriesStyle(c).secondaryAxis) << "column " << c;
    EXPECT_EQ(chart.customPlot().graph(2)->valueAxis(), chart.customPlot().yAxis2);
    EXPECT_EQ(chart.axisTitle(Axis::Primary), QStringLiteral(" 入力0 ( mA ) "));
    EXPECT_EQ(chart.axisTitle(Axis::Secondary), QStringLiteral(" 入力1 ( V ) "));
    EXPECT_TRUE(chart.isAxisTitleVisible(Axis::Secondary));

    // Back to a single view: two columns, two legend entries, no secondary axis.
    show(kViewCh1);
    EXPECT_EQ(chart.columnCount(), 2);
    EXPECT_EQ(chart.legendEntryCount(), 2);
    EXPECT_FALSE(chart.isAxisVisible(Axis::Secondary));
    EXPECT_EQ(chart.legendEntryText(0), QStringLiteral("入力1"));
}

TEST_F(AnalogChartViewTest, PrepareChartSetsTheFixedLook) {
    ASSERT_TRUE(stores.Ch1.changeDataTypeInto(1));
    feed(stores, 1, numbered(1, "V"), false, out.context);
    ASSERT_TRUE(composer.prepareChart(stores));
    // Before any view is shown, prepareChart sets a one-space title and axis titles without the
    // spaced parentheses used once a view is shown.
    EXPECT_EQ(chart.chartTitle(), QStringLiteral(" "));
    EXPECT_EQ(chart.axisTitle(Axis::Primary), QStringLiteral("入力0"));
    // Channel 1's unit, V, comes from the sample fed before preparing.
    EXPECT_EQ(chart.axisTitle(Axis::Secondary), QStringLiteral("入力1(V)"));
    EXPECT_EQ(chart.customPlot().xAxis->grid()->pen().color(), QColor(200, 200, 200));
    EXPECT_EQ(chart.customPlot().xAxis->labelFont().pointSize(), 12);
}

// --- Y range

struct RangeCase {
    // view is shown and passed to the update; the four strings are the stored keys; the doubles
    // are the expected fixed ranges.
    const char* name;
    QString view;
    QString max0, min0, max1, min1;
    double primaryMin, primaryMax;
    double secondaryMin, secondaryMax;  // NaN: not fixed
};

class YRangeTest : public AnalogChartViewTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(YRangeTest, FixedRangeFromTheUnitSection) {
    const RangeCase& c = GetParam();
    feedChannel(0, 20);
    feedChannel(1, 20);
    store(QStringLiteral("YAxis_DataScale_Text_Maximum_Ch(0)"), c.max0);
    store(QStringLiteral("YAxis_DataScale_Text_Minimum_Ch(0)"), c.min0);
    store(QStringLiteral("YAxis_DataScale_Text_Maximum_Ch(1)"), c.max1);
    store(QStringLiteral("YAxis_DataScale_Text_Minimum_Ch(1)"), c.min1);
    composer.prepareChart(stores);
    // An empty view still shows channel 0 so the chart has content; the update with no view then
    // reads channel 0's keys, giving 10..30.
    show(c.view == QString() ? kViewCh0 : c.view);

    ASSERT_TRUE(composer.Update_YAxis_DataScale(c.view, kSection, iniFile, setMenuCheck)) << c.name;
    composer.redrawChart(stores, viewer);  // the next tick keeps the fixed range
    chart.replotNow();
    EXPECT_FALSE(chart.isAxisAutoRange(Axis::Primary)) << c.name;
    EXPECT_EQ(chart.axisRange(Axis::Primary), std::make_pair(c.primaryMin, c.primaryMax)) << c.name;
    // Ten major divisions: eleven ticks from the minimum to the maximum.
    const QVector<double> majorTicks = chart.customPlot().yAxis->tickVector();
    ASSERT_EQ(majorTicks.size(), 11) << c.name;
    EXPECT_DOUBLE_EQ(majorTicks.front(), c.primaryMin) << c.name;
    EXPECT_DOUBLE_EQ(majorTicks.back(), c.primaryMax) << c.name;
    // Only the All view fixes the secondary axis, from channel 1's keys; elsewhere it stays on
    // auto range.
    if (std::isnan(c.secondaryMin)) {
        EXPECT_TRUE(chart.isAxisAutoRange(Axis::Secondary)) << c.name;
    } else {
        EXPECT_EQ(chart.axisRange(Axis::Secondary), std::make_pair(c.secondaryMin, c.secondaryMax))
            << c.name;
    }
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuView_YAxis_DataScale_Custom"))) << c.name;
    // Default true, so a missing tick fails instead of passing as unticked.
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuView_YAxis_DataScale_Auto"), true)) << c.name;
    EXPECT_EQ(stored(QStringLiteral("mnuView_YAxis_DataScale")), QStringLiteral("CUSTOM"))
        << c.name;
}

// NaN never appears in a real range, so it marks a secondary axis left on auto range.
const double kNotFixed = std::nan("");

// The last case rounds halves to even: 12.5 gives 12 and -3.5 gives -4; channel 1's keys do not
// matter in a channel 0 view.
INSTANTIATE_TEST_SUITE_P(Views, YRangeTest,
                         ::testing::Values(RangeCase{"channel0", kViewCh0, "100", "0", "50", "-50",
                                                     0, 100, kNotFixed, kNotFixed},
                                           RangeCase{"channel1", kViewCh1, "100", "0", "50", "-50",
                                                     -50, 50, kNotFixed, kNotFixed},
                                           RangeCase{"all", kViewAll, "100", "0", "50", "-50", 0,
                                                     100, -50, 50},
                                           RangeCase{"no_view_ticked", QString(), "30", "10", "50",
                                                     "-50", 10, 30, kNotFixed, kNotFixed},
                                           RangeCase{"halves_to_even", kViewCh0, "12.5", "-3.5",
                                                     "1", "0", -4, 12, kNotFixed, kNotFixed}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each damaged pair must make the update fail, leaving the axis range, the custom tick and the
// stored mode as they were.
TEST_F(AnalogChartViewTest, DamagedRangeKeysChangeNothing) {
    feedChannel(0, 10);
    composer.prepareChart(stores);
    show(kViewCh0);
    // AUTO is stored first so a failing update can be seen not to switch the mode.
    store(QStringLiteral("mnuView_YAxis_DataScale"), QStringLiteral("AUTO"));
    const auto autoRange = chart.axisRange(Axis::Primary);
    const struct {
        const char* name;
        QString max, min;
    } cases[] = {{"missing maximum", QString(), "0"},
                 {"not a number", "abc", "0"},
                 {"minimum not below maximum", "5", "5"}};
    for (const auto& c : cases) {
        // The maximum key is removed each round so the missing-maximum case really lacks it, then
        // written again when the case has one.
        settings::deleteIniKey(kSection, QStringLiteral("YAxis_DataScale_Text_Maximum_Ch(0)"),
                               iniFile);
        if (!c.max.isNull()) store(QStringLiteral("YAxis_DataScale_Text_Maximum_Ch(0)"), c.max);
        store(QStringLiteral("YAxis_DataScale_Text_Minimum_Ch(0)"), c.min);
        EXPECT_FALSE(composer.Update_YAxis_DataScale(kViewCh0, kSection, iniFile, setMenuCheck))
            << c.name;
        EXPECT_TRUE(chart.isAxisAutoRange(Axis::Primary)) << c.name;
        EXPECT_EQ(chart.axisRange(Axis::Primary), autoRange) << c.name;
        // Ticks may hold items from showing the view, but never the custom range item.
        EXPECT_TRUE(ticks.isEmpty() ||
                    !ticks.contains(QStringLiteral("mnuView_YAxis_DataScale_Custom")))
            << c.name;
        EXPECT_EQ(stored(QStringLiteral("mnuView_YAxis_DataScale")), QStringLiteral("AUTO"))
            << c.name;
    }
}

// A fixed 900..1000, far from the data, is set first, so fitting back to samples 1..30 shows.
TEST_F(AnalogChartViewTest, AutoRangeFitsTheDataAfterAFixedRange) {
    feedChannel(0, 30);
    composer.prepareChart(stores);
    show(kViewCh0);
    store(QStringLiteral("YAxis_DataScale_Text_Maximum_Ch(0)"), QStringLiteral("1000"));
    store(QStringLiteral("YAxis_DataScale_Text_Minimum_Ch(0)"), QStringLiteral("900"));
    ASSERT_TRUE(composer.Update_YAxis_DataScale(kViewCh0, kSection, iniFile, setMenuCheck));

    composer.setYAxisDataScaleAuto(kSection, iniFile, setMenuCheck);
    EXPECT_TRUE(chart.isAxisAutoRange(Axis::Primary));
    EXPECT_TRUE(chart.isAxisAutoRange(Axis::Secondary));
    // The auto range encloses 1..30 with a margin, but less than 10 above the top.
    const auto [lo, hi] = chart.axisRange(Axis::Primary);
    EXPECT_LT(lo, 1.0);
    EXPECT_GT(hi, 30.0);
    EXPECT_LT(hi, 40.0);
    EXPECT_TRUE(ticks.value(QStringLiteral("mnuView_YAxis_DataScale_Auto")));
    EXPECT_FALSE(ticks.value(QStringLiteral("mnuView_YAxis_DataScale_Custom"), true));
    EXPECT_EQ(stored(QStringLiteral("mnuView_YAxis_DataScale")), QStringLiteral("AUTO"));
}

// --- live-chart additions

TEST_F(AnalogChartViewTest, ZoomStopsFollowingUntilTheSwitchIsOnAgain) {
    feedChannel(0, 100);
    composer.prepareChart(stores);
    show(kViewCh0);
    auto* follow = chart.findChild<QCheckBox*>(QStringLiteral("Check_FollowNewest"));
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->text(), QStringLiteral("最新を追従"));
    EXPECT_TRUE(follow->isChecked());
    // With following on, the category axis shows all 100 rows, half a row beyond each end.
    EXPECT_EQ(chart.axisRange(Axis::Category), std::make_pair(-0.5, 99.5));

    // Zooming by 0.5 halves the 100-row span to 50 and switches following off, which also unticks
    // the checkbox.
    chart.zoomRows(0.5, 80);
    EXPECT_FALSE(chart.followNewest());
    EXPECT_FALSE(follow->isChecked());
    const auto zoomed = chart.axisRange(Axis::Category);
    EXPECT_NEAR(zoomed.second - zoomed.first, 50.0, 1e-9);

    // A new sample and a redraw, as on a live tick, keep the zoomed range while following is off.
    feed(stores, 0, numbered(101, "mA"), false, out.context);
    composer.redrawChart(stores, viewer);
    EXPECT_EQ(chart.axisRange(Axis::Category), zoomed);

    chart.panRows(1000);  // kept within the table
    EXPECT_DOUBLE_EQ(chart.axisRange(Axis::Category).second, 99.5);

    // Ticking the box turns following back on and returns to the full range.
    follow->setChecked(true);
    EXPECT_TRUE(chart.followNewest());
    EXPECT_EQ(chart.axisRange(Axis::Category), std::make_pair(-0.5, 99.5));
}

TEST_F(AnalogChartViewTest, ValueUnderThePointerNamesSeriesTimeAndValue) {
    feedChannel(0, 30);
    composer.prepareChart(stores);
    show(kViewCh0);
    QCustomPlot& plot = chart.customPlot();
    // Pixel position of row 10 at value 11, where sample 11 lies because rows start at sample 1.
    const QPoint onRow10(static_cast<int>(plot.xAxis->coordToPixel(10)),
                         static_cast<int>(plot.yAxis->coordToPixel(11)));
    // pointValueText takes chart coordinates, so the plot-widget point is mapped into the chart.
    const QPoint at = chart.plotWidget().mapTo(&chart, onRow10);
    EXPECT_EQ(chart.pointValueText(at),
              QStringLiteral("入力0　時刻：%1　値：11").arg(QString::fromStdString(timeOf(11))));
    // Eighty pixels below the point no sample is reported, giving an empty text.
    EXPECT_EQ(chart.pointValueText(at + QPoint(0, 80)), QString());

    // A real mouse move over the plot makes the label visible with the same text.
    QMouseEvent move(QEvent::MouseMove, QPointF(onRow10), plot.mapToGlobal(QPointF(onRow10)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&plot, &move);
    auto* label = chart.findChild<QLabel*>(QStringLiteral("Label_PointValue"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), chart.pointValueText(at));
}

// --- the chart view's drawing

TEST(ChartViewDrawingTest, EmptyCellsLeaveGapsAndDrawNoMarker) {
    ChartView chart;
    chart.resize(600, 300);
    chart.show();
    platform::ChartTable table;
    table.reset(11, 2);
    // Column 0 fills rows 0-2 and 8-10 with r % 3, leaving rows 3-7 as a gap; column 1 has a
    // single value at row 5.
    for (int r : {0, 1, 2, 8, 9, 10}) table.setCell(r, 0, r % 3);
    table.setCell(5, 1, 1.0);  // a lone marker
    chart.setTable(table);
    platform::SeriesStyle line;
    line.legendText = QStringLiteral("line");
    line.lineColor = QColor(255, 0, 0);
    line.markerStyle = ChartView::kMarkerNone;
    chart.setSeriesStyle(0, line);
    platform::SeriesStyle marker;
    marker.lineShown = false;
    marker.markerFill = marker.markerOutline = QColor(0, 0, 255);
    chart.setSeriesStyle(1, marker);
    chart.replotNow();

    EXPECT_EQ(chart.legendEntryCount(), 1);  // the marker series has no text
    const QImage image = chart.image();
    ASSERT_EQ(image.size(), chart.plotWidget().size());
    QCustomPlot& plot = chart.customPlot();
    // Lines and markers are antialiased: count pixels mostly of the colour.
    auto reddish = [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 120 && qBlue(p) < 120; };
    auto bluish = [](QRgb p) { return qBlue(p) > 180 && qRed(p) < 120 && qGreen(p) < 120; };
    // Counts matching pixels down the whole image column at the row's x position.
    auto countInColumn = [&](double row, auto isColour) {
        const int x = static_cast<int>(std::lround(plot.xAxis->coordToPixel(row)));
        int n = 0;
        for (int y = 0; y < image.height(); ++y) n += isColour(image.pixel(x, y)) ? 1 : 0;
        return n;
    };
    EXPECT_GT(countInColumn(1.5, reddish), 0);
    EXPECT_EQ(countInColumn(4.0, reddish), 0);  // the gap
    // Row 5 holds the lone blue marker; row 3, empty in column 1, has none.
    EXPECT_GT(countInColumn(5.0, bluish), 0);
    EXPECT_EQ(countInColumn(3.0, bluish), 0);
    // Marker size 50 twips: a disc about 50 / 15 pixels across.
    const int markerX = static_cast<int>(std::lround(plot.xAxis->coordToPixel(5.0)));
    const int markerY = static_cast<int>(std::lround(plot.yAxis->coordToPixel(1.0)));
    int across = 0;
    // Scans eight pixels each side of the marker centre along its row; 50 / 15 is about 3.3, so 3
    // to 5 blue pixels are accepted.
    for (int x = markerX - 8; x <= markerX + 8; ++x)
        across += bluish(image.pixel(x, markerY)) ? 1 : 0;
    EXPECT_GE(across, 3);
    EXPECT_LE(across, 5);
}

// Far more rows than pixels: a line is drawn from its envelope (no more points than the plot
// has pixel columns, every column from its lowest to its highest value, gaps kept), and a
// marker series holds only its non-empty cells, so that the empty ones do not keep QCustomPlot
// from thinning the markers.
TEST(ChartViewDrawingTest, DenseDataIsDrawnPerPixelColumnWithItsGaps) {
    ChartView chart;
    chart.resize(600, 300);
    chart.show();
    constexpr int kRows = 20000;
    platform::ChartTable table;
    table.reset(kRows, 2);
    for (int r = 0; r < kRows; ++r) {
        // Column 0 alternates 0 and 10 except for a gap over rows 8000..11999; column 1 has 5.0 on
        // every even row, 10000 cells.
        if (r < 8000 || r >= 12000) table.setCell(r, 0, r % 2 == 0 ? 0.0 : 10.0);
        if (r % 2 == 0) table.setCell(r, 1, 5.0);
    }
    platform::SeriesStyle line;
    line.legendText = QStringLiteral("line");
    line.lineColor = QColor(255, 0, 0);
    line.markerStyle = ChartView::kMarkerNone;
    chart.setSeriesStyle(0, line);
    platform::SeriesStyle marker;
    marker.lineShown = false;
    marker.markerStyle = ChartView::kMarkerNone;  // counted, not drawn
    chart.setSeriesStyle(1, marker);
    chart.setTable(table);
    chart.replotNow();

    QCustomPlot& plot = chart.customPlot();
    // At most two points per pixel column, its lowest and highest, plus two.
    EXPECT_LE(plot.graph(0)->dataCount(), 2 * chart.plotWidget().width() + 2);
    // The marker graph keeps only its 10000 filled cells, while the table still answers for every
    // cell.
    EXPECT_EQ(plot.graph(1)->dataCount(), kRows / 2);
    EXPECT_EQ(chart.cell(3, 0), 10.0);  // the table itself is kept whole
    EXPECT_TRUE(std::isnan(chart.cell(3, 1)));

    const QImage image = chart.image();
    // Topmost and lowest red pixel in the row's image column, or (height, -1) when there is none.
    auto redRows = [&](double row) {
        const int x = static_cast<int>(std::lround(plot.xAxis->coordToPixel(row)));
        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 120 && qBlue(p) < 120) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return std::make_pair(top, bottom);
    };
    // Where the data alternate, each column's red span must reach from value 10 down to value 0,
    // within one pixel.
    for (double row : {2000.0, 15000.0}) {
        const auto [top, bottom] = redRows(row);
        EXPECT_LE(top, static_cast<int>(std::lround(plot.yAxis->coordToPixel(10.0))) + 1) << row;
        EXPECT_GE(bottom, static_cast<int>(std::lround(plot.yAxis->coordToPixel(0.0))) - 1) << row;
    }
    EXPECT_EQ(redRows(10000.0).second, -1);  // the gap

    // Zoomed in to fewer rows than pixels, every row is a point again.
    chart.setAxisRange(ChartView::Axis::Category, 100, 200);
    EXPECT_EQ(plot.graph(0)->dataCount(), kRows);
}

// refresh replots only a shown chart, and only when the table differs from what was drawn last.
TEST(ChartViewDrawingTest, RefreshDrawsOnlyAShownChartWithSomethingNew) {
    ChartView chart;
    chart.resize(400, 200);
    int replots = 0;
    QObject::connect(&chart.customPlot(), &QCustomPlot::afterReplot, [&] { ++replots; });
    // Waiting lets the plot's own first replot happen, so the count taken next is the baseline.
    QTest::qWait(50);  // the plot's own first drawing
    const int created = replots;
    platform::ChartTable table;
    table.reset(10, 1);
    table.setCell(0, 0, 1.0);
    chart.setTable(table);
    chart.refresh();
    QTest::qWait(50);
    EXPECT_EQ(replots, created);  // hidden

    chart.show();
    // After showing, at least one replot must occur within a second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return replots > created; }, 1000));
    QTest::qWait(50);
    const int shown = replots;
    chart.setTable(table);  // the same content
    chart.refresh();
    QTest::qWait(50);
    EXPECT_EQ(replots, shown);

    table.setCell(1, 0, 2.0);
    chart.setTable(table);
    chart.refresh();
    // Changed content gives exactly one more replot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return replots == shown + 1; }, 1000));
    EXPECT_EQ(chart.cell(1, 0), 2.0);
}

TEST(ChartViewDrawingTest, RowLabelsNameTheTicks) {
    ChartView chart;
    chart.resize(800, 300);
    chart.show();
    platform::ChartTable table;
    table.reset(1000, 1);
    // Each row carries its own index as value and in its label, so a tick's label reveals its row.
    for (int r = 0; r < 1000; ++r) {
        table.setCell(r, 0, r);
        table.rowLabels.append(QStringLiteral("L%1").arg(r));
    }
    chart.setTable(table);
    chart.replotNow();
    const QVector<double> positions = chart.customPlot().xAxis->tickVector();
    const QVector<QString> labels = chart.customPlot().xAxis->tickVectorLabels();
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_LE(positions.size(), 20);  // a thousand rows, a readable number of labels
    for (int i = 0; i < positions.size(); ++i) {
        // Ticks fall on whole rows and show that row's label.
        EXPECT_EQ(positions[i], std::round(positions[i]));
        EXPECT_EQ(labels[i], QStringLiteral("L%1").arg(static_cast<int>(positions[i])));
    }

    // A fixed label interval of 30 rows spaces the ticks 30 apart.
    chart.setRowLabelInterval(30);
    chart.replotNow();
    const QVector<double> every30 = chart.customPlot().xAxis->tickVector();
    ASSERT_GE(every30.size(), 2);
    EXPECT_EQ(every30[1] - every30[0], 30.0);
}

TEST(ChartViewDrawingTest, LegendBesideThePlotAndFontSizes) {
    ChartView chart;
    chart.resize(800, 400);
    chart.show();
    platform::ChartTable table;
    table.reset(3, 1);
    chart.setTable(table);
    platform::SeriesStyle style;
    style.legendText = QStringLiteral("入力0");
    chart.setSeriesStyle(0, style);
    // Legend and title font sizes are set before the replot; only the legend's is checked.
    chart.setLegendFontSize(8);
    chart.setChartTitleFontSize(15);
    chart.replotNow();
    const QRect legend = chart.legendRect();
    EXPECT_FALSE(legend.isEmpty());
    EXPECT_TRUE(chart.rect().contains(legend));
    // The legend lies inside the widget, to the right of the axis rectangle.
    EXPECT_GE(legend.left(), chart.customPlot().axisRect()->rect().right());
    EXPECT_EQ(chart.customPlot().legend->font().pointSize(), 8);
}

}  // namespace
