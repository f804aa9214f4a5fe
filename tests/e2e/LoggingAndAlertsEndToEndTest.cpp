// The monitor window, its settings dialogs and the simulated unit together: what the user sets
// in the dialogs decides which alert and data-log files a known stream leaves, byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <iterator>
#include <map>
#include <vector>

#include "settings/IniFileMdl.h"
#include "tests/analog/ui/AnalogWindowFixture.h"
#include "tests/e2e/AnalogStreamScenario.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UnitSimControl.h"

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

using namespace e2etest;

using testsupport::askUnit;
using testsupport::freeLoopbackPort;

// Members used here without a declaration, such as window, prompt, folders, address, trigger,
// openWindow and startUnit, come from AnalogWindowFixture. The three folder fields at the end are
// filled by configureThroughDialogs and then read by both tests' expected lists.
class EndToEnd : public ::testing::Test, public analogtest::AnalogWindowFixture {
  protected:
    // A window on the test's own loopback unit section, without a unit behind it.
    void openWindowWithoutUnit() {
        // The section's dotted address is split and written as Addr1 to Addr4 under IP_ADDRESS, so
        // a.b.c.d gives Addr1=a … Addr4=d. parts[i] needs exactly four dotted parts.
        address = testsupport::UnitSimProcess::addressForCurrentTest();
        const QStringList parts = address.split('.');
        for (int i = 0; i < 4; ++i) {
            settings::writePrivateProfileString("IP_ADDRESS", "Addr" + QString::number(i + 1),
                                                parts[i], settings::iniFilePath());
        }
        // Opened only after the keys are written, so the window reads this section.
        openWindow();
    }

    // Triggers the menu action, then looks for the dialog among the top-level widgets by object
    // name. It records a non-fatal failure and returns nullptr when none is found, which is why
    // every caller follows with ASSERT_NE.
    QWidget* openSettings(const char* menuItem, const char* dialogName) {
        trigger(menuItem);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The visibility check keeps a hidden top-level widget with the same object name from
            // being returned.
            if (w->objectName() == QLatin1String(dialogName) && w->isVisible()) return w;
        }
        ADD_FAILURE() << dialogName << " did not open";
        return nullptr;
    }

    template <typename T>
    static T* widget(QWidget* dialog, const char* name) {
        // findChild searches the dialog's whole tree by object name. A missing control is reported
        // here, but null is still returned so the caller decides whether to go on.
        T* found = dialog->findChild<T*>(QLatin1String(name));
        if (!found) ADD_FAILURE() << "no control " << name;
        return found;
    }
    // As the user clicks: a disabled control would ignore it, which is a failure here.
    static void click(QWidget* dialog, const char* name) {
        auto* button = widget<QAbstractButton>(dialog, name);
        // A fatal assertion here leaves only click; the tests catch it by wrapping
        // configureThroughDialogs in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name << " is disabled";
        // click() on a disabled button does nothing, so without the enabled check a setting would
        // silently not be made.
        button->click();
    }
    static void tick(QWidget* dialog, const char* name) {
        // A checkbox that is already ticked would be unticked by this click and fail the check
        // below, so tick assumes the box starts unticked.
        click(dialog, name);
        EXPECT_TRUE(widget<QAbstractButton>(dialog, name)->isChecked()) << name;
    }
    static void type(QWidget* dialog, const char* name, const QString& text) {
        // Sets the text directly, with no key events; a missing edit is already reported by
        // widget.
        if (auto* edit = widget<QLineEdit>(dialog, name)) edit->setText(text);
    }
    void expectSaved() {
        // Queues the confirmation a save shows. Each expectation is queued before the click that
        // raises it.
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    }
    // A folder the picker hands over; it is stored and shown as picked, without a separator
    // at the end.
    QString pickedFolder(const char* name) {
        // The directory is created before it is queued as the picker's answer. The returned path
        // has no trailing '/', unlike the default folders below, which end with one.
        const QString path = folders.root() + '/' + QLatin1String(name);
        QDir().mkpath(path);
        prompt.expectFolder(path);
        return path;
    }

    // Copies address because replace changes the string in place: a.b.c.d becomes a_b_c_d.
    QString unitDir() const { return QString(address).replace('.', '_'); }
    QString defaultAlertFolder(int channel) const {
        return folders.documents() + QStringLiteral("/Korvexアラートフォルダ/") + unitDir() +
               QStringLiteral("/入力") + QString::number(channel) + '/';
    }
    QString defaultLogFolder(int channel, const QString& kind) const {
        return folders.documents() + QStringLiteral("/Korvexデータログフォルダ/アナログKorvex/") +
               unitDir() + QStringLiteral("/入力") + QString::number(channel) + '/' + kind + '/';
    }

    // The user's settings, made and saved through the three dialogs of the window.
    void configureThroughDialogs() {
        // Averaging first: the alert dialog offers the average to a channel only once it is
        // saved.
        QWidget* d = openSettings("mnuSettingAverage", "Form_SettingAverage");
        ASSERT_NE(d, nullptr);
        // Simple average of 2 samples on channel 1; the window's later readback expects "Ch1
        // simple average: 2".
        tick(d, "Check_NmlAvg_Ch1");
        type(d, "Text_NmlAvg_Ch1", "2");
        expectSaved();
        click(d, "Command_Save");
        // Cancel after Save only closes the dialog; the settings are already written.
        click(d, "Command_Cancel");

        d = openSettings("mnuSettingWatch", "Form_SettingWatch");
        ASSERT_NE(d, nullptr);
        // Channel 0: an upper limit of 1.5 on the data value, with alert files of 5 samples in a
        // picked folder.
        tick(d, "Check_Ch0UpLimit");
        type(d, "Text_Ch0UpLimitVal0", "1.5");
        tick(d, "Check_Ch0CSV");
        type(d, "Text_Ch0CSVDataSize", "5");
        alertFolder0 = pickedFolder("alerts-in0");
        // The folder answer and this message are both queued before the folder button is clicked.
        prompt.expectMessage(alertFolder0 + "に設定しました。",
                             "入力0のアラートCSVファイルの出力先フォルダの選択", PromptIcon::None);
        click(d, "Command_Ch0CSVOutputDir");
        tick(d, "Check_Ch1LowLimit");
        // Channel 1: a lower limit on the second option (read back as ScaleData 5), tested against
        // the average and written as 4-sample alert files in column 1. No folder is picked, so the
        // default one is expected.
        tick(d, "Option_Ch1LowLimit1");
        type(d, "Text_Ch1LowLimitVal1", "5");
        tick(d, "Check_Ch1UseAvg");
        tick(d, "Check_Ch1CSV");
        type(d, "Text_Ch1CSVDataSize", "4");
        widget<QComboBox>(d, "Combo_Ch1CSVDataType")->setCurrentIndex(1);
        expectSaved();
        click(d, "Command_Save");
        click(d, "Command_Cancel");

        d = openSettings("mnuSettingLogging", "Form_SettingLogging");
        ASSERT_NE(d, nullptr);
        // Channel 0 logs data and scaled values, 4 rows per file, each into a picked folder.
        // Channel 1 logs scaled and averaged scaled values, 3 rows per file, into default folders.
        tick(d, "Check_Log_Ch0");
        tick(d, "Check_LogDataType_Data_Ch0");
        tick(d, "Check_LogDataType_ScaleData_Ch0");
        type(d, "Text_LogDataSize_Ch0", "4");
        logFolderData0 = pickedFolder("log-in0-data");
        prompt.expectMessage(logFolderData0 + "に設定しました",
                             "入力0（データ値）のデータログCSVファイルの出力先フォルダの選択",
                             PromptIcon::None);
        click(d, "Command_OutputDir_Data_Ch0");
        logFolderScaled0 = pickedFolder("log-in0-scaled");
        prompt.expectMessage(logFolderScaled0 + "に設定しました",
                             "入力0（スケール変換値）のデータログCSVファイルの出力先フォルダの選択",
                             PromptIcon::None);
        click(d, "Command_OutputDir_ScaleData_Ch0");
        tick(d, "Check_Log_Ch1");
        tick(d, "Check_LogDataType_ScaleData_Ch1");
        tick(d, "Check_LogDataType_AvgScaleData_Ch1");
        type(d, "Text_LogDataSize_Ch1", "3");
        expectSaved();
        click(d, "Command_Save");
        click(d, "Command_Cancel");
        // done() checks that every queued prompt was answered.
        EXPECT_TRUE(prompt.done());
    }

    // What a window took from the settings file into its stores, one line per setting.
    static QStringList alertAndAverageSettings(analog::AnalogStores& stores) {
        // One labelled line per stored value, so a single EXPECT_EQ compares them all and a
        // failure shows which setting differs.
        QStringList out;
        for (int ch = 0; ch < 2; ++ch) {
            const analog::KorvexChannelClass& c = stores.channel(ch);
            const QString n = "Ch" + QString::number(ch) + ' ';
            out << n + "upper: " +
                       (c.getCheckUpLimit()
                            ? c.getUpLimitValDataType() + ' ' + QString::number(c.getUpLimitVal())
                            : QStringLiteral("off"));
            out << n + "lower: " +
                       (c.getCheckLowLimit()
                            ? c.getLowLimitValDataType() + ' ' + QString::number(c.getLowLimitVal())
                            : QStringLiteral("off"));
            out << n + QStringLiteral("alert files: %1, %2 samples, column %3, in %4")
                           .arg(c.getCheckCsv() ? "on" : "off")
                           .arg(c.getCSVDataSize())
                           .arg(c.getCsvDataType())
                           .arg(c.getCSVOutputDir());
            out << n + "tests the average: " + (c.getDoUseAvg4Alert() ? "yes" : "no");
            out << n + "simple average: " +
                       (c.getCheckNmlAvg() == 1 ? QString::number(c.getNumNmlAvg())
                                                : QStringLiteral("off"));
            out << n + "moving average: " +
                       (c.getCheckSmthAvg() == 1 ? QString::number(c.getNumSmthAvg())
                                                 : QStringLiteral("off"));
        }
        return out;
    }

    // The same order as alertAndAverageSettings builds, channel 0 first.
    QStringList expectedAlertAndAverageSettings() const {
        return {
            "Ch0 upper: Data 1.5",
            "Ch0 lower: off",
            "Ch0 alert files: on, 5 samples, column 0, in " + alertFolder0,
            "Ch0 tests the average: no",
            "Ch0 simple average: off",
            "Ch0 moving average: off",
            "Ch1 upper: off",
            "Ch1 lower: ScaleData 5",
            "Ch1 alert files: on, 4 samples, column 1, in " + defaultAlertFolder(1),
            "Ch1 tests the average: yes",
            "Ch1 simple average: 2",
            "Ch1 moving average: off",
        };
    }

    // All three are empty until configureThroughDialogs runs.
    QString alertFolder0;
    QString logFolderData0;
    QString logFolderScaled0;
};

TEST_F(EndToEnd, DialogSettingsGiveTheExpectedAlertAndDataLogFiles) {
    // A port of 0 means no free loopback port was found.
    const quint16 port = freeLoopbackPort();
    ASSERT_NE(port, 0);
    // The unit is given a control port so the test can hold and resume its stream with askUnit.
    ASSERT_EQ(startUnit({"--sequence", writeSequence(folders.root()), "--count",
                         QString::number(kLeadLines + kSampleLines), "--rate", kRate,
                         "--control-port", QString::number(port)}),
              "");
    openWindow();
    ASSERT_EQ(window->getSectionIP(), address);
    // A fixed clock keeps every file's output time the same on each run.
    window->setOutputClock([] { return kClock; });
    ASSERT_NO_FATAL_FAILURE(configureThroughDialogs());

    // Built from the nine folders the settings should write to, before connecting, so any file
    // written after this comes from the session.
    const std::map<QString, Files> expected = expectedFiles(
        {alertFolder0, defaultAlertFolder(0), defaultAlertFolder(1), logFolderData0,
         logFolderScaled0, defaultLogFolder(0, "データ値"), defaultLogFolder(1, "データ値"),
         defaultLogFolder(1, "スケール変換値"), defaultLogFolder(1, "単純平均スケール変換値")});

    ASSERT_TRUE(connectToUnit()) << log().toStdString();
    // Held while it still sends its lead lines, so logging starts before the first sample.
    ASSERT_EQ(askUnit(port, "stop " + address), "ok\n");
    QWidget* d = openSettings("mnuSettingLogging", "Form_SettingLogging");
    ASSERT_NE(d, nullptr);
    // Zero samples proves the unit was held before its samples, so logging covers every one of
    // them.
    ASSERT_EQ(window->receivedSampleCount(), 0u) << "the unit was not held before its samples";
    prompt.expectMessage("現在の設定を保存してロギングを開始しますか？", "ロギング開始",
                         PromptIcon::None, PromptAnswer::Ok, PromptButtons::OkCancel);
    // Command_GoLogging starts logging after the OK answer queued above.
    click(d, "Command_GoLogging");
    ASSERT_TRUE(window->Flg_isLogging());
    // Resumes the held stream only now that logging has started.
    ASSERT_EQ(askUnit(port, "start " + address), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->receivedSampleCount() >= static_cast<quint64>(kSampleLines); }, 30000))
        << window->receivedSampleCount() << " samples";

    d = openSettings("mnuSettingLogging", "Form_SettingLogging");
    ASSERT_NE(d, nullptr);
    prompt.expectMessage("ロギングを停止してよろしいですか？", "ロギング停止", PromptIcon::None,
                         PromptAnswer::Ok, PromptButtons::OkCancel);
    // The same button stops logging when logging is on, again after an OK.
    click(d, "Command_GoLogging");
    EXPECT_FALSE(window->Flg_isLogging());
    // A snapshot taken before disconnecting, compared below to show that disconnecting writes
    // nothing.
    const QStringList whenLoggingStopped = filesIn(expected);
    // No alert is left half-collected, so disconnecting adds no file.
    ASSERT_TRUE(disconnectFromUnit());
    // An exact count shows that nothing beyond the sequence arrived.
    EXPECT_EQ(window->receivedSampleCount(), static_cast<quint64>(kSampleLines));

    expectWritten(expected);
    EXPECT_EQ(filesIn(expected), whenLoggingStopped) << "disconnecting wrote files";
}

TEST_F(EndToEnd, SettingsSavedByTheDialogsAreReadBackByAFreshWindow) {
    openWindowWithoutUnit();
    ASSERT_NO_FATAL_FAILURE(configureThroughDialogs());
    // Saving reloads the open window; a fresh one reads the same from the file.
    EXPECT_EQ(alertAndAverageSettings(window->stores()), expectedAlertAndAverageSettings());
    // window is deleted so that the next openWindow builds a new window that reads only the
    // settings file.
    delete window.data();
    openWindow();
    ASSERT_EQ(window->getSectionIP(), address);
    EXPECT_EQ(alertAndAverageSettings(window->stores()), expectedAlertAndAverageSettings());

    // Logging settings reach the stores only when logging starts; the dialog reads them back.
    QWidget* d = openSettings("mnuSettingLogging", "Form_SettingLogging");
    ASSERT_NE(d, nullptr);
    QStringList shown;
    // The outer loop runs over control names and the inner one over channels, so the order is Ch0
    // then Ch1 for each name, as in expected.
    for (const char* box :
         {"Check_Log_Ch", "Check_LogDataType_Data_Ch", "Check_LogDataType_ScaleData_Ch",
          "Check_LogDataType_AvgData_Ch", "Check_LogDataType_AvgScaleData_Ch"}) {
        for (int ch = 0; ch < 2; ++ch) {
            // A base name plus the channel, for example Check_Log_Ch0.
            const QByteArray name = box + QByteArray::number(ch);
            // A missing control is reported by widget and left out of shown, so the comparison
            // below fails too.
            if (auto* b = widget<QAbstractButton>(d, name.constData())) {
                shown << name + (b->isChecked() ? " ticked" : " unticked");
            }
        }
    }
    for (const char* text :
         {"Text_LogDataSize_Ch", "Text_LogOutputDir_Data_Ch", "Text_LogOutputDir_ScaleData_Ch",
          "Text_LogOutputDir_AvgData_Ch", "Text_LogOutputDir_AvgScaleData_Ch"}) {
        for (int ch = 0; ch < 2; ++ch) {
            const QByteArray name = text + QByteArray::number(ch);
            if (auto* e = widget<QLineEdit>(d, name.constData())) shown << name + ' ' + e->text();
        }
    }
    const QStringList expected = {
        "Check_Log_Ch0 ticked",
        "Check_Log_Ch1 ticked",
        "Check_LogDataType_Data_Ch0 ticked",
        "Check_LogDataType_Data_Ch1 unticked",
        "Check_LogDataType_ScaleData_Ch0 ticked",
        "Check_LogDataType_ScaleData_Ch1 ticked",
        "Check_LogDataType_AvgData_Ch0 unticked",
        "Check_LogDataType_AvgData_Ch1 unticked",
        "Check_LogDataType_AvgScaleData_Ch0 unticked",
        "Check_LogDataType_AvgScaleData_Ch1 ticked",
        "Text_LogDataSize_Ch0 4",
        "Text_LogDataSize_Ch1 3",
        "Text_LogOutputDir_Data_Ch0 " + logFolderData0,
        "Text_LogOutputDir_Data_Ch1 " + defaultLogFolder(1, "データ値"),
        "Text_LogOutputDir_ScaleData_Ch0 " + logFolderScaled0,
        "Text_LogOutputDir_ScaleData_Ch1 " + defaultLogFolder(1, "スケール変換値"),
        // Channel 0 has no average, so no average folder.
        "Text_LogOutputDir_AvgData_Ch0 ",
        "Text_LogOutputDir_AvgData_Ch1 " + defaultLogFolder(1, "単純平均データ値"),
        "Text_LogOutputDir_AvgScaleData_Ch0 ",
        "Text_LogOutputDir_AvgScaleData_Ch1 " + defaultLogFolder(1, "単純平均スケール変換値"),
    };
    EXPECT_EQ(shown, expected);
    // Closes the dialog without saving, leaving the settings file as configured.
    click(d, "Command_Cancel");
}

}  // namespace
