// A settings file that refuses the writes: every analog settings dialog says so with the file
// and the reason instead of reporting the change as saved, and leaves the file as it was.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <vector>

#include "platform/widgets/ChartView.h"
#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/FullDisk.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ReadOnlySettings.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using platform::PromptIcon;

class SaveFailure : public ::testing::Test, public DialogFixture {
  protected:
    QByteArray makeReadOnly() const { return testsupport::makeReadOnly(ini()); }
    QByteArray fileBytes() const { return testsupport::fileBytes(ini()); }
    QString refusal() const { return testsupport::readOnlySettingsMessage(ini()); }
};

TEST_F(SaveFailure, EverySaveNamesTheFileAndTheReason) {
    const std::pair<const char*, const char*> dialogs[] = {
        {"mnuSettingWatch", "Form_SettingWatch"},
        {"mnuSettingAverage", "Form_SettingAverage"},
        {"mnuSettingLogging", "Form_SettingLogging"},
        {"mnuView_YAxis_DataScale_Custom", "Form_Setting_YAxis_DataScale_Analog"},
    };
    analog::Form_PlotWithIPAddr* window = openWindow(kUnitA);
    for (const auto& [menuItem, name] : dialogs) {
        SCOPED_TRACE(name);
        QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner);
        QWidget* d = openDialog(window, menuItem, name);
        ASSERT_NE(d, nullptr);
        const QByteArray before = makeReadOnly();
        prompt.expectMessage(refusal(), "変更の保存", PromptIcon::Critical);
        click(d, "Command_Save");
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
        EXPECT_EQ(fileBytes(), before);
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The value axes as the chart shows them, to compare before and after.
QStringList valueAxes(const platform::ChartView& chart) {
    using Axis = platform::ChartView::Axis;
    QStringList out;
    for (Axis axis : {Axis::Primary, Axis::Secondary}) {
        const auto [low, high] = chart.axisRange(axis);
        out << (chart.isAxisAutoRange(axis) ? QStringLiteral("auto")
                                            : QStringLiteral("%1..%2").arg(low).arg(high));
    }
    return out;
}

// The disk fills up in the middle of a save: there is room for the first changed key, not for
// the second. A save is all or nothing, so every key stays as the save before left it, and the
// chart keeps its range.
TEST_F(SaveFailure, ASaveTheDiskRefusesHalfwayLeavesEveryKey) {
    using Texts = std::vector<std::pair<QString, QString>>;  // box, text
    struct Case {
        const char* menuItem;
        const char* name;
        Texts saved;    // a save that succeeds first
        Texts refused;  // then one whose keys each grow the file by `growth` bytes
        qint64 growth;
    };
    const Case cases[] = {
        {"mnuSettingLogging",
         "Form_SettingLogging",
         {{"Text_LogDataSize_Ch0", "5"}, {"Text_LogDataSize_Ch1", "5"}},
         {{"Text_LogDataSize_Ch0", "10000"}, {"Text_LogDataSize_Ch1", "10000"}},
         4},
        {"mnuView_YAxis_DataScale_Custom",
         "Form_Setting_YAxis_DataScale_Analog",
         {{"Text_Maximum0", "2"},
          {"Text_Minimum0", "1"},
          {"Text_Maximum1", "2"},
          {"Text_Minimum1", "1"}},
         {{"Text_Maximum0", "200000"},
          {"Text_Minimum0", "100000"},
          {"Text_Maximum1", "200000"},
          {"Text_Minimum1", "100000"}},
         5},
    };
    analog::Form_PlotWithIPAddr* window = openWindow(kUnitA);
    const auto* chart = window->findChild<platform::ChartView*>("MSChart1");
    ASSERT_NE(chart, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = openDialog(window, c.menuItem, c.name);
        ASSERT_NE(d, nullptr);
        for (const auto& [box, text] : c.saved) setText(d, box, text);
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        click(d, "Command_Save");
        const QByteArray before = fileBytes();
        const QStringList axes = valueAxes(*chart);

        for (const auto& [box, text] : c.refused) setText(d, box, text);
        prompt.expectMessageStartingWith(testsupport::fullDiskSettingsMessageStart(ini()),
                                         "変更の保存", PromptIcon::Critical);
        {
            testsupport::FileSizeLimit limit(before.size() + c.growth);
            ASSERT_TRUE(limit.active());
            click(d, "Command_Save");
        }
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(valueAxes(*chart), axes);
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SaveFailure, AFolderThatCannotBeStoredIsNotShownAsSet) {
    analog::Form_PlotWithIPAddr* window = openWindow(kUnitA);
    QWidget* d = openDialog(window, "mnuSettingWatch", "Form_SettingWatch");
    ASSERT_NE(d, nullptr);
    const QString shown = child<QLineEdit>(d, "Text_Ch1CSVOutputDir")->text();
    const QByteArray before = makeReadOnly();
    prompt.expectFolder(folders.root());
    prompt.expectMessage(refusal(), "入力1のアラートCSVファイルの出力先フォルダの選択",
                         PromptIcon::Critical);
    click(d, "Command_Ch1CSVOutputDir");
    EXPECT_EQ(child<QLineEdit>(d, "Text_Ch1CSVOutputDir")->text(), shown);
    EXPECT_EQ(fileBytes(), before);
}

}  // namespace
