/*
 * Tests the free functions that turn counter settings and samples into chart content.
 * Initialize_MSChartWithTargetSetting lays one input's target list onto a CTChartWithTarget.
 * targetChartLook and resultsChartSeries take titles and series styles from CTGraphSettingCls.
 * isNewWorkDay decides whether the start time has been passed between a reference stamp and now.
 * buildResultsChartTable fills a table from the histories of two channels. Expected cells are
 * compared as 'row=value' text, so a failure shows whole rows.
 */
#include "counter/core/CounterChartContent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "counter/core/CTChannelClass.h"
#include "counter/core/CTChartWithTarget.h"
#include "counter/core/CTGraphSettingCls.h"
#include "counter/core/CTTargetSettingCls.h"
#include "tests/support/QtPrinters.h"

namespace {

using counter::CounterSeriesLook;
using counter::CTChannelClass;
using counter::CTChartWithTarget;
using counter::CTGraphSettingCls;
using counter::CTTargetSettingCls;
using counter::ResultsChartMode;
using platform::ChartTable;

// A time of day and the target value set for it.
struct Target {
    int hour;
    int minute;
    int value;
};

// Writes the start with value 0 first and then each entry in list order, unsorted, so order
// handling is left to the code under test.
void addList(CTTargetSettingCls& t, int input, Target start, const std::vector<Target>& list) {
    t.setTargetSetting(input, start.hour, start.minute, 0);
    for (const Target& e : list) t.setTargetSetting(input, e.hour, e.minute, e.value);
}

// Rows holding a label, as "row=label".
QStringList labelledRows(const ChartTable& table) {
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r) {
        // Only non-empty labels are listed, so a mismatch shows just the rows that carry a time.
        if (!table.rowLabel(r).isEmpty()) out << QString::number(r) + u'=' + table.rowLabel(r);
    }
    return out;
}

// Rows holding a cell in a column, as "row=value".
QStringList filledRows(const ChartTable& table, int column) {
    QStringList out;
    for (int r = 0; r < table.rowCount(); ++r) {
        const double v = table.cell(r, column);
        // The 'g' format with 17 digits prints values such as 4294967294 in full instead of in
        // exponent form.
        if (!ChartTable::isEmpty(v)) out << QString::number(r) + u'=' + QString::number(v, 'g', 17);
    }
    return out;
}

TEST(TargetChartSetup, PlacesEveryEntryAtItsMinute) {
    struct Case {
        const char* name;
        Target start;
        std::vector<Target> targets;
        int length;
        QStringList labels;
        QStringList points;
    };
    // Rows count minutes from the start: 10:00 is 90 after 08:30, 01:00 is 180 after 22:00 across
    // midnight, and an unordered list still lands by time. A start alone gives length 0. The 25:00
    // entry is skipped, and the length ends at 09:00, 30 minutes in.
    const Case cases[] = {
        {"day shift from 08:30",
         {8, 30, 0},
         {{10, 0, 100}, {12, 0, 200}, {17, 30, 400}},
         540,
         {"0=08:30", "90=10:00", "210=12:00", "540=17:30"},
         {"0=0", "90=100", "210=200", "540=400"}},
        {"night shift 22:00 to 02:00",
         {22, 0, 0},
         {{23, 30, 100}, {1, 0, 200}, {2, 0, 300}},
         240,
         {"0=22:00", "90=23:30", "180=01:00", "240=02:00"},
         {"0=0", "90=100", "180=200", "240=300"}},
        {"hand-edited list out of time order",
         {8, 30, 0},
         {{17, 30, 400}, {12, 0, 200}},
         540,
         {"0=08:30", "210=12:00", "540=17:30"},
         {"0=0", "210=200", "540=400"}},
        {"only a start", {8, 30, 0}, {}, 0, {"0=08:30"}, {"0=0"}},
        {"an entry that is no time of day",
         {8, 30, 0},
         {{25, 0, 7}, {9, 0, 50}},
         30,
         {"0=08:30", "30=09:00"},
         {"0=0", "30=50"}},
    };
    for (const Case& c : cases) {
        CTTargetSettingCls targets;
        addList(targets, 1, c.start, c.targets);
        CTChartWithTarget chart;
        // The chart already has a length of 1000 and a result, so the test also proves that the
        // setup replaces the length and clears the result.
        chart.setChartLength(1000);
        ASSERT_TRUE(chart.setActualResults(5, "15/01/31(Sat)08:35:00", 3));
        counter::Initialize_MSChartWithTargetSetting(chart, targets, 1);
        const ChartTable& table = chart.getInterpolatedChartData();
        EXPECT_EQ(chart.getChartLength(), c.length) << c.name;
        EXPECT_EQ(table.rowCount(), c.length + 1) << c.name;
        EXPECT_EQ(labelledRows(table), c.labels) << c.name;
        EXPECT_EQ(filledRows(table, CTChartWithTarget::kTargetPoints), c.points) << c.name;
        EXPECT_EQ(filledRows(table, CTChartWithTarget::kResultsPoints), QStringList()) << c.name;
        EXPECT_EQ(chart.firstActualResultsIndex(), -1) << c.name;
        // The line is drawn up to the end and not beyond.
        EXPECT_FALSE(ChartTable::isEmpty(table.cell(c.length, CTChartWithTarget::kTargetLine)))
            << c.name;
    }
}

TEST(TargetChartSetup, TheTargetLineRisesFromZero) {
    CTTargetSettingCls targets;
    // From 08:30 to 08:40 the length is 10, and the line rises from 0 to 100 in steps of 10.
    addList(targets, 0, {8, 30, 0}, {{8, 40, 100}});
    CTChartWithTarget chart;
    counter::Initialize_MSChartWithTargetSetting(chart, targets, 0);
    EXPECT_EQ(filledRows(chart.getInterpolatedChartData(), CTChartWithTarget::kTargetLine),
              (QStringList{"0=0", "1=10", "2=20", "3=30", "4=40", "5=50", "6=60", "7=70", "8=80",
                           "9=90", "10=100"}));
    EXPECT_EQ(chart.getTargetSetting_Timestamp(10), "08:40");
}

TEST(TargetChartSetup, TitleAndSeriesOfEachInput) {
    const CTGraphSettingCls graph;
    CTTargetSettingCls targets;
    addList(targets, 0, {8, 30, 0}, {});
    addList(targets, 1, {8, 30, 0}, {{9, 0, 10}});
    CTChartWithTarget chart0;
    CTChartWithTarget chart1;
    counter::Initialize_MSChartWithTargetSetting(chart0, targets, 0);
    counter::Initialize_MSChartWithTargetSetting(chart1, targets, 1);

    // Input 0 holds only its start, so its chart keeps a single row and gets a different title
    // from input 1.
    const counter::TargetChartLook look0 = counter::targetChartLook(chart0, graph, 0);
    EXPECT_EQ(look0.title, "  目標値を設定してください  ");
    EXPECT_EQ(chart0.getInterpolatedChartData().rowCount(), 1);
    const counter::TargetChartLook look1 = counter::targetChartLook(chart1, graph, 1);
    EXPECT_EQ(look1.title, "  入力1と目標値  ");
    EXPECT_EQ(look1.titleFontSize, 15);
    EXPECT_EQ(look1.categoryAxisTitle, "時刻");
    EXPECT_EQ(look1.valueAxisTitle, " 実績 ");
    EXPECT_EQ(look1.axisTitleFontSize, 12);
    EXPECT_EQ(look1.rowsPerTick, 30);
    // Series 0 and 2 share input 1's results colours, and 1 and 3 share its target colours; the
    // last two have no legend text, style 15 and size 0.
    const std::array<CounterSeriesLook, 4> expected = {{
        {"入力1", 9, 50, {0, 0, 255}, {100, 100, 255}},
        {"入力1の目標値  ", 9, 50, {0, 130, 130}, {80, 130, 130}},
        {"", 15, 0, {0, 0, 255}, {100, 100, 255}},
        {"", 15, 0, {0, 130, 130}, {80, 130, 130}},
    }};
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(look1.series[s], expected[s]) << "series " << s;
    }
    EXPECT_EQ(look0.series[0].legendText, "入力0");
    EXPECT_EQ(look0.series[0].markerColor, (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(look0.series[1].legendText, "入力0の目標値  ");
    EXPECT_EQ(look0.series[3].lineColor, (std::array<int, 3>{80, 80, 80}));
}

TEST(GraphSetting, StylesSetAtConstructionAndChangedColours) {
    CTGraphSettingCls g;
    // The styles are set by the constructor; the third input has none and reads 0.
    // Class_Initialize discards the changed colours, and input 1's results marker blue returns to
    // 255.
    EXPECT_EQ(g.getTargetMarkerColorG(0), 80);
    EXPECT_EQ(g.getTargetLineColorR(1), 80);
    EXPECT_EQ(g.getTargetMarkerSize(1), 50);
    EXPECT_EQ(g.getResultsMarkerStyle(0), 9);
    g.setResultsMarkerColor(1, 1, 2, 3);
    g.setResultsLineColor(0, 4, 5, 6);
    EXPECT_EQ(g.getResultsMarkerColorB(1), 3);
    EXPECT_EQ(g.getResultsLineColorG(0), 5);
    EXPECT_EQ(g.getResultsMarkerColorR(2), 0);  // the third input has no style
    g.Class_Initialize();
    EXPECT_EQ(g.getResultsMarkerColorB(1), 255);
}

TEST(NewWorkDay, StartTimePassedSinceTheReference) {
    struct Case {
        const char* name;
        Target start;
        const char* previous;  // the channel's previous sample
        const char* latest;    // the chart's latest result
        const char* now;
        bool newDay;
    };
    // A new day is reported when the start minute lies after the reference and no later than now.
    // The reference is the channel's previous sample, or else the chart's latest result. A stamp a
    // day or more older counts as passed, and a clock set back does not. With the date 00/00/00
    // only the clocks are compared, wrapping at midnight, so 09:00 to 08:45 goes round through
    // 08:30. A missing clock on either side gives false.
    const Case cases[] = {
        {"start between the two",
         {8, 30, 0},
         "15/01/31(Sat)08:29:50",
         "",
         "15/01/31(Sat)08:31:00",
         true},
        {"now at the start",
         {8, 30, 0},
         "15/01/31(Sat)08:29:50",
         "",
         "15/01/31(Sat)08:30:00",
         true},
        {"previous at the start",
         {8, 30, 0},
         "15/01/31(Sat)08:30:10",
         "",
         "15/01/31(Sat)08:31:00",
         false},
        {"same minute", {8, 30, 0}, "15/01/31(Sat)08:29:00", "", "15/01/31(Sat)08:29:59", false},
        {"midnight start over midnight",
         {0, 0, 0},
         "15/01/31(Sat)23:59:00",
         "",
         "15/02/01(Sun)00:01:00",
         true},
        {"night shift starts",
         {22, 0, 0},
         "15/01/31(Sat)21:59:30",
         "",
         "15/01/31(Sat)22:00:05",
         true},
        {"night shift goes on over midnight",
         {22, 0, 0},
         "15/01/31(Sat)23:59:30",
         "",
         "15/02/01(Sun)00:00:05",
         false},
        {"nothing to compare with", {8, 30, 0}, "", "", "15/01/31(Sat)08:31:00", false},
        {"reconnect the next morning",
         {8, 30, 0},
         "",
         "15/01/31(Sat)16:59:00",
         "15/02/01(Sun)09:00:00",
         true},
        {"reconnect the same day",
         {8, 30, 0},
         "",
         "15/01/31(Sat)10:00:00",
         "15/01/31(Sat)11:00:00",
         false},
        {"reconnect a day later at the same minute",
         {8, 30, 0},
         "",
         "15/01/30(Fri)10:00:00",
         "15/01/31(Sat)10:00:00",
         true},
        {"the previous sample wins over the chart",
         {8, 30, 0},
         "15/01/31(Sat)08:00:00",
         "15/01/30(Fri)16:00:00",
         "15/01/31(Sat)08:10:00",
         false},
        {"a day apart from the start minute",
         {8, 30, 0},
         "15/01/30(Fri)08:30:00",
         "",
         "15/01/31(Sat)08:31:00",
         true},
        {"clock set back", {8, 30, 0}, "15/01/31(Sat)09:00:00", "", "15/01/31(Sat)08:45:00", false},
        // A unit whose clock was never set: the clocks alone decide, wrapping at midnight.
        {"no date, previous at the start",
         {8, 30, 0},
         "00/00/00(Sun)08:30:00",
         "",
         "00/00/00(Sun)08:31:00",
         false},
        {"no date, clock set back",
         {8, 30, 0},
         "00/00/00(Sun)09:00:00",
         "",
         "00/00/00(Sun)08:45:00",
         true},
        {"no date, over midnight",
         {0, 0, 0},
         "00/00/00(Sun)23:59:00",
         "",
         "00/00/00(Sun)00:01:00",
         true},
        {"stamp without a clock", {8, 30, 0}, "15/01/31(Sat)08:29:00", "", "15/01/31(Sat)", false},
        {"reference without a clock", {8, 30, 0}, "garbage", "", "15/01/31(Sat)08:31:00", false},
    };
    for (const Case& c : cases) {
        CTTargetSettingCls targets;
        // Each input gets one entry a minute after its start, so its list holds more than the
        // start.
        addList(targets, 0, c.start, {{c.start.hour, c.start.minute + 1, 10}});
        CTChartWithTarget chart;
        // The chart needs a length before a result can be set; the latest result goes to row 0
        // only when the case gives one.
        chart.setChartLength(1439);
        if (*c.latest) {
            ASSERT_TRUE(chart.setActualResults(0, c.latest, 1)) << c.name;
        }
        EXPECT_EQ(counter::isNewWorkDay(targets, 0, chart, c.previous, c.now), c.newDay) << c.name;
    }
}

// Three samples of each input; input 1 may hold fewer.
struct Sample {
    int countSum;
    int coeff;
    const char* stamp;
};

void feed(CTChannelClass& channel, const std::vector<Sample>& samples) {
    int seq = 0;
    // Seq counts from 1 in list order, and the per-interval count is always 0.
    for (const Sample& s : samples) channel.setStreamData(++seq, s.countSum, 0, s.coeff, s.stamp);
}

TEST(ResultsChartTable, OldestFirstWithEmptyRowsAfterTheNewest) {
    CTChannelClass ch0;
    CTChannelClass ch1;
    feed(ch0, {{1, 2, "15/01/31(Sat)08:45:10"},
               {2, 3, "15/01/31(Sat)08:45:20"},
               {2147483647, 2, "15/01/31(Sat)08:45:30"}});
    feed(ch1, {{10, 1, "15/01/31(Sat)08:45:11"}, {20, 1, "15/01/31(Sat)08:45:21"}});
    CTTargetSettingCls targets;
    ChartTable table;
    // Rows run oldest first, so row r reads history index oldestID − r, and the default history
    // gives ten rows. Input 0 yields 1 × 2, 2 × 3 and 2147483647 × 2. Labels are the clock part of
    // input 0's stamps.
    counter::buildResultsChartTable(ch0, ch1, targets, table);
    ASSERT_EQ(table.rowCount(), 10);
    ASSERT_EQ(table.columnCount(), 2);
    // Each count with the coefficient it came with, 64-bit.
    EXPECT_EQ(filledRows(table, 0), (QStringList{"0=2", "1=6", "2=4294967294"}));
    // Both inputs are read at input 0's history index; input 1 holds two samples, so the
    // oldest row has nothing of it yet.
    EXPECT_EQ(filledRows(table, 1), (QStringList{"1=10", "2=20"}));
    EXPECT_EQ(labelledRows(table), (QStringList{"0=08:45:10", "1=08:45:20", "2=08:45:30"}));
}

TEST(ResultsChartTable, TargetColumnsOfTheInputsWithAList) {
    struct Case {
        const char* name;
        bool list0;
        bool list1;
        std::vector<double> targetColumns;
    };
    const Case cases[] = {
        {"none", false, false, {}},
        {"input 0", true, false, {100}},
        {"input 1", false, true, {300}},
        {"both", true, true, {100, 300}},
    };
    CTChannelClass ch0;
    CTChannelClass ch1;
    feed(ch0, {{5, 1, "15/01/31(Sat)09:15:00"}});
    for (const Case& c : cases) {
        CTTargetSettingCls targets;
        if (c.list0) addList(targets, 0, {8, 30, 0}, {{10, 0, 100}});
        if (c.list1) addList(targets, 1, {8, 30, 0}, {{10, 0, 300}});
        for (int input = 0; input < 2; ++input) {
            (void)targets.searchTargetIndexId(input, "15/01/31(Sat)09:15:00");
        }
        ChartTable table;
        // Thirty stale labels are present, so the test proves the build replaces them with ten
        // rather than keeping or appending to them.
        table.rowLabels = QStringList(30, "old");
        counter::buildResultsChartTable(ch0, ch1, targets, table);
        ASSERT_EQ(table.columnCount(), 2 + static_cast<int>(c.targetColumns.size())) << c.name;
        EXPECT_EQ(table.rowLabels.size(), 10) << c.name;
        for (std::size_t t = 0; t < c.targetColumns.size(); ++t) {
            for (int r = 0; r < table.rowCount(); ++r) {  // a flat line over every row
                // At 09:15, between the 08:30 start and the 10:00 entry, each target column holds
                // the 10:00 value on every row.
                EXPECT_EQ(table.cell(r, 2 + static_cast<int>(t)), c.targetColumns[t])
                    << c.name << " row " << r;
            }
        }
        EXPECT_EQ(labelledRows(table), QStringList{"0=09:15:00"}) << c.name;
    }
}

TEST(ResultsChartTable, ModesAndTheirSeries) {
    struct Case {
        bool list0;
        bool list1;
        bool connected;
        const char* mode;
        QStringList legends;
    };
    const Case cases[] = {
        {false, false, true, "All", {"入力0", "入力1"}},
        {true, false, true, "All+Target_0", {"入力0", "入力1", "入力0の目標値  "}},
        {false, true, true, "All+Target_1", {"入力0", "入力1", "入力1の目標値  "}},
        {true,
         true,
         true,
         "All+Target_All",
         {"入力0", "入力1", "入力0の目標値  ", "入力1の目標値  "}},
        {true, true, false, "All", {"入力0", "入力1"}},
    };
    const CTGraphSettingCls graph;
    for (const Case& c : cases) {
        CTTargetSettingCls targets;
        if (c.list0) addList(targets, 0, {8, 30, 0}, {});
        if (c.list1) addList(targets, 1, {8, 30, 0}, {});
        // The mode adds a target series for each input whose list is set, and none at all when the
        // second argument is false.
        const ResultsChartMode mode = counter::resultsChartMode(targets, c.connected);
        EXPECT_EQ(counter::resultsChartModeText(mode), c.mode) << c.mode;
        const std::vector<CounterSeriesLook> series = counter::resultsChartSeries(mode, graph);
        QStringList legends;
        for (const CounterSeriesLook& s : series) legends << s.legendText;
        EXPECT_EQ(legends, c.legends) << c.mode;
        for (std::size_t s = 2; s < series.size(); ++s) {
            EXPECT_EQ(series[s].markerStyle, 15) << c.mode;  // target lines have no markers
        }
    }
    const std::vector<CounterSeriesLook> all =
        counter::resultsChartSeries(ResultsChartMode::AllTargetAll, graph);
    // Input 0's results series is red and input 1's is blue, while the target series of input 1
    // uses the teal marker and line colours.
    EXPECT_EQ(all[0], (CounterSeriesLook{"入力0", 9, 50, {255, 0, 0}, {255, 100, 100}}));
    EXPECT_EQ(all[3].markerColor, (std::array<int, 3>{0, 130, 130}));
    EXPECT_EQ(all[3].lineColor, (std::array<int, 3>{80, 130, 130}));
}

}  // namespace
