// The target dialog's save: two full lists (48 rows each) of a counter window's unit into a
// settings file that already holds 50 other unit sections, through the dialog's button, with
// the window's reload and chart rebuild that follow.
// The last line printed is "targetsave median_ms=<ms>".
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/WindowBenchSupport.h"
#include "counter/core/TargetRows.h"
#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "settings/IniFileMdl.h"

namespace {

// 50 other sections plus the measured unit's own make 51, so each save rewrites a file of
// realistic size.
constexpr int kOtherUnits = 50;
const QString kAddress = QStringLiteral("127.0.80.1");

double medianMs = 0;

// A unit section as a used counter unit leaves it: both target lists in full, the log and
// window settings.
void addUnitSection(std::vector<platform::ProfileChange>& changes, const QString& section) {
    // The first time becomes StartTime; rows 2..n get a Time and a TargetValue of k*10, so n times
    // give n-1 pairs for each input.
    const QStringList times = counter::halfHourTimes();
    for (int input = 0; input < 2; ++input) {
        const QString ch = QStringLiteral("Ch(%1)").arg(input);
        changes.push_back({section, ch + "_ListView_StartTime", times.first()});
        for (int k = 2; k <= times.size(); ++k) {
            changes.push_back(
                {section, ch + QStringLiteral("_ListView_Time(%1)").arg(k), times[k - 1]});
            changes.push_back({section, ch + QStringLiteral("_ListView_TargetValue(%1)").arg(k),
                               QString::number(k * 10)});
        }
        changes.push_back({section, ch + "_Check_TargetDatalog", "1"});
        changes.push_back({section, QStringLiteral("Check_Log_Ch(%1)").arg(input), "1"});
        changes.push_back({section, QStringLiteral("Text_LogDataSize_Ch(%1)").arg(input), "100"});
    }
    changes.push_back({section, "UnitName", "Line"});
    changes.push_back({section, "mnuView_YAxis_DataScale", "AUTO"});
}

void BM_TargetSave(benchmark::State& state) {
    windowbench::BenchEnvironment environment;
    // Makes the new counter window name kAddress, whose section is written below with the others.
    environment.pointAt(kAddress, QStringLiteral("(CT)IP_ADDRESS"));
    std::vector<platform::ProfileChange> changes;
    for (int u = 0; u < kOtherUnits; ++u) {
        addUnitSection(changes, QStringLiteral("(CT)127.0.81.%1").arg(u + 1));
    }
    addUnitSection(changes, "(CT)" + kAddress);
    // All sections go in one batched write before the window opens and reads them.
    settings::writePrivateProfileStrings(changes, settings::iniFilePath());
    windowbench::BenchPrompt prompt;
    auto window = std::make_unique<counter::Form_PlotWithIPAddr_verCT>(&prompt);
    window->show();
    // The menu action opens the dialog; the dialog is then found by object name among the
    // top-level widgets.
    window->findChild<QAction*>(QStringLiteral("mnuTargetValSetting"))->trigger();
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("Form_Setting_TargetValue")) dialog = w;
    }
    auto* save =
        dialog ? dialog->findChild<QAbstractButton*>(QStringLiteral("Command_Save")) : nullptr;
    if (!save) {
        state.SkipWithError("no target dialog");
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The time covers whatever the click runs before it returns, here the save with the
        // window's reload and chart rebuild.
        save->click();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // Checked once after every click, against the last text that BenchPrompt recorded.
    if (prompt.lastMessage != QStringLiteral("設定の変更を保存しました。")) {
        state.SkipWithError("the save was not reported as saved");
    }
    std::sort(times.begin(), times.end());
    // With 30 sorted times, index 15 takes the upper of the two middle values.
    medianMs = times[times.size() / 2];
    state.counters["median_ms"] = medianMs;
    window.reset();
    // Deferred deletions are flushed here, while the environment's temporary folder still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TargetSave)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The summary prints only after all registered benchmarks have run.
    return windowbench::runOffscreen(argc, argv,
                                     [] { std::printf("targetsave median_ms=%.1f\n", medianMs); });
}
