// The analog chart's table, labels, titles and series styles, built from stores filled
// through the sample pipeline.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analog/core/AnalogChartContent.h"
#include "analog/core/PlotViewer4IPAddrClass.h"
#include "tests/analog/AnalogTestSupport.h"
#include "tests/support/QtPrinters.h"

namespace {

using analog::AnalogStores;
using analog::buildAnalogChartTable;
using analog::kViewAll;
using analog::kViewCh0;
using analog::kViewCh1;
using analogtest::feed;
using analogtest::OutputFolder;
using analogtest::Sample;
using analogtest::timeOf;
using platform::ChartTable;

// The chart kind of a store, as its menu sets it (no menus here).
void setKind(analog::KorvexChannelClass& channel, int kind) {
    // Fails the test if the store refuses the kind; an ASSERT in a void helper returns only from
    // the helper, so the caller continues.
    ASSERT_TRUE(channel.changeDataTypeInto(kind));
}

// Sample n: data value n, scaled value 10 n, time 10:00:00 + n s.
Sample numbered(int n, const std::string& unit = "mA") {
    // The braces fill time, data text, scaled text and unit in that order, so a raw cell reads n
    // and a scaled cell reads 10 n.
    return {timeOf(n), std::to_string(n), std::to_string(10 * n), unit};
}

// Each test gets fresh stores and an output folder whose context the feed helper writes through;
// build() turns the stores into the table of one view.
class ChartTableTest : public ::testing::Test {
  protected:
    // Samples first..last of a channel.
    void feedRange(int channel, int first, int last) {
        for (int n = first; n <= last; ++n) feed(stores, channel, numbered(n), false, out.context);
    }
    ChartTable build(const QString& view) {
        ChartTable table;
        // The table is returned even when building fails; the failure is only a non-fatal
        // expectation.
        EXPECT_TRUE(buildAnalogChartTable(stores, view, table));
        return table;
    }

    OutputFolder out;
    AnalogStores stores;
};

// Checks that every cell and every row label from row `from` to the last row is empty.
void expectEmptyRows(const ChartTable& table, int from) {
    for (int r = from; r < table.rowCount(); ++r) {
        for (int c = 0; c < table.columnCount(); ++c) {
            EXPECT_TRUE(ChartTable::isEmpty(table.cell(r, c))) << "row " << r << " column " << c;
        }
        EXPECT_EQ(table.rowLabel(r), QString()) << "row " << r;
    }
}

TEST_F(ChartTableTest, ThirtyOfHundredSamplesFillTheFirstRowsOldestFirst) {
    // Thirty samples in a 100-row table: row r holds sample r + 1, the alert column stays empty
    // with no limit set, and rows 30..99 are blank.
    feedRange(0, 1, 30);
    const ChartTable table = build(kViewCh0);
    ASSERT_EQ(table.rowCount(), 100);
    ASSERT_EQ(table.columnCount(), 2);
    ASSERT_EQ(table.rowLabels.size(), 100);
    for (int r = 0; r < 30; ++r) {
        EXPECT_EQ(table.cell(r, 0), r + 1) << "row " << r;
        EXPECT_TRUE(ChartTable::isEmpty(table.cell(r, 1))) << "row " << r;
        EXPECT_EQ(table.rowLabel(r), QString::fromStdString(timeOf(r + 1))) << "row " << r;
    }
    expectEmptyRows(table, 30);
}

TEST_F(ChartTableTest, MoreThanHundredSamplesLeaveTheNewestOut) {
    feedRange(0, 1, 150);
    const ChartTable table = build(kViewCh0);
    ASSERT_EQ(table.rowCount(), 100);
    // The history holds samples 50..150; rows take indices 100..1, i.e. samples 50..149.
    for (int r = 0; r < 100; ++r) EXPECT_EQ(table.cell(r, 0), 50 + r) << "row " << r;
    // The last row is sample 149, so the newest sample, 150, is not shown.
    EXPECT_EQ(table.rowLabel(99), QString::fromStdString(timeOf(149)));
}

TEST_F(ChartTableTest, AlertMarkersSitOnTheAlertRowsOnly) {
    // Upper limit 500 compared against the raw data value; the plain samples 1..20 all stay below
    // it.
    stores.Ch0.setUpLimitVal(500.0f);
    stores.Ch0.setUpLimitValDataType(QStringLiteral("Data"));
    stores.Ch0.setCheckUpLimit(true);
    // Samples counted from the oldest (0); 5 and 9 exceed the threshold.
    for (int i = 0; i < 20; ++i) {
        Sample s = numbered(i + 1);
        // Two samples are raised to 900; rows run oldest first, so the sample fed at index i sits
        // in row i and the alerts land in rows 5 and 9.
        if (i == 5 || i == 9) s.data = "900";
        feed(stores, 0, s, false, out.context);
    }
    const ChartTable table = build(kViewCh0);
    for (int r = 0; r < table.rowCount(); ++r) {
        if (r == 5 || r == 9) {
            // An alert row carries the value in the alert column as well as in the value column.
            EXPECT_EQ(table.cell(r, 1), 900.0) << "row " << r;
            EXPECT_EQ(table.cell(r, 0), 900.0) << "row " << r;
        } else {
            EXPECT_TRUE(ChartTable::isEmpty(table.cell(r, 1))) << "row " << r;
        }
    }
}

TEST_F(ChartTableTest, ChannelOneViewReadsChannelOne) {
    // Channel 0 gets three samples only to show that they do not appear in the channel 1 view.
    feedRange(0, 1, 3);
    feedRange(1, 101, 104);
    const ChartTable table = build(kViewCh1);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(table.cell(r, 0), 101 + r) << "row " << r;
    expectEmptyRows(table, 4);
}

// The source of the values of a single view by data kind and averaging.
struct KindCase {
    const char* name;
    // Raw (0), scaled (1), averaged raw (2) or averaged scaled (3) values, as the expected sources
    // below read them.
    int kind;
    // nml and smth are the flags passed to setCheckNmlAvg and setCheckSmthAvg, choosing which
    // averaged history a kind of 2 or 3 reads.
    int nml;
    int smth;
};

class KindTest : public ChartTableTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, ValuesAndTimesComeFromTheKindsHistory) {
    const KindCase& c = GetParam();
    analog::KorvexChannelClass& ch = stores.Ch0;
    // Averaging counts 2 and 3 are set and applied with IniAvgSetting before any sample arrives,
    // so the averaged histories fill during the feed.
    ch.setCheckNmlAvg(c.nml);
    ch.setNumNmlAvg(2);
    ch.setCheckSmthAvg(c.smth);
    ch.setNumSmthAvg(3);
    ch.IniAvgSetting();
    feedRange(0, 1, 12);
    // The kind changes only after feeding; the table must still come from the history that matches
    // the new kind.
    setKind(ch, c.kind);
    const ChartTable table = build(kViewCh0);

    // Independent reading of where values should come from: the raw or scaled history, or, for an
    // averaged kind, that average's own history, oldest index and times; with both flags set the
    // simple average is expected.
    int oldest = ch.getOldestDataNo();
    std::function<analog::Cell(int)> value = [&](int i) { return ch.getData(i); };
    std::function<QString(int)> time = [&](int i) { return ch.getTimeStamp(i); };
    if (c.kind == 1) value = [&](int i) { return ch.getScaleData(i); };
    if (c.kind >= 2 && c.nml == 1) {
        oldest = ch.getOldestNmlAvgNo();
        value = [&](int i) {
            return c.kind == 2 ? ch.getData4NmlAvg(i) : ch.getScaleData4NmlAvg(i);
        };
        time = [&](int i) { return ch.getTimeStamp4NmlAvg(i); };
    } else if (c.kind >= 2) {
        oldest = ch.getOldestSmthAvgNo();
        value = [&](int i) {
            return c.kind == 2 ? ch.getData4SmthAvg(i) : ch.getScaleData4SmthAvg(i);
        };
        time = [&](int i) { return ch.getTimeStamp4SmthAvg(i); };
    }
    // An oldest index above 1 guarantees at least three rows are compared.
    ASSERT_GT(oldest, 1) << c.name;
    // Row r reads index oldest - r: row 0 is the oldest entry and row oldest is index 0, the
    // newest; everything after stays blank.
    for (int r = 0; r <= oldest; ++r) {
        ASSERT_TRUE(value(oldest - r).has_value()) << c.name << " row " << r;
        EXPECT_FLOAT_EQ(table.cell(r, 0), *value(oldest - r)) << c.name << " row " << r;
        EXPECT_EQ(table.rowLabel(r), time(oldest - r)) << c.name << " row " << r;
    }
    expectEmptyRows(table, oldest + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(KindCase{"data", 0, 0, 0}, KindCase{"scaled", 1, 0, 0},
                                           KindCase{"simple average", 2, 1, 0},
                                           KindCase{"simple before moving", 2, 1, 1},
                                           KindCase{"moving average", 2, 0, 1},
                                           KindCase{"scaled simple average", 3, 1, 0},
                                           KindCase{"scaled moving average", 3, 0, 1}),
                         [](const auto& info) {
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so spaces become underscores.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (ch == ' ') ch = '_';
                             }
                             return name;
                         });

TEST_F(ChartTableTest, AverageKindWithoutAveragingEmptiesTheTableAndKeepsTheLabels) {
    // The first build fills the row labels; the second reuses the same table object after
    // switching to kind 2 with averaging off.
    feedRange(0, 1, 5);
    ChartTable table;
    ASSERT_TRUE(buildAnalogChartTable(stores, kViewCh0, table));
    ASSERT_EQ(table.rowLabel(0), QString::fromStdString(timeOf(1)));
    setKind(stores.Ch0, 2);
    ASSERT_TRUE(buildAnalogChartTable(stores, kViewCh0, table));
    // With no averaged history every cell is empty, yet the table keeps 100 rows and the first
    // build's labels, and no title is produced.
    EXPECT_EQ(table.rowCount(), 100);
    for (int r = 0; r < table.rowCount(); ++r) {
        EXPECT_TRUE(ChartTable::isEmpty(table.cell(r, 0))) << "row " << r;
    }
    EXPECT_EQ(table.rowLabel(0), QString::fromStdString(timeOf(1)));
    EXPECT_EQ(analog::analogChartTitle(stores, kViewCh0), std::nullopt);
}

TEST_F(ChartTableTest, UnknownViewLeavesTheTable) {
    feedRange(0, 1, 5);
    ChartTable table = build(kViewCh0);
    // An unknown view makes the build fail and leaves the earlier contents, here sample 1 in the
    // first cell.
    EXPECT_FALSE(buildAnalogChartTable(stores, QStringLiteral("入力2"), table));
    EXPECT_EQ(table.cell(0, 0), 1.0);
}

TEST_F(ChartTableTest, AllViewSplitsSamplesLinesAndAlertsByChannel) {
    // Channel 1's limit is 150 on raw data, so only its sample 200 raises an alert; 101 does not.
    stores.Ch1.setUpLimitVal(150.0f);
    stores.Ch1.setUpLimitValDataType(QStringLiteral("Data"));
    stores.Ch1.setCheckUpLimit(true);
    // Arrival order: ch0 1, ch1 101, ch0 3, ch1 200 (alert), ch0 5.
    feed(stores, 0, numbered(1), false, out.context);
    feed(stores, 1, numbered(101), false, out.context);
    feed(stores, 0, numbered(3), false, out.context);
    feed(stores, 1, numbered(200), false, out.context);
    feed(stores, 0, numbered(5), false, out.context);
    // Channel 1 shows scaled values: 101 becomes 1010 and 200 becomes 2000.
    setKind(stores.Ch1, 1);
    const ChartTable table = build(kViewAll);
    ASSERT_EQ(table.columnCount(), 6);
    ASSERT_EQ(table.rowCount(), 100);
    // Blank expectations hold kEmpty and are recognised below with isnan, so those cells are
    // checked with isEmpty instead of by value.
    const double e = ChartTable::kEmpty;
    // Columns: ch0 samples, ch0 line, ch1 samples (scaled), ch1 line (scaled), alerts 0, 1.
    const double expected[5][6] = {{1, 1, e, e, e, e},
                                   {e, 2, 1010, 1010, e, e},
                                   {3, 3, e, 1505, e, e},
                                   {e, 4, 2000, 2000, e, 2000},
                                   {5, 5, e, e, e, e}};
    // One row per arrival across both channels. A line column fills the rows between its channel's
    // own samples: 1 and 3 give 2 in row 1, 1010 and 2000 give 1505 in row 2; before a channel's
    // first or after its last sample the line is blank. The alert in row 3 carries the scaled
    // 2000.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
            const double want = expected[r][c];
            if (std::isnan(want)) {
                EXPECT_TRUE(ChartTable::isEmpty(table.cell(r, c))) << "row " << r << " col " << c;
            } else {
                EXPECT_DOUBLE_EQ(table.cell(r, c), want) << "row " << r << " col " << c;
            }
        }
    }
    // Row labels follow the arrival order, so row 1 is channel 1's first sample.
    EXPECT_EQ(table.rowLabel(1), QString::fromStdString(timeOf(101)));
    EXPECT_EQ(table.rowLabel(4), QString::fromStdString(timeOf(5)));
    expectEmptyRows(table, 5);
}

TEST_F(ChartTableTest, AllViewLeavesOutAnAverageKindChannel) {
    // Channel 0 gets an averaged kind; in the All view its sample and line columns stay empty,
    // while channel 1's raw sample 2 still appears in row 1.
    stores.Ch0.setCheckNmlAvg(1);
    stores.Ch0.setNumNmlAvg(2);
    stores.Ch0.IniAvgSetting();
    feed(stores, 0, numbered(1), false, out.context);
    feed(stores, 1, numbered(2), false, out.context);
    setKind(stores.Ch0, 2);
    const ChartTable table = build(kViewAll);
    EXPECT_TRUE(ChartTable::isEmpty(table.cell(0, 0)));
    EXPECT_TRUE(ChartTable::isEmpty(table.cell(0, 1)));
    EXPECT_EQ(table.cell(1, 2), 2.0);
}

// --- titles

struct TitleCase {
    // Kind and both averaging flags per channel, for channel 0 then channel 1.
    const char* view;
    int kind0, nml0, smth0;
    int kind1, nml1, smth1;
    const char* title;  // nullptr: stays as it was
};

class TitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, ChartTitleByViewAndKind) {
    const TitleCase& c = GetParam();
    AnalogStores stores;
    // Only flags and kinds are set and no samples are fed, so titles depend on settings alone.
    auto set = [](analog::KorvexChannelClass& ch, int kind, int nml, int smth) {
        ch.setCheckNmlAvg(nml);
        ch.setCheckSmthAvg(smth);
        setKind(ch, kind);
    };
    set(stores.Ch0, c.kind0, c.nml0, c.smth0);
    set(stores.Ch1, c.kind1, c.nml1, c.smth1);
    const auto title = analog::analogChartTitle(stores, QString::fromUtf8(c.view));
    if (c.title == nullptr) {
        EXPECT_EQ(title, std::nullopt);
    } else {
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}

// An averaged kind with neither flag set gives no title; in the All view such a channel is dropped
// from the title, as channel 1's kind 2 in the last case.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleCase{"入力0", 0, 0, 0, 0, 0, 0, "入力0：データ値"},
                      TitleCase{"入力1", 0, 0, 0, 1, 0, 0, "入力1：スケール変換値"},
                      TitleCase{"入力0", 2, 1, 1, 0, 0, 0, "入力0：単純平均データ値"},
                      TitleCase{"入力1", 0, 0, 0, 2, 0, 1, "入力1：移動平均データ値"},
                      TitleCase{"入力0", 3, 1, 0, 0, 0, 0, "入力0：単純平均スケール変換値"},
                      TitleCase{"入力1", 0, 0, 0, 3, 0, 1, "入力1：移動平均スケール変換値"},
                      TitleCase{"入力0", 3, 0, 0, 0, 0, 0, nullptr},
                      TitleCase{"All", 0, 0, 0, 1, 0, 0, "入力0：データ値 / 入力1：スケール変換値"},
                      TitleCase{"All", 1, 0, 0, 2, 0, 0, "入力0：スケール変換値"}));

TEST(AxisTitleTest, UnitInParenthesesOrNameAlone) {
    // The unit follows the channel name in spaced parentheses; an empty unit leaves the name
    // alone, padded by one space on each side.
    EXPECT_EQ(analog::analogAxisTitle(0, QStringLiteral("mA")), QStringLiteral(" 入力0 ( mA ) "));
    EXPECT_EQ(analog::analogAxisTitle(1, QString()), QStringLiteral(" 入力1 "));
}

// --- series styles

TEST(SeriesStyleTest, SingleViewValuesAndAlerts) {
    // Default graph settings; a single view has a value series with a line and an alert series
    // without one.
    const auto styles = analog::analogSeriesStyles(kViewCh1, analog::GraphSettingValueClass());
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].legendText, QStringLiteral("入力1"));
    EXPECT_TRUE(styles[0].lineShown);
    EXPECT_EQ(styles[0].lineColor, QColor(100, 100, 255));
    EXPECT_EQ(styles[0].markerStyle, 9);
    EXPECT_EQ(styles[0].markerSizeTwips, 50);
    EXPECT_EQ(styles[0].markerFill, QColor(0, 0, 255));
    EXPECT_EQ(styles[1].legendText, QStringLiteral("入力1のアラート "));
    EXPECT_FALSE(styles[1].lineShown);
    EXPECT_EQ(styles[1].markerFill, QColor(127, 76, 114));
    EXPECT_EQ(styles[1].markerOutline, QColor(127, 76, 114));
    EXPECT_FALSE(styles[0].secondaryAxis || styles[1].secondaryAxis);
}

TEST(SeriesStyleTest, AllViewColumns) {
    const auto styles = analog::analogSeriesStyles(kViewAll, analog::GraphSettingValueClass());
    ASSERT_EQ(styles.size(), 6u);
    const char* legends[] = {"入力0", "", "入力1", "", "入力0のアラート ", "入力1のアラート "};
    const bool lines[] = {false, true, false, true, false, false};
    const int markers[] = {9, 15, 9, 15, 9, 9};
    // Channel 1's sample, line and alert columns go on the secondary axis; both line columns have
    // no legend text and marker style 15.
    const bool secondary[] = {false, false, true, true, false, true};
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(styles[c].legendText, QString::fromUtf8(legends[c])) << "column " << c + 1;
        EXPECT_EQ(styles[c].lineShown, lines[c]) << "column " << c + 1;
        EXPECT_EQ(styles[c].markerStyle, markers[c]) << "column " << c + 1;
        EXPECT_EQ(styles[c].secondaryAxis, secondary[c]) << "column " << c + 1;
    }
    EXPECT_EQ(styles[1].lineColor, QColor(255, 100, 100));
    EXPECT_EQ(styles[4].markerFill, QColor(100, 0, 255));
}

}  // namespace
