// A counter window set up only through its dialogs: targets and the results-with-target log
// in the target dialog, the results logs in the logging dialog. The simulated unit runs an
// accelerated working day or night shift (five minutes a frame pair); halfway through, the
// target list is changed and saved, and the shift's end-of-day file must still hold the whole
// shift. A fresh window reads the settings back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <ostream>

#include "counter/core/CTTargetSettingCls.h"
#include "tests/counter/ui/CounterWindowFixture.h"
#include "tests/e2e/DataLogFiles.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UnitSimControl.h"

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

// Five minutes of the unit's clock per frame pair, passed to the simulator as a clock step of 300
// s.
constexpr int kStepMinutes = 5;
// With 20 rows per results file, a shift's samples are spread over several files named " (2)", "
// (3)" and so on.
constexpr int kLogRows = 20;
// This is the stamp that the fixed output clock at the start of the test gives every file name.
const QString kStamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");

using Targets = std::map<QString, int>;

// The unit's clock starts an hour before the shift and runs five minutes past its end.
struct Shift {
    const char* name;
    QDateTime unitClock;
    QString start;
    // Day: 07:30 plus 121 steps of five minutes ends at 17:35; Night: 21:00 plus 61 steps ends at
    // 02:05.
    int samplesPerInput;
    // Day: 07:30 plus 54 steps is 12:00; Night: 21:00 plus 29 steps is 23:25.
    int samplesBeforeChange;  // per input, when the list is changed
    Targets targets[2];
    Targets changed[2];  // input 0's last target raised
    // A file-name prefix; the input number and ".csv" are appended when the fixture is read.
    const char* fixture;
};

void PrintTo(const Shift& shift, std::ostream* out) {
    *out << shift.name;
}

// Within each shift only input 0's last target differs between targets and changed (900 becomes
// 1000); input 1 is the same in both.
const Shift kShifts[] = {
    {"Day",
     QDateTime(QDate(2015, 1, 31), QTime(7, 30)),
     "08:30",
     122,  // 07:30 … 17:35
     55,   // 12:00
     {{{"12:00", 300}, {"17:30", 900}}, {{"12:00", 600}, {"17:30", 1800}}},
     {{{"12:00", 300}, {"17:30", 1000}}, {{"12:00", 600}, {"17:30", 1800}}},
     "counter_day_targets_changed_at_noon_input"},
    {"NightAcrossMidnight",
     QDateTime(QDate(2015, 1, 31), QTime(21, 0)),
     "22:00",
     62,  // 21:00 … 02:05
     30,  // 23:25
     {{{"00:00", 300}, {"02:00", 900}}, {{"00:00", 600}, {"02:00", 1800}}},
     {{{"00:00", 300}, {"02:00", 1000}}, {{"00:00", 600}, {"02:00", 1800}}},
     "counter_night_targets_changed_before_midnight_input"},
};

// Input c's samples: five minutes apart from the unit's clock on.
std::vector<e2etest::CounterSample> samples(const Shift& shift, int input) {
    return e2etest::counterSamples(shift.unitClock, 60 * kStepMinutes, shift.samplesPerInput,
                                   input);
}

// The results files of an input from sample `first` (from 1) on, kLogRows samples each.
std::vector<QByteArray> expectedResultsLogs(const Shift& shift, int input, int first) {
    // first counts from 1, so first = 1 keeps every sample and first = 4 drops the three samples
    // that went by before logging started.
    const std::vector<e2etest::CounterSample> all = samples(shift, input);
    return e2etest::resultsLogFiles({all.begin() + (first - 1), all.end()}, input, kLogRows);
}

// The whole shift from its start to its last target: a row per sample and per target.
QByteArray expectedTargetLog(const Shift& shift, int input, const Targets& targets) {
    // The start time is placed on the date of the unit's clock.
    const QDateTime start(shift.unitClock.date(), QTime::fromString(shift.start, "HH:mm"));
    return e2etest::resultsWithTargetLogFile(samples(shift, input), input, start, targets);
}

// A missing file reads as empty, so the byte comparison fails instead of the test stopping here.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CounterDialogsEndToEnd : public ::testing::TestWithParam<Shift>,
                               protected countertest::CounterWindowFixture {
  protected:
    // Any settings dialog still open is closed, for example after a failed assertion. Deferred
    // deletes are flushed, and then every scripted prompt must have been used; the prompts
    // actually asked are printed otherwise.
    ~CounterDialogsEndToEnd() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName().startsWith("Form_Setting")) w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
    }

    // Triggers the menu action and returns the visible top-level widget with that object name. It
    // returns null after recording a failure, which is why each caller asserts on the result.
    QWidget* openDialog(const char* menuItem, const char* name) {
        trigger(menuItem);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        }
        ADD_FAILURE() << "no dialog " << name;
        return nullptr;
    }
    // Flushing deferred deletes destroys the closed dialog before the test goes on.
    static void closeDialog(QWidget* d) {
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename T>
    static T* child(QWidget* d, const QString& name) {
        T* found = d->findChild<T*>(name);
        if (!found) ADD_FAILURE() << "no control " << name.toStdString();
        return found;
    }
    // Controls are named per input by a numeric suffix; this fills in the time and the value, then
    // clicks that input's add button.
    static void addTarget(QWidget* d, int input, const QString& time, int value) {
        const QString n = QString::number(input);
        child<QComboBox>(d, "Combo_Time" + n)->setEditText(time);
        child<QLineEdit>(d, "Text_TargetValue" + n)->setText(QString::number(value));
        child<QPushButton>(d, "Command_AddTargetSetting" + n)->click();
    }
    // The confirmation is scripted before the click because the prompt only answers messages it
    // was told to expect.
    void saveTargets(QWidget* d) {
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        child<QPushButton>(d, "Command_Save")->click();
    }
    QString folder(int input, const QString& kind) const {
        return folders.documents() + "/Korvexデータログフォルダ/カウンターKorvex/" +
               QString(address).replace('.', '_') + "/入力" + QString::number(input) + "/" + kind +
               "/";
    }
    // The port the simulator listens on for the stop and start commands.
    quint16 controlPort = 0;

    // Holds the unit and waits until no frame is on its way.
    quint64 holdUnit() {
        // After the stop, the count is polled every 300 ms and returned once it stays unchanged
        // over one wait.
        EXPECT_EQ(testsupport::askUnit(controlPort, "stop " + address), "ok\n");
        quint64 frames = window->receivedFrameCount();
        for (;;) {
            QTest::qWait(300);
            if (window->receivedFrameCount() == frames) return frames;
            frames = window->receivedFrameCount();
        }
    }
};

TEST_P(CounterDialogsEndToEnd, AShiftSetUpThroughTheDialogsLogsByteExactAndKeepsItsSettings) {
    const Shift& shift = GetParam();
    address = testsupport::UnitSimProcess::addressForCurrentTest();
    controlPort = testsupport::freeLoopbackPort();
    ASSERT_NE(controlPort, 0);
    // Both inputs' samples make up the unit's frame count; startUnits returns an empty string on
    // success.
    ASSERT_EQ(
        startUnits({address}, {"--rate", "40", "--clock", shift.unitClock.toString(Qt::ISODate),
                               "--clock-step", QString::number(60 * kStepMinutes), "--period", "60",
                               "--count", QString::number(2 * shift.samplesPerInput),
                               "--control-port", QString::number(controlPort)}),
        "");
    openWindow();
    // Fixes the clock that names output files, so every name begins with kStamp.
    window->setOutputClock([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); });

    // Targets and the results-with-target logs.
    QWidget* d = openDialog("mnuTargetValSetting", "Form_Setting_TargetValue");
    ASSERT_NE(d, nullptr);
    // For each input: set the start time, add its targets, and enable its results-with-target log.
    for (int input = 0; input < 2; ++input) {
        const QString n = QString::number(input);
        child<QComboBox>(d, "Combo_StartTime" + n)->setEditText(shift.start);
        child<QPushButton>(d, "Command_StartTime" + n)->click();
        for (const auto& [time, value] : shift.targets[input]) addTarget(d, input, time, value);
        child<QCheckBox>(d, "Check_TargetDatalog" + n)->setChecked(true);
    }
    saveTargets(d);
    closeDialog(d);

    // The results logs.
    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    // Turns on each input's results log with kLogRows rows per file.
    for (int input = 0; input < 2; ++input) {
        const QString n = QString::number(input);
        child<QCheckBox>(d, "Check_Log_Ch" + n)->setChecked(true);
        child<QLineEdit>(d, "Text_LogDataSize_Ch" + n)->setText(QString::number(kLogRows));
    }
    prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
    child<QPushButton>(d, "Command_Save")->click();
    closeDialog(d);

    ASSERT_TRUE(connectToUnit(true)) << log().toStdString() << unit->output().toStdString();
    // Logging starts while the unit is held, before its day begins.
    const quint64 before = holdUnit();
    ASSERT_LT(before, 24u) << "the day began before logging could start";
    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    // Starting the logging asks for confirmation; the scripted answer is Ok.
    prompt.expectMessage("現在の設定を保存してロギングを開始しますか？", "ロギング開始",
                         PromptIcon::None, PromptAnswer::Ok, PromptButtons::OkCancel);
    child<QPushButton>(d, "Command_GoLogging")->click();
    ASSERT_TRUE(window->getFlag_InLogging());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The unit is released only once logging is on.
    ASSERT_EQ(testsupport::askUnit(controlPort, "start " + address), "ok\n");

    // Halfway through, the last target of input 0 changes.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->receivedFrameCount() >= 2u * shift.samplesBeforeChange; }, 30000));
    holdUnit();
    d = openDialog("mnuTargetValSetting", "Form_Setting_TargetValue");
    ASSERT_NE(d, nullptr);
    // The map is ordered by its time text, so rbegin is the last target: "17:30" for Day and
    // "02:00" for Night, both raised to 1000.
    const auto& [lastTime, raised] = *shift.changed[0].rbegin();
    // Adding at an existing time must replace that row; the read-back later expects three rows
    // with 1000 at the third.
    addTarget(d, 0, lastTime, raised);
    saveTargets(d);
    closeDialog(d);
    ASSERT_EQ(testsupport::askUnit(controlPort, "start " + address), "ok\n");
    // Resumes the unit and waits for the shift's remaining frames.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->receivedFrameCount() >= 2u * shift.samplesPerInput; }, 30000))
        << window->receivedFrameCount();

    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    prompt.expectMessage("ロギングを停止してよろしいですか？", "ロギング停止", PromptIcon::None,
                         PromptAnswer::Ok, PromptButtons::OkCancel);
    // Stopping the logging asks for confirmation; the scripted answer is Ok.
    child<QPushButton>(d, "Command_GoLogging")->click();
    EXPECT_FALSE(window->getFlag_InLogging());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The disconnect comes after logging has stopped, and the results files and the target log are
    // read only after it.
    ASSERT_TRUE(disconnectFromUnit());

    for (int input = 0; input < 2; ++input) {
        SCOPED_TRACE(input);
        const QString n = QString::number(input);
        // Frames alternate input 0, input 1; the first logged sample follows the held ones.
        const int first = static_cast<int>((before + 1 - static_cast<quint64>(input)) / 2) + 1;
        const std::vector<QByteArray> expected = expectedResultsLogs(shift, input, first);
        const QString results = folder(input, "実績");
        ASSERT_EQ(QDir(results).entryList(QDir::Files).size(),
                  static_cast<qsizetype>(expected.size()));
        for (std::size_t f = 0; f < expected.size(); ++f) {
            // The first file has no suffix; file f + 1 carries " (f + 1)".
            const QString name = kStamp + "ログ_実績_入力" + n +
                                 (f == 0 ? QString() : QStringLiteral(" (%1)").arg(f + 1)) + ".csv";
            EXPECT_EQ(readFile(results + name), expected[f]) << name.toStdString();
        }
        const QString target = folder(input, "実績と目標値");
        const QString name = kStamp + "ログ_実績と目標値_入力" + n + ".csv";
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{name});
        const QByteArray written = readFile(target + name);
        // The target log is checked against both the computed expectation with the changed targets
        // and a stored fixture, so one shift's whole day must end up in one file.
        EXPECT_EQ(written, expectedTargetLog(shift, input, shift.changed[input]));
        EXPECT_EQ(written,
                  readFile(QStringLiteral(E2E_FIXTURES) + '/' + shift.fixture + n + ".csv"));
    }

    // A fresh window reads the settings back.
    delete window.data();
    openWindow();
    const counter::CTTargetSettingCls& read = window->copyTargetSettingInfo();
    // Three rows: the start time at index 0, then the two targets.
    EXPECT_EQ(read.getTargetSetting_Length(0), 3);
    EXPECT_EQ(QStringLiteral("%1:%2")
                  .arg(read.getTargetSetting_Time_Hour(0, 0), 2, 10, QLatin1Char('0'))
                  .arg(read.getTargetSetting_Time_Min(0, 0), 2, 10, QLatin1Char('0')),
              shift.start);
    // Index 2 holds the last target: 1000 after the change on input 0, and 1800 unchanged on input
    // 1.
    EXPECT_EQ(read.getTargetSetting_Target_Value(0, 2), 1000);
    EXPECT_EQ(read.getTargetSetting_Target_Value(1, 2), 1800);
    EXPECT_EQ(read.getDatalog_use_datalog(1), 1);
    // The logging dialog must show input 1's saved log switch and rows per file.
    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(child<QCheckBox>(d, "Check_Log_Ch1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d, "Text_LogDataSize_Ch1")->text(), QString::number(kLogRows));
}

// Each shift becomes its own test, named after the shift.
INSTANTIATE_TEST_SUITE_P(Shifts, CounterDialogsEndToEnd, ::testing::ValuesIn(kShifts),
                         [](const ::testing::TestParamInfo<Shift>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
