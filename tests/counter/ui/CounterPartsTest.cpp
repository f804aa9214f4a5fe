// The counter window's parts without a connection: the Andon panel and its layout, the chart
// composer and the window's own settings keys.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "counter/core/CounterFramePipeline.h"
#include "counter/core/CounterStores.h"
#include "counter/session/CounterReception.h"
#include "counter/ui/AndonLayout.h"
#include "counter/ui/AndonPanel.h"
#include "counter/ui/CounterChartComposer.h"
#include "counter/ui/CounterViewSettings.h"
#include "monitor/LabelUpdater.h"
#include "platform/widgets/ChartView.h"
#include "settings/IniFileMdl.h"
#include "tests/counter/CounterTestSupport.h"
#include "tests/support/TempFolders.h"

namespace {

using counter::CounterDisplay;
using platform::ChartView;
using Axis = platform::ChartView::Axis;

// The section under which one unit's counter settings are kept: "(CT)" before the address.
const QString kSection = QStringLiteral("(CT)127.0.0.2");

// Start 08:30, targets 09:00 (100) and 10:00 (400) for input 0; input 1 only its start.
void setTargets(counter::CounterStores& stores) {
    // Input 0's targets fall 30 and 90 minutes after its start; input 1 has a start and no target.
    stores.targets.setTargetSetting(0, 8, 30, 0);
    stores.targets.setTargetSetting(0, 9, 0, 100);
    stores.targets.setTargetSetting(0, 10, 0, 400);
    stores.targets.setTargetSetting(1, 0, 0, 0);
}

void receive(counter::CounterStores& stores, const QByteArray& text) {
    countertest::OutputFolder out;
    // Frames are parsed straight into the stores, with the output context of a throwaway folder.
    counter::parseCounterStream(stores, text, false, out.context);
}

TEST(AndonLayout, KeepsTheProportionsOfThePanel) {
    // 800 x 600 pixels = 12000 x 9000 twips.
    const counter::AndonLayout l = counter::andonLayout(QSize(800, 600));
    // Row headers are 960 twips wide (64 px) and each input column is 1620 twips (108 px).
    const int header = 960 / 15, column = 1620 / 15;
    EXPECT_EQ(l.headers[0].left(), 100 / 15);
    EXPECT_EQ(l.headers[0].width(), header);
    EXPECT_EQ(l.names[0].left(), (100 + 960 + 100) / 15);
    // The second column starts after the margin, header, gap, first column and gap:
    // 100+960+100+1620+100 = 2880 twips, or 192 px.
    EXPECT_EQ(l.names[1].left(), (100 + 960 + 100 + 1620 + 100) / 15);
    EXPECT_EQ(l.names[1].width(), column);
    EXPECT_EQ(l.timestamp.top(), 0);
    EXPECT_EQ(l.timestamp.height(), 1350 / 15);
    EXPECT_EQ(l.timestamp.left(), l.names[0].left());
    EXPECT_EQ(l.names[0].top(), 1350 / 15);
    EXPECT_EQ(l.names[0].height(), 1170 / 15);
    // The shape's top sits half a name box (585 twips) below the name's top at 1350.
    EXPECT_EQ(l.shapes[0].top(), (1350 + 585) / 15);  // halfway down the name box
    EXPECT_EQ(l.shapes[0].height(), l.names[0].height());
    // The first value row starts 200 twips below the name box, at 3305 twips (220 px). Rows are
    // 1557 twips high with 100 twips between them.
    const int target = 1350 + 585 + 1170 + 200, row = 1557;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(l.values[i][0].top(), target / 15) << i;
        // 3305+1657 = 4962 twips, which truncates to 330 px.
        EXPECT_EQ(l.values[i][1].top(), (target + row + 100) / 15) << i;
        EXPECT_EQ(l.values[i][2].top(), (target + 2 * (row + 100)) / 15) << i;
        EXPECT_EQ(l.values[i][2].height(), row / 15) << i;
    }
    // Each header row lines up with its value row.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(l.headers[r].top(), l.values[0][r].top()) << r;
    // Both font sizes drop the fraction: 46.71 gives 46 and 40.5 gives 40.
    EXPECT_EQ(l.valueFontPoints, 46);      // 1557 × 0.03
    EXPECT_EQ(l.timestampFontPoints, 40);  // 1350 × 0.03
    // The bottom row stays inside the panel.
    EXPECT_LE(l.values[0][2].bottom(), 600);
    // Too small for any font: the default one stays.
    EXPECT_EQ(counter::andonLayout(QSize(10, 10)).valueFontPoints, 0);
}

TEST(AndonPanel, ShowsResultsTargetAndDifferencePerInput) {
    counter::CounterStores stores;
    setTargets(stores);
    counter::AndonPanel panel;
    panel.resize(1600, 600);  // wide enough for "60" in the designed font
    panel.show();
    auto text = [&panel](const char* name) { return panel.findChild<QLabel*>(name)->text(); };
    // Before any refresh, every value label and the timestamp show "---" beside the fixed
    // headings.
    EXPECT_EQ(text("Label_NowValueCh0"), "---");
    EXPECT_EQ(text("Label_Timestamp"), "---");
    EXPECT_EQ(text("Label_TargetValue"), "目標値");
    EXPECT_EQ(text("Label_NowValue"), "実績");
    EXPECT_EQ(text("Label_Diff"), "差異");

    // In these frames the shown result is the product of the two counts: 30×2 = 60 for input 0 and
    // 7×3 = 21 for input 1.
    receive(stores, countertest::frame(0, 1, 30, 2, "15/01/31(Sat)08:45:10") +
                        countertest::frame(1, 1, 7, 3, "15/01/31(Sat)08:45:10"));
    panel.refresh(stores);
    // The values come with the next screen frame.
    auto* labels = panel.findChild<monitor::LabelUpdater*>();
    ASSERT_NE(labels, nullptr);
    // Right after refresh the label still holds its old text; the update is waiting in the
    // LabelUpdater.
    EXPECT_EQ(text("Label_NowValueCh0"), "---");
    // Waits up to a second for the pending updates to be written.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !labels->hasPending(); }, 1000));
    EXPECT_EQ(text("Label_NowValueCh0"), "60");
    EXPECT_EQ(text("Label_TargetValueCh0"), "100");  // the 09:00 target is due next
    // 08:45 is 15 minutes after the 08:30 start, before the 09:00 target of 100, so the difference
    // is 60 - 100 = -40.
    EXPECT_EQ(text("Label_DiffCh0"), "-40");
    EXPECT_EQ(text("Label_NowValueCh1"), "21");
    // Input 1 has no target, which reads as 0, so its difference equals its result.
    EXPECT_EQ(text("Label_TargetValueCh1"), "0");
    EXPECT_EQ(text("Label_DiffCh1"), "21");
    EXPECT_EQ(text("Label_Timestamp"), "15/01/31(Sat)08:45:10");

    // Values grow in the designed font, or shrink only as far as they must to fit.
    auto* now = panel.findChild<QLabel*>("Label_NowValueCh0");
    EXPECT_EQ(now->font().pointSize(), 46);
    // 2000000000 × 2000000000 = 4×10^18, which still fits a signed 64-bit value.
    receive(stores, countertest::frame(0, 2, 2000000000, 2000000000, "15/01/31(Sat)08:46:10"));
    panel.refresh(stores);
    // flush writes the pending text at once instead of waiting for a screen frame.
    labels->flush();
    EXPECT_EQ(text("Label_NowValueCh0"), "4000000000000000000");
    // The longer text brings the font below 46, down to a size whose text width fits the label.
    EXPECT_LT(now->font().pointSize(), 46);
    EXPECT_LE(QFontMetrics(now->font()).horizontalAdvance(now->text()), now->width());

    // resetValues puts "---" back in every value label.
    panel.resetValues();
    EXPECT_EQ(text("Label_DiffCh1"), "---");
}

TEST(AndonPanel, InputNamesTooLongForTheBoxAreNotWrittenBack) {
    counter::AndonPanel panel;
    panel.setInputName(0, "ライン1");
    // One character over kInputNameMaxLength.
    panel.setInputName(1, QString(counter::AndonPanel::kInputNameMaxLength + 1, u'x'));
    EXPECT_EQ(panel.inputNameToSave(0), "ライン1");
    // A name too long for the box yields nullopt, so the stored name is left as it was.
    EXPECT_EQ(panel.inputNameToSave(1), std::nullopt);
    // Once the user types, the box holds what is to be kept.
    auto* box = panel.findChild<QLineEdit*>("Text_Ch1");
    box->clear();
    box->insert("ライン2");  // emits textEdited, as typing does
    // After an edit, the box's text is what gets saved, even for an input whose name was too long
    // before.
    EXPECT_EQ(panel.inputNameToSave(1), "ライン2");
}

TEST(CounterViewSettings, ReadsStoredChoicesAndFallsBackOnUnusableOnes) {
    testsupport::TempFolders folders;
    const QString ini = settings::iniFilePath();
    auto store = [&](const char* key, const char* value) {
        // Each key is written into the current ini and then read back through the counter's
        // readers.
        settings::writePrivateProfileString(kSection, key, value, ini);
    };
    // Nothing stored: 100 samples, automatic range, every reception, the Andon panel.
    EXPECT_EQ(counter::readDataSizeChoice(kSection), (counter::DataSizeChoice{3, 0}));
    EXPECT_EQ(counter::readYAxisRange(kSection), std::nullopt);
    EXPECT_EQ(counter::readUpdateIntervalIndex(kSection), 0);
    EXPECT_EQ(counter::readDisplayKind(kSection), 3);
    EXPECT_EQ(counter::readInputName(kSection, 1), "入力1");

    struct Case {
        const char* stored;
        counter::DataSizeChoice expected;
    };
    // CUSTOM_n selects item 6 with n samples, and a bare digit selects that item. A custom count
    // of 0 or over 10000, a bare 6, and text all fall back to {3, 0}.
    for (const Case& c : {Case{"CUSTOM_250", {6, 250}}, Case{"5", {5, 0}}, Case{"CUSTOM_0", {3, 0}},
                          Case{"CUSTOM_10001", {3, 0}}, Case{"6", {3, 0}}, Case{"abc", {3, 0}}}) {
        store("mnuView_NumOfData", c.stored);
        EXPECT_EQ(counter::readDataSizeChoice(kSection), c.expected) << c.stored;
    }
    struct RangeCase {
        const char* stored;
        std::optional<counter::YAxisRange> expected;
    };
    // CUSTOM_low_high sets a fixed range. AUTO, a low that is not below the high, or a missing
    // bound leaves the range automatic.
    for (const RangeCase& c :
         {RangeCase{"CUSTOM_-50_100", counter::YAxisRange{-50, 100}}, RangeCase{"AUTO", {}},
          RangeCase{"CUSTOM_100_50", {}}, RangeCase{"CUSTOM_1", {}}, RangeCase{"CUSTOM", {}}}) {
        store("mnuView_YAxis_DataScale", c.stored);
        EXPECT_EQ(counter::readYAxisRange(kSection), c.expected) << c.stored;
    }
    // Index 8 is outside the menu and reads as 0.
    store("mnuView_UpdateInterval_Index", "8");
    EXPECT_EQ(counter::readUpdateIntervalIndex(kSection), 0);
    store("mnuView_Change_Graph_Type", "1");
    EXPECT_EQ(counter::readDisplayKind(kSection), 1);

    // Item 6 is written in the CUSTOM_ form with its count.
    counter::writeDataSizeChoice(kSection, {6, 42});
    EXPECT_EQ(settings::getIniValue("mnuView_NumOfData", kSection, ini), "CUSTOM_42");
    counter::writeYAxisRange(kSection, counter::YAxisRange{-5, 20});
    EXPECT_EQ(settings::getIniValue("mnuView_YAxis_DataScale", kSection, ini), "CUSTOM_-5_20");
    counter::writeYAxisRange(kSection, std::nullopt);
    EXPECT_EQ(settings::getIniValue("mnuView_YAxis_DataScale", kSection, ini), "AUTO");
}

class CounterChartComposerTest : public ::testing::Test {
  protected:
    // The stores and the three views are declared before the composer, so they exist when it is
    // built on them. The views are sized, the targets set and the results chart styled, all before
    // the target charts are built from the lists.
    CounterChartComposerTest() : composer(stores, all, target0, target1) {
        for (ChartView* v : {&all, &target0, &target1}) v->resize(800, 400);
        setTargets(stores);
        composer.styleResultsChart();
        composer.Initialize_MSChartWithTargetSetting(0);
        composer.Initialize_MSChartWithTargetSetting(1);
    }

    counter::CounterStores stores;
    ChartView all, target0, target1;
    counter::CounterChartComposer composer;
};

TEST_F(CounterChartComposerTest, TargetChartsShowTheDayAgainstItsTargets) {
    // Input 0: 08:30 to 10:00, one row per minute.
    EXPECT_EQ(target0.chartTitle(), "  入力0と目標値  ");
    // 08:30 to 10:00 is 90 minutes, plus the start row, giving 91 rows.
    EXPECT_EQ(target0.rowCount(), 91);
    EXPECT_EQ(target0.rowLabel(0), "08:30");
    // Only the start and the target times carry a label; minute 45 has none.
    EXPECT_EQ(target0.rowLabel(30), "09:00");
    EXPECT_EQ(target0.rowLabel(90), "10:00");
    EXPECT_EQ(target0.rowLabel(45), "");
    // Column 1 holds the target value at the target's own row.
    EXPECT_EQ(target0.cell(30, 1), 100);
    // Column 3 runs straight between targets. Minute 60 is halfway from 100 at minute 30 to 400 at
    // minute 90, so it reads 100 + 300/2 = 250.
    EXPECT_DOUBLE_EQ(target0.cell(60, 3), 250);  // the target line between 100 and 400
    EXPECT_EQ(target0.axisTitle(Axis::Category), "時刻");
    EXPECT_EQ(target0.axisTitle(Axis::Primary), " 実績 ");
    ASSERT_EQ(target0.legendEntryCount(), 2);  // the two lines stay out of the legend
    EXPECT_EQ(target0.legendEntryText(0), "入力0");
    EXPECT_EQ(target0.legendEntryText(1), "入力0の目標値  ");
    EXPECT_EQ(target0.seriesStyle(0).markerFill, QColor(255, 0, 0));
    EXPECT_EQ(target0.seriesStyle(3).lineColor, QColor(80, 80, 80));
    // Input 1 has only its start: one row, and the title asks for targets.
    EXPECT_EQ(target1.chartTitle(), "  目標値を設定してください  ");
    EXPECT_EQ(target1.rowCount(), 1);
}

TEST_F(CounterChartComposerTest, OnlyTheChartOnShowIsDrawnAtOnceTheOthersWhenShown) {
    composer.setDisplay(CounterDisplay::TargetInput0);
    receive(stores, countertest::frame(0, 1, 30, 2, "15/01/31(Sat)08:45:10") +
                        countertest::frame(1, 1, 7, 3, "15/01/31(Sat)08:45:10"));
    // Only the chart on show, input 0's, is drawn now.
    composer.refreshCharts(true);
    EXPECT_EQ(target0.cell(15, 0), 60);  // 08:45 is minute 15
    EXPECT_EQ(all.rowCount(), 0);        // not drawn while hidden

    // Showing the all-inputs chart draws it from the stores at once.
    composer.setDisplay(CounterDisplay::AllInputs);
    ASSERT_EQ(all.rowCount(), stores.channel(0).getDataSize());
    EXPECT_EQ(all.cell(0, 0), 60);
    EXPECT_EQ(all.cell(0, 1), 21);
    EXPECT_EQ(all.rowLabel(0), "08:45:10");
    // Connected with targets on both inputs: both target lines, without markers.
    ASSERT_EQ(all.columnCount(), 4);
    // At the first sample, 08:45, input 0's next target is 100 at 09:00.
    EXPECT_EQ(all.cell(0, 2), 100);
    EXPECT_EQ(all.legendEntryText(2), "入力0の目標値  ");
    EXPECT_EQ(all.seriesStyle(3).markerStyle, ChartView::kMarkerNone);
    EXPECT_EQ(all.axisTitle(Axis::Primary), " 実績 ");

    composer.setYAxisRange(-10, 90);
    // A fixed range turns the primary axis's automatic range off; setYAxisAuto turns it back on.
    EXPECT_FALSE(all.isAxisAutoRange(Axis::Primary));
    EXPECT_EQ(all.axisRange(Axis::Primary), std::make_pair(-10.0, 90.0));
    composer.setYAxisAuto();
    EXPECT_TRUE(all.isAxisAutoRange(Axis::Primary));
}

}  // namespace
