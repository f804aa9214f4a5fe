/*
 * Tests the alert settings dialog of an analog window. It covers the defaults and folders made on
 * first opening, the order of validation messages on save, the controls that the threshold ticks
 * and options enable, the captions that follow the average in use, the keys a save writes and the
 * windows that reload them, and the folder buttons that write their key at once. Each test opens a
 * window for a unit section, then the dialog through its menu item. Prompts are queued on `prompt`
 * before the click that raises them, and `read` gives "ERROR" for a key that was not written.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <functional>

#include "settings/IniFileMdl.h"
#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using dialogtest::DialogFixture;
using dialogtest::kUnitA;
using dialogtest::kUnitB;
using platform::PromptIcon;

class SettingWatch : public ::testing::Test, public DialogFixture {
  protected:
    // Defaults to unit A and keeps the window so cases can delete it.
    QWidget* open(const QString& section = kUnitA) {
        window = openWindow(section);
        return openDialog(window, "mnuSettingWatch", "Form_SettingWatch");
    }
    void expectSaved() {
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    }
    analog::Form_PlotWithIPAddr* window = nullptr;
};

TEST_F(SettingWatch, FirstOpeningShowsDefaultsAndMakesTheDefaultFolders) {
    QWidget* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "アラート設定 - ---(127.0.9.1)");
    // Alert folders sit under the documents folder by unit address, with dots as underscores, and
    // one folder per input.
    const QString unitDir = folders.documents() + "/Korvexアラートフォルダ/127_0_9_1/";
    for (int ch = 0; ch < 2; ++ch) {
        const QString n = "Ch" + QString::number(ch);
        // Upper and lower thresholds start empty for both the data value and the scaled value.
        for (const char* box : {"UpLimitVal0", "UpLimitVal1", "LowLimitVal0", "LowLimitVal1"}) {
            EXPECT_EQ(child<QLineEdit>(dialog, "Text_" + n + box)->text(), "") << box;
        }
        EXPECT_EQ(child<QLineEdit>(dialog, "Text_" + n + "CSVDataSize")->text(), "100");
        const QString folder = unitDir + "入力" + QString::number(ch) + "/";
        EXPECT_EQ(child<QLineEdit>(dialog, "Text_" + n + "CSVOutputDir")->text(), folder);
        // First opening creates the folder and also writes it back to the section.
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(read(kUnitA, n + "CSVOutputDir"), folder);
        // The use-average and CSV boxes start disabled, since no average is set and no threshold
        // is ticked.
        EXPECT_FALSE(child<QCheckBox>(dialog, "Check_" + n + "UseAvg")->isEnabled());
        EXPECT_FALSE(child<QCheckBox>(dialog, "Check_" + n + "CSV")->isEnabled());
    }
}

TEST_F(SettingWatch, AnEmptyFolderKeyGetsTheDefaultFolder) {
    // QDir("") would be the working folder: an empty text names no folder. Emptied after the
    // window has loaded its own alert settings.
    window = openWindow(kUnitA);
    write(kUnitA, "Ch1CSVOutputDir", "");
    // Opening the dialog replaces the emptied key with the default and writes it back.
    QWidget* dialog = openDialog(window, "mnuSettingWatch", "Form_SettingWatch");
    ASSERT_NE(dialog, nullptr);
    const QString folder = folders.documents() + "/Korvexアラートフォルダ/127_0_9_1/入力1/";
    EXPECT_EQ(read(kUnitA, "Ch1CSVOutputDir"), folder);
    EXPECT_EQ(child<QLineEdit>(dialog, "Text_Ch1CSVOutputDir")->text(), folder);
}

// Each case edits a fresh dialog and presses save; the first failure is the message.
TEST_F(SettingWatch, ValidationMessagesInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> edit;
        const char* text;  // empty: saved
        const char* title;
    };
    const Case cases[] = {
        {"upper ticked, empty", [](QWidget* d) { click(d, "Check_Ch0UpLimit"); },
         "上限しきい値を入力してください。", "入力0エラー"},
        {"lower checked after a valid upper",
         [](QWidget* d) {
             click(d, "Check_Ch0UpLimit");
             // The upper threshold is valid, so checking moves on to the ticked lower threshold
             // with its empty box.
             setText(d, "Text_Ch0UpLimitVal0", "5");
             click(d, "Check_Ch0LowLimit");
         },
         "下限しきい値を入力してください。", "入力0エラー"},
        {"channel 1 upper with the scaled option empty",
         [](QWidget* d) {
             setText(d, "Text_Ch1UpLimitVal0", "3");
             click(d, "Check_Ch1UpLimit");
             // Option 1 selects the scaled box, so the 3 typed in the data box does not count.
             click(d, "Option_Ch1UpLimit1");
         },
         "上限しきい値を入力してください。", "入力1エラー"},
        {"not a number",
         [](QWidget* d) {
             click(d, "Check_Ch0UpLimit");
             // A threshold that is not a number gets a message with no channel in its title.
             setText(d, "Text_Ch0UpLimitVal0", "abc");
         },
         "半角数字で実数値を入力してください。", "入力エラー"},
        {"size not a number, CSV off", [](QWidget* d) { setText(d, "Text_Ch0CSVDataSize", "x"); },
         "CSVファイルのデータサイズを半角数字で入力してください。", "入力0エラー"},
        {"size 0.4 rounds to 0", [](QWidget* d) { setText(d, "Text_Ch0CSVDataSize", "0.4"); },
         "CSVファイルのデータサイズは1～10000の範囲で入力してください。", "入力0エラー"},
        {"size 10001 on channel 1", [](QWidget* d) { setText(d, "Text_Ch1CSVDataSize", "10001"); },
         "CSVファイルのデータサイズは1～10000の範囲で入力してください。", "入力1エラー"},
        {"size 10000.4 is accepted",
         [](QWidget* d) { setText(d, "Text_Ch0CSVDataSize", "10000.4"); }, "", ""},
        {"a threshold too large for the store fails silently",
         [](QWidget* d) {
             click(d, "Check_Ch0UpLimit");
             // 1e39 lies beyond the float range of about 3.4e38. The case expects no prompt and no
             // write.
             setText(d, "Text_Ch0UpLimitVal0", "1e39");
         },
         nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh window and dialog, since the previous ones were deleted.
        QWidget* dialog = open();
        ASSERT_NE(dialog, nullptr);
        c.edit(dialog);
        // There are three outcomes: non-empty text queues that error, empty text queues the saved
        // message, and a null text queues nothing.
        if (c.text && *c.text) {
            prompt.expectMessage(QString::fromUtf8(c.text), QString::fromUtf8(c.title),
                                 PromptIcon::Critical);
        } else if (c.text) {
            expectSaved();
        }
        click(dialog, "Command_Save");
        // Every queued prompt must have been shown, so a case expecting the saved message fails if
        // saving stopped early.
        EXPECT_TRUE(prompt.done());
        const QString written = read(kUnitA, "Check_Ch0UpLimit");
        // The upper tick key is written only by a case whose text is empty. For an error text or a
        // null text it must stay absent.
        EXPECT_EQ(written == "ERROR", !(c.text && !*c.text))
            << "written: " << written.toStdString();
        delete window;
        // Removing the key keeps a saved case from leaving a value for the next case to read.
        settings::deleteIniKey(kUnitA, "Check_Ch0UpLimit", ini());
    }
}

TEST_F(SettingWatch, EnablingFollowsTheThresholdChecksAndOptions) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    // With the upper box unticked, its options and values are disabled.
    EXPECT_FALSE(child<QRadioButton>(d, "Option_Ch0UpLimit0")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(d, "Text_Ch0UpLimitVal0")->isEnabled());
    click(d, "Check_Ch0UpLimit");
    EXPECT_TRUE(child<QRadioButton>(d, "Option_Ch0UpLimit1")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_Ch0UpLimitVal0")->isEnabled());
    // Option 0 is the default, so only the data value box is enabled.
    EXPECT_FALSE(child<QLineEdit>(d, "Text_Ch0UpLimitVal1")->isEnabled());
    click(d, "Option_Ch0UpLimit1");
    EXPECT_FALSE(child<QLineEdit>(d, "Text_Ch0UpLimitVal0")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_Ch0UpLimitVal1")->isEnabled());
    EXPECT_FALSE(checked(d, "Option_Ch0UpLimit0"));
    // Unticking and ticking again keeps the chosen option.
    click(d, "Check_Ch0UpLimit");
    click(d, "Check_Ch0UpLimit");
    EXPECT_TRUE(checked(d, "Option_Ch0UpLimit1"));

    // A ticked threshold enables the CSV box, and the type and size controls then follow the CSV
    // tick.
    EXPECT_TRUE(child<QCheckBox>(d, "Check_Ch0CSV")->isEnabled());
    EXPECT_FALSE(child<QComboBox>(d, "Combo_Ch0CSVDataType")->isEnabled());
    click(d, "Check_Ch0CSV");
    EXPECT_TRUE(child<QComboBox>(d, "Combo_Ch0CSVDataType")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(d, "Text_Ch0CSVDataSize")->isEnabled());

    // No threshold left: the CSV box is disabled but keeps its tick, and is saved as "0".
    click(d, "Check_Ch0UpLimit");
    EXPECT_FALSE(child<QCheckBox>(d, "Check_Ch0CSV")->isEnabled());
    EXPECT_TRUE(checked(d, "Check_Ch0CSV"));
    EXPECT_FALSE(child<QComboBox>(d, "Combo_Ch0CSVDataType")->isEnabled());
    expectSaved();
    click(d, "Command_Save");
    EXPECT_EQ(read(kUnitA, "Check_Ch0CSV"), "0");
}

TEST_F(SettingWatch, CaptionsFollowTheAverageInUse) {
    struct Case {
        const char* nml;
        const char* smth;
        const char* useAvg;
        const char* data;
        const char* scaled;
        bool useAvgEnabled;
    };
    const Case cases[] = {
        {"1", "0", "1", "単純平均データ値", "単純平均スケール変換値", true},
        {"0", "1", "1", "移動平均データ値", "移動平均スケール変換値", true},
        {"1", "0", "0", "データ値", "スケール変換値", true},
        {"0", "0", "1", "データ値", "スケール変換値", false},
    };
    // Keys are seeded per case before opening, and the window is deleted at the end so the next
    // case reloads them.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nml) + c.smth + c.useAvg);
        write(kUnitA, "Check_NmlAvg_Ch(0)", c.nml);
        write(kUnitA, "Check_SmthAvg_Ch(0)", c.smth);
        write(kUnitA, "Check_Ch0UseAvg", c.useAvg);
        QWidget* d = open();
        ASSERT_NE(d, nullptr);
        for (const char* option : {"Option_Ch0UpLimit", "Option_Ch0LowLimit"}) {
            // Captions name the average kind only when an average is set and use-average is on.
            // The use-average box is enabled whenever either average is set.
            EXPECT_EQ(child<QRadioButton>(d, QString(option) + "0")->text(), c.data);
            EXPECT_EQ(child<QRadioButton>(d, QString(option) + "1")->text(), c.scaled);
        }
        auto* combo = child<QComboBox>(d, "Combo_Ch0CSVDataType");
        EXPECT_EQ(combo->itemText(0), c.data);
        EXPECT_EQ(combo->itemText(1), c.scaled);
        EXPECT_EQ(child<QCheckBox>(d, "Check_Ch0UseAvg")->isEnabled(), c.useAvgEnabled);
        delete window;
    }
}

TEST_F(SettingWatch, SaveWritesTheKeysAndReloadsOnlyWindowsOfTheUnit) {
    analog::Form_PlotWithIPAddr* other = openWindow(kUnitB);
    // A second window of unit A shows that a reload reaches every window of the unit, not only the
    // dialog's owner.
    analog::Form_PlotWithIPAddr* sameUnit = openWindow(kUnitA);
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    click(d, "Check_Ch0UpLimit");
    setText(d, "Text_Ch0UpLimitVal0", "5.5");
    click(d, "Check_Ch1LowLimit");
    // The lower threshold of channel 1 is set on the scaled option, so it is stored under the
    // scale-data key.
    click(d, "Option_Ch1LowLimit1");
    setText(d, "Text_Ch1LowLimitVal1", "-2");
    click(d, "Check_Ch1CSV");
    child<QComboBox>(d, "Combo_Ch1CSVDataType")->setCurrentIndex(1);
    setText(d, "Text_Ch1CSVDataSize", "20");
    expectSaved();
    click(d, "Command_Save");
    // Saving leaves the dialog open.
    EXPECT_TRUE(d->isVisible());

    // Unset items of channel 0 keep their defaults. The upper value goes to the data key and
    // channel 1's lower value to the scale key, and options are written as True or False.
    const std::pair<const char*, const char*> keys[] = {
        {"Ch0UpLimitDataVal", "5.5"},      {"Check_Ch0UpLimit", "1"},
        {"Option_Ch0UpLimit(0)", "True"},  {"Option_Ch0UpLimit(1)", "False"},
        {"Check_Ch0LowLimit", "0"},        {"Check_Ch0CSV", "0"},
        {"Text_Ch0CSVDataSize", "100"},    {"Combo_Ch0CSVDataType", "0"},
        {"Check_Ch0UseAvg", "0"},          {"Ch1LowLimitScaleDataVal", "-2"},
        {"Option_Ch1LowLimit(1)", "True"}, {"Check_Ch1CSV", "1"},
        {"Combo_Ch1CSVDataType", "1"},     {"Text_Ch1CSVDataSize", "20"},
    };
    for (const auto& [key, value] : keys) EXPECT_EQ(read(kUnitA, key), value) << key;

    for (analog::Form_PlotWithIPAddr* w : {window, sameUnit}) {
        EXPECT_TRUE(w->stores().Ch0.getCheckUpLimit());
        // Both windows of unit A reload the new values, and the scaled option reads back as the
        // ScaleData type.
        EXPECT_FLOAT_EQ(w->stores().Ch0.getUpLimitVal(), 5.5f);
        EXPECT_TRUE(w->stores().Ch1.getCheckLowLimit());
        EXPECT_EQ(w->stores().Ch1.getLowLimitValDataType(), "ScaleData");
        EXPECT_EQ(w->stores().Ch1.getCSVDataSize(), 20);
    }
    // The window of unit B is not reloaded.
    EXPECT_FALSE(other->stores().Ch0.getCheckUpLimit());
    EXPECT_FALSE(other->stores().Ch1.getCheckLowLimit());
}

TEST_F(SettingWatch, FolderButtonWritesItsKeyAtOnce) {
    QWidget* d = open();
    ASSERT_NE(d, nullptr);
    const QString chosen = folders.root() + "/alerts1";
    QDir().mkpath(chosen);
    // The picker answer is queued before the click. The chosen path is written and confirmed at
    // once, without pressing save.
    prompt.expectFolder(chosen);
    prompt.expectMessage(chosen + "に設定しました。",
                         "入力1のアラートCSVファイルの出力先フォルダの選択", PromptIcon::None);
    click(d, "Command_Ch1CSVOutputDir");
    EXPECT_EQ(read(kUnitA, "Ch1CSVOutputDir"), chosen);
    EXPECT_EQ(child<QLineEdit>(d, "Text_Ch1CSVOutputDir")->text(), chosen);
    // Cancelled: nothing changes.
    prompt.expectFolder(std::nullopt);
    click(d, "Command_Ch0CSVOutputDir");
    // A cancelled pick leaves channel 0 at its default folder.
    EXPECT_EQ(read(kUnitA, "Ch0CSVOutputDir"),
              folders.documents() + "/Korvexアラートフォルダ/127_0_9_1/入力0/");
}

}  // namespace
