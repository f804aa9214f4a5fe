// A counter window set up only through its dialogs: targets and the results-with-target log
// in the target dialog, the results logs in the logging dialog. The simulated unit runs an
// accelerated working day (five minutes a frame pair); at noon the target list is changed and
// saved, and the day's end-of-day file must still hold the whole day. A fresh window reads the
// settings back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <map>

#include "counter/core/CTTargetSettingCls.h"
#include "counter/ui/dialogs/CounterSettingDialogs.h"
#include "platform/Cp932.h"
#include "tests/counter/ui/CounterWindowFixture.h"
#include "tests/support/QtPrinters.h"

namespace {

using platform::PromptAnswer;
using platform::PromptButtons;
using platform::PromptIcon;

constexpr int kControlPort = 18291;
constexpr int kStepMinutes = 5;
constexpr int kLogRows = 20;
const QDateTime kUnitClock(QDate(2015, 1, 31), QTime(7, 30));  // an hour before the start
constexpr int kSamplesPerInput = 122;                          // 07:30 … 17:35
const QString kStamp = QStringLiteral("[2024年05月06日10時00分30秒作成]");

QByteArray askUnit(const QString& command) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, kControlPort);
    if (!socket.waitForConnected(3000)) return "control port did not answer";
    socket.write(command.toLatin1() + '\n');
    QByteArray reply;
    QDeadlineTimer deadline(5000);
    while (!reply.endsWith("ok\n") && !reply.startsWith("error") && !deadline.hasExpired()) {
        socket.waitForReadyRead(50);
        reply += socket.readAll();
    }
    return reply;
}

// Input c, sample n (from 1): the running total of (n mod 5) + 1 + c times the coefficient
// c + 1, five minutes a sample from the unit's clock.
struct Sample {
    QString stamp;
    qint64 results;
    QDateTime time;
};
std::vector<Sample> samples(int input) {
    std::vector<Sample> out;
    qint64 total = 0;
    for (int n = 1; n <= kSamplesPerInput; ++n) {
        total += n % 5 + 1 + input;
        const QDateTime time = kUnitClock.addSecs(60LL * kStepMinutes * (n - 1));
        out.push_back(
            {QLocale::c().toString(time, "yy/MM/dd(ddd)HH:mm:ss"), total * (input + 1), time});
    }
    return out;
}

QByteArray logFile(int input, const QString& kind, const QString& columns,
                   const QStringList& rows) {
    const QString ch = QString::number(input);
    QStringList lines = {QStringLiteral("Korvexデータグラフ化ツール / データログ情報"),
                         "Channel:" + ch + QStringLiteral(" ストリーミングデータ・データログ出力"),
                         QStringLiteral("入力") + ch + QStringLiteral("のデータログを出力しました"),
                         QString(),
                         QStringLiteral("出力データ:") + kind,
                         QStringLiteral("時刻,") + columns};
    lines += rows;
    return platform::toCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// The results files of an input from sample `first` (from 1) on, kLogRows samples each.
std::vector<QByteArray> expectedResultsLogs(int input, int first) {
    std::vector<QByteArray> files;
    QStringList rows;
    const std::vector<Sample> all = samples(input);
    for (std::size_t i = static_cast<std::size_t>(first - 1); i < all.size(); ++i) {
        rows << all[i].stamp + ',' + QString::number(all[i].results);
        if (rows.size() == kLogRows) {
            files.push_back(logFile(input, "実績", "実績", std::exchange(rows, {})));
        }
    }
    if (!rows.isEmpty()) files.push_back(logFile(input, "実績", "実績", rows));
    return files;
}

// The whole day 08:30 … 17:30: a row per sample and per target.
QByteArray expectedTargetLog(int input, const std::map<QString, int>& targets) {
    const QDateTime start(kUnitClock.date(), QTime(8, 30));
    const QDateTime end(kUnitClock.date(), QTime(17, 30));
    std::map<QDateTime, std::pair<QString, QString>> rows;
    rows[start].second = "0";
    for (const auto& [time, value] : targets) {
        rows[QDateTime(start.date(), QTime::fromString(time, "HH:mm"))].second =
            QString::number(value);
    }
    for (const Sample& s : samples(input)) {
        if (s.time >= start && s.time <= end) rows[s.time].first = QString::number(s.results);
    }
    QStringList lines;
    for (const auto& [time, cells] : rows) {
        lines << time.toString("yyyy/MM/dd HH:mm") + ',' + cells.first + ',' + cells.second;
    }
    return logFile(input, "実績と目標値", "実績,目標値", lines);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CounterDialogsEndToEnd : public ::testing::Test, protected countertest::CounterWindowFixture {
  protected:
    CounterDialogsEndToEnd() { counter::registerCounterSettingDialogs(); }
    ~CounterDialogsEndToEnd() override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName().startsWith("Form_Setting")) w->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(prompt.done()) << prompt.asked().join('\n').toStdString();
    }

    QWidget* openDialog(const char* menuItem, const char* name) {
        trigger(menuItem);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) return w;
        }
        ADD_FAILURE() << "no dialog " << name;
        return nullptr;
    }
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
    static void addTarget(QWidget* d, int input, const QString& time, int value) {
        const QString n = QString::number(input);
        child<QComboBox>(d, "Combo_Time" + n)->setEditText(time);
        child<QLineEdit>(d, "Text_TargetValue" + n)->setText(QString::number(value));
        child<QPushButton>(d, "Command_AddTargetSetting" + n)->click();
    }
    void saveTargets(QWidget* d) {
        prompt.expectMessage("設定の変更を保存しました。", "変更の保存", PromptIcon::None);
        child<QPushButton>(d, "Command_Save")->click();
    }
    QString folder(int input, const QString& kind) const {
        return folders.documents() + "/Korvexデータログフォルダ/カウンターKorvex/" +
               QString(address).replace('.', '_') + "/入力" + QString::number(input) + "/" + kind +
               "/";
    }
    // Holds the unit and waits until no frame is on its way.
    quint64 holdUnit() {
        EXPECT_EQ(askUnit("stop " + address), "ok\n");
        quint64 frames = window->receivedFrameCount();
        for (;;) {
            QTest::qWait(300);
            if (window->receivedFrameCount() == frames) return frames;
            frames = window->receivedFrameCount();
        }
    }
};

TEST_F(CounterDialogsEndToEnd, ADaySetUpThroughTheDialogsLogsByteExactAndKeepsItsSettings) {
    address = testsupport::UnitSimProcess::addressForCurrentTest();
    ASSERT_EQ(startUnits({address}, {"--rate", "40", "--clock", kUnitClock.toString(Qt::ISODate),
                                     "--clock-step", QString::number(60 * kStepMinutes), "--period",
                                     "60", "--count", QString::number(2 * kSamplesPerInput),
                                     "--control-port", QString::number(kControlPort)}),
              "");
    openWindow();
    window->setOutputClock([] { return QDateTime(QDate(2024, 5, 6), QTime(10, 0, 30)); });

    // Targets and the results-with-target logs.
    QWidget* d = openDialog("mnuTargetValSetting", "Form_Setting_TargetValue");
    ASSERT_NE(d, nullptr);
    const std::map<QString, int> targets[2] = {{{"12:00", 300}, {"17:30", 900}},
                                               {{"12:00", 600}, {"17:30", 1800}}};
    for (int input = 0; input < 2; ++input) {
        const QString n = QString::number(input);
        child<QComboBox>(d, "Combo_StartTime" + n)->setEditText("08:30");
        child<QPushButton>(d, "Command_StartTime" + n)->click();
        for (const auto& [time, value] : targets[input]) addTarget(d, input, time, value);
        child<QCheckBox>(d, "Check_TargetDatalog" + n)->setChecked(true);
    }
    saveTargets(d);
    closeDialog(d);

    // The results logs.
    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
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
    prompt.expectMessage("現在の設定を保存してロギングを開始しますか？", "ロギング開始",
                         PromptIcon::None, PromptAnswer::Ok, PromptButtons::OkCancel);
    child<QPushButton>(d, "Command_GoLogging")->click();
    ASSERT_TRUE(window->getFlag_InLogging());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(askUnit("start " + address), "ok\n");

    // At noon the last target of input 0 changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->receivedFrameCount() >= 2 * 55; }, 30000));
    holdUnit();
    d = openDialog("mnuTargetValSetting", "Form_Setting_TargetValue");
    ASSERT_NE(d, nullptr);
    addTarget(d, 0, "17:30", 1000);
    saveTargets(d);
    closeDialog(d);
    ASSERT_EQ(askUnit("start " + address), "ok\n");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->receivedFrameCount() >= 2u * kSamplesPerInput; }, 30000))
        << window->receivedFrameCount();

    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    prompt.expectMessage("ロギングを停止してよろしいですか？", "ロギング停止", PromptIcon::None,
                         PromptAnswer::Ok, PromptButtons::OkCancel);
    child<QPushButton>(d, "Command_GoLogging")->click();
    EXPECT_FALSE(window->getFlag_InLogging());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(disconnectFromUnit());

    const std::map<QString, int> changed[2] = {{{"12:00", 300}, {"17:30", 1000}}, targets[1]};
    for (int input = 0; input < 2; ++input) {
        SCOPED_TRACE(input);
        const QString n = QString::number(input);
        // Frames alternate input 0, input 1; the first logged sample follows the held ones.
        const int first = static_cast<int>((before + 1 - static_cast<quint64>(input)) / 2) + 1;
        const std::vector<QByteArray> expected = expectedResultsLogs(input, first);
        const QString results = folder(input, "実績");
        ASSERT_EQ(QDir(results).entryList(QDir::Files).size(),
                  static_cast<qsizetype>(expected.size()));
        for (std::size_t f = 0; f < expected.size(); ++f) {
            const QString name = kStamp + "ログ_実績_入力" + n +
                                 (f == 0 ? QString() : QStringLiteral(" (%1)").arg(f + 1)) + ".csv";
            EXPECT_EQ(readFile(results + name), expected[f]) << name.toStdString();
        }
        const QString target = folder(input, "実績と目標値");
        const QString name = kStamp + "ログ_実績と目標値_入力" + n + ".csv";
        EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{name});
        const QByteArray written = readFile(target + name);
        EXPECT_EQ(written, expectedTargetLog(input, changed[input]));
        EXPECT_EQ(written, readFile(QStringLiteral(E2E_FIXTURES) +
                                    "/counter_day_targets_changed_at_noon_input" + n + ".csv"));
    }

    // A fresh window reads the settings back.
    delete window.data();
    openWindow();
    const counter::CTTargetSettingCls& read = window->copyTargetSettingInfo();
    EXPECT_EQ(read.getTargetSetting_Length(0), 3);
    EXPECT_EQ(read.getTargetSetting_Target_Value(0, 2), 1000);
    EXPECT_EQ(read.getTargetSetting_Target_Value(1, 2), 1800);
    EXPECT_EQ(read.getDatalog_use_datalog(1), 1);
    d = openDialog("mnuSettingLogging", "Form_SettingLogging_verCT");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(child<QCheckBox>(d, "Check_Log_Ch1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(d, "Text_LogDataSize_Ch1")->text(), QString::number(kLogRows));
}

}  // namespace
