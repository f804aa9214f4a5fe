#pragma once

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <memory>

#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "tests/support/ScriptedPrompt.h"
#include "tests/support/TempFolders.h"
#include "tests/support/UnitSimProcess.h"

namespace countertest {

// A fresh settings folder, simulated counter units of the test's own on loopback, and a counter
// monitor window whose address boxes already name the first of them.
class CounterWindowFixture {
  public:
    static constexpr int kWebPort = 18281;

    ~CounterWindowFixture();

    // Starts the units (`addresses`, further unitsim options in `extra`) and writes the first
    // address and the web port to the settings before the window exists. Empty on success.
    QString startUnits(const QStringList& addresses, const QStringList& extra = {});
    void openWindow();

    // Presses "接続" (the root login answered, then the schedule question if asked for) and
    // waits until the session is connected.
    // The login is asked once per window: `login` false for a later connect.
    bool connectToUnit(bool scheduleQuestion = false, bool login = true);
    // Presses "切断" and waits for "接続を切断しました".
    bool disconnectFromUnit();

    QPushButton* button(const char* name) const;
    QLabel* label(const char* name) const;
    QAction* action(const char* name) const;
    QString log() const { return label("Label_Log")->text(); }
    void trigger(const char* name) const;

    // The schedule question, answered with OK.
    void expectScheduleQuestion();
    // Writes a target list of input 0 into the unit section of `address`: start "hh:mm",
    // then "hh:mm" = value pairs.
    static void writeTargets(const QString& address, const QString& start,
                             const QList<QPair<QString, int>>& targets);

    testsupport::TempFolders folders;
    testsupport::ScriptedPrompt prompt;
    // What the window asks through; `prompt` unless a test wraps it.
    platform::UserPrompt* windowPrompt = &prompt;
    std::unique_ptr<testsupport::UnitSimProcess> unit;
    QString address;
    QPointer<counter::Form_PlotWithIPAddr_verCT> window;
};

}  // namespace countertest
