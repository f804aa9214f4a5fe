/*
 * Opens the watch, average and logging settings dialogs from a monitor window's menu and checks
 * them through Qt's accessibility layer. The first test toggles one box per case through its
 * accessible toggle action, then compares the enabled and checked states of related controls. It
 * also expects the single refusal message when the toggle happens while logging. The second test
 * checks that buttons sharing one folder caption have distinct accessible names within each tab
 * and carry their object name as description. DialogAccessibility joins the gtest fixture with
 * DialogFixture, which owns the settings file, the scripted prompt and the windows.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <optional>
#include <vector>

#include "tests/analog/dialogs/DialogFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using dialogtest::DialogFixture;
using platform::PromptIcon;

enum class Dialog { Watch, Average, Logging };

struct DialogOpening {
    const char* menuItem;
    const char* name;
};

// Gives the menu action that opens the dialog and the objectName that openDialog looks for among
// top-level widgets. Logging leaves the switch and takes the final return, so every enumerator
// gets a pair.
DialogOpening opening(Dialog dialog) {
    switch (dialog) {
        case Dialog::Watch:
            return {"mnuSettingWatch", "Form_SettingWatch"};
        case Dialog::Average:
            return {"mnuSettingAverage", "Form_SettingAverage"};
        case Dialog::Logging:
            break;
    }
    return {"mnuSettingLogging", "Form_SettingLogging"};
}

using Stored = std::vector<std::pair<const char*, const char*>>;

class DialogAccessibility : public ::testing::Test, public DialogFixture {
  protected:
    // Each case has its own unit section, so stored keys never leak into the next one.
    QWidget* open(Dialog dialog, const Stored& stored, bool logging) {
        // Sections are numbered from 10 up, one more per call. openWindow splits the section at
        // its dots into four parts.
        const QString section = "127.0.9." + QString::number(10 + sections_++);
        // Stored keys are written before the window and dialog open, so the dialog loads them as
        // saved settings.
        for (const auto& [key, value] : stored) write(section, key, value);
        window = openWindow(section);
        // The flag is set before the dialog opens, so both loading and the toggle see the logging
        // state.
        window->setFlg_isLogging(logging);
        const DialogOpening o = opening(dialog);
        return openDialog(window, o.menuItem, o.name);
    }
    void closeWindow() {
        window->setFlg_isLogging(false);
        // The fixture keeps this window in a QPointer list, which becomes null on deletion. The
        // fixture's destructor therefore does not delete it again.
        delete window;
    }
    analog::Form_PlotWithIPAddr* window = nullptr;

  private:
    // Next section number offset; it only grows, so no two cases share a section.
    int sections_ = 0;
};

// Each case toggles one box through its accessibility action (no click); the dialog must
// react as to a click. While logging, the guard flips the box back with one message.
TEST_F(DialogAccessibility, ToggleActionWorksLikeAClick) {
    struct State {
        const char* control;
        bool enabled;
        // When empty, only the enabled state of the control is compared.
        std::optional<bool> checked = std::nullopt;
    };
    struct Case {
        const char* name;
        Dialog dialog;
        Stored stored;
        bool logging;
        const char* box;
        std::vector<State> after;
        const char* dataCaption = nullptr;  // Option_Ch0UpLimit0 afterwards
    };
    // Each case lists the box to toggle and the expected state of the controls it drives. Ticking
    // a threshold check enables its options and the data-value edit, but not the scaled-value
    // edit. Choosing the other option swaps which edit is enabled. While logging, the toggled box
    // must end up as it was loaded.
    const Case cases[] = {
        {"alert: threshold check",
         Dialog::Watch,
         {},
         false,
         "Check_Ch0UpLimit",
         {{"Check_Ch0UpLimit", true, true},
          {"Option_Ch0UpLimit1", true},
          {"Text_Ch0UpLimitVal0", true},
          {"Text_Ch0UpLimitVal1", false},
          {"Check_Ch0CSV", true}}},
        {"alert: CSV check",
         Dialog::Watch,
         {{"Check_Ch1LowLimit", "1"}},
         false,
         "Check_Ch1CSV",
         {{"Check_Ch1CSV", true, true},
          {"Combo_Ch1CSVDataType", true},
          {"Text_Ch1CSVDataSize", true}}},
        {"alert: the other option",
         Dialog::Watch,
         {{"Check_Ch0LowLimit", "1"}},
         false,
         "Option_Ch0LowLimit1",
         {{"Option_Ch0LowLimit1", true, true},
          {"Option_Ch0LowLimit0", true, false},
          {"Text_Ch0LowLimitVal1", true},
          {"Text_Ch0LowLimitVal0", false}}},
        {"alert: the chosen option stays chosen",
         Dialog::Watch,
         {{"Check_Ch0UpLimit", "1"}},
         false,
         "Option_Ch0UpLimit0",
         {{"Option_Ch0UpLimit0", true, true},
          {"Option_Ch0UpLimit1", true, false},
          {"Text_Ch0UpLimitVal0", true}}},
        {"alert: a stored pair of chosen options loads with the data value",
         Dialog::Watch,
         {{"Check_Ch1UpLimit", "1"},
          {"Option_Ch1UpLimit(0)", "True"},
          {"Option_Ch1UpLimit(1)", "True"}},
         false,
         "Option_Ch1UpLimit1",
         {{"Option_Ch1UpLimit1", true, true},
          {"Option_Ch1UpLimit0", true, false},
          {"Text_Ch1UpLimitVal1", true},
          {"Text_Ch1UpLimitVal0", false}}},
        {"alert: average use relabels",
         Dialog::Watch,
         {{"Check_NmlAvg_Ch(0)", "1"}},
         false,
         "Check_Ch0UseAvg",
         {{"Check_Ch0UseAvg", true, true}},
         "単純平均データ値"},
        {"averaging: one average at a time",
         Dialog::Average,
         {{"Check_SmthAvg_Ch(1)", "1"}},
         false,
         "Check_NmlAvg_Ch1",
         {{"Check_NmlAvg_Ch1", true, true},
          {"Text_NmlAvg_Ch1", true},
          {"Check_SmthAvg_Ch1", true, false},
          {"Text_SmthAvg_Ch1", false}}},
        {"averaging: refused while logging, a stored tick loads quietly",
         Dialog::Average,
         {{"Check_NmlAvg_Ch(0)", "1"}},
         true,
         "Check_NmlAvg_Ch0",
         {{"Check_NmlAvg_Ch0", true, true}, {"Text_NmlAvg_Ch0", true}}},
        {"logging: log check",
         Dialog::Logging,
         {},
         false,
         "Check_Log_Ch0",
         {{"Check_Log_Ch0", true, true},
          {"Check_LogDataType_Data_Ch0", true},
          {"Check_LogDataType_ScaleData_Ch0", true},
          {"Text_LogDataSize_Ch0", true}}},
        {"logging: log check refused while logging",
         Dialog::Logging,
         {},
         true,
         "Check_Log_Ch1",
         {{"Check_Log_Ch1", true, false}, {"Check_LogDataType_Data_Ch1", false}}},
        {"logging: type box refused while logging, a stored tick loads quietly",
         Dialog::Logging,
         {{"Check_Log_Ch(0)", "1"}},
         true,
         "Check_LogDataType_Data_Ch0",
         {{"Check_LogDataType_Data_Ch0", true, false}, {"Check_Log_Ch0", true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = open(c.dialog, c.stored, c.logging);
        ASSERT_NE(d, nullptr);
        // Opening must show no message, even when a stored tick is loaded while logging.
        EXPECT_TRUE(prompt.done());
        if (c.logging) {
            // The refusal message is queued before the toggle so the scripted prompt can answer
            // exactly one.
            prompt.expectMessage("設定を変更するには、ロギングを停止してください。",
                                 "データロギング中は設定の変更を行うことができません",
                                 PromptIcon::Exclamation);
        }
        EXPECT_TRUE(toggleAccessibly(d, c.box)) << c.box;
        // Every queued message must have been shown by the toggle.
        EXPECT_TRUE(prompt.done());
        for (const State& s : c.after) {
            auto* control = child<QWidget>(d, s.control);
            // child already records a failure for a missing control; skipping it avoids using a
            // null pointer.
            if (!control) continue;
            EXPECT_EQ(control->isEnabled(), s.enabled) << s.control;
            if (s.checked) {
                EXPECT_EQ(checked(d, s.control), *s.checked) << s.control;
            }
        }
        if (c.dataCaption) {
            // Ticking the average use on channel 0 changes the caption of the channel 0 data
            // option.
            EXPECT_EQ(child<QRadioButton>(d, "Option_Ch0UpLimit0")->text(),
                      QString::fromUtf8(c.dataCaption));
        }
        closeWindow();
    }
}

// The "出力先：" buttons share their caption: each says which folder it picks in its
// accessible name, distinct on its tab, and carries its own name as description.
TEST_F(DialogAccessibility, FolderButtonsSayWhichFolderTheyPick) {
    struct Case {
        const char* name;
        Dialog dialog;
        Stored stored;
        // Each pair is an object name and the accessible name that button must expose.
        std::vector<std::pair<const char*, const char*>> buttons;  // objectName, name
    };
    const Case cases[] = {
        {"alert files",
         Dialog::Watch,
         {},
         {{"Command_Ch0CSVOutputDir", "出力先：アラートCSVファイル"},
          {"Command_Ch1CSVOutputDir", "出力先：アラートCSVファイル"}}},
        {"data logs, channel 1 with a simple average",
         Dialog::Logging,
         {{"Check_NmlAvg_Ch(1)", "1"}},
         {{"Command_OutputDir_Data_Ch0", "出力先：データ値"},
          {"Command_OutputDir_ScaleData_Ch0", "出力先：スケール変換値"},
          {"Command_OutputDir_AvgData_Ch0", "出力先：平均化処理データ値"},
          {"Command_OutputDir_AvgScaleData_Ch0", "出力先：平均化処理スケール変換値"},
          {"Command_OutputDir_AvgData_Ch1", "出力先：単純平均データ値"},
          {"Command_OutputDir_AvgScaleData_Ch1", "出力先：単純平均スケール変換値"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* d = open(c.dialog, c.stored, false);
        ASSERT_NE(d, nullptr);
        for (const auto& [objectName, accessibleName] : c.buttons) {
            auto* button = child<QPushButton>(d, objectName);
            // A missing button has already failed through child.
            if (!button) continue;
            EXPECT_EQ(button->text(), "出力先：");
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->text(QAccessible::Name), accessibleName);
            EXPECT_EQ(face->text(QAccessible::Description), objectName);
        }
        // The first tab widget found in the dialog is the one checked.
        auto* tabs = d->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        // Names only need to be unique within a tab. The two alert buttons share a name, so this
        // passes only if they sit on different tabs.
        for (int i = 0; i < tabs->count(); ++i) {
            QSet<QString> names;
            for (auto* button : tabs->widget(i)->findChildren<QPushButton*>()) {
                if (button->text() != "出力先：") continue;
                EXPECT_FALSE(names.contains(button->accessibleName()))
                    << button->objectName().toStdString();
                names.insert(button->accessibleName());
            }
            // Every tab must hold at least one folder button.
            EXPECT_FALSE(names.isEmpty()) << "tab " << i;
        }
        closeWindow();
    }
}

}  // namespace
