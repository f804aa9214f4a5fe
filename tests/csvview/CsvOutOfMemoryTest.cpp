// A page that does not fit in memory is said as a file too large, and the window keeps the
// chart, page, buttons and menu marks it showed.
#include "tests/csvview/CsvWindowFixture.h"
#include "tests/csvview/FailingAllocations.h"

namespace {

using csvtest::numberedRows;
using csvtest::rowLabels;

using CsvOutOfMemory = csvtest::CsvWindowFixture;

TEST_F(CsvOutOfMemory, AllRowsThatDoNotFitKeepTheShownPage) {
    // 200,000 rows: the values of all rows take 1.6 MB at once; a page of 10 far less.
    constexpr int kRows = 200'000;
    readText("large", numberedRows(kRows));
    action("mnuView_viewDataSize10")->trigger();
    button("Command_Next")->click();
    ASSERT_EQ(labels(), rowLabels(11, 20));

    prompt.expectMessage("正しくファイルを読み込めませんでした。", "エラー(7, readCsvData)",
                         platform::PromptIcon::Critical);
    {
        const csvtest::FailLargeAllocations noMemory(1 << 20);
        action("mnuView_viewDataSizeAll")->trigger();
    }
    EXPECT_TRUE(prompt.done());
    EXPECT_EQ(labels(), rowLabels(11, 20));
    EXPECT_EQ(window().viewer().getViewDataSize(), 10);
    EXPECT_EQ(button("Command_Prev")->text(), QStringLiteral("10前"));
    EXPECT_TRUE(button("Command_Next")->isEnabled());
    EXPECT_TRUE(action("mnuView_viewDataSize10")->isChecked());
    EXPECT_FALSE(action("mnuView_viewDataSizeAll")->isChecked());

    // With the memory back, the same choice shows every row, and paging goes on from there.
    action("mnuView_viewDataSizeAll")->trigger();
    EXPECT_EQ(chart().rowCount(), kRows);
    EXPECT_FALSE(button("Command_Next")->isEnabled());
}

}  // namespace
