#pragma once

#include <QStringList>

#include "counter/ui/Form_PlotWithIPAddr_verCT.h"
#include "tests/support/MonitorWindowFixture.h"

namespace countertest {

// A fresh settings folder, simulated counter units of the test's own on loopback, and a counter
// monitor window whose address boxes already name the first of them.
class CounterWindowFixture
    : public testsupport::MonitorWindowFixture<counter::Form_PlotWithIPAddr_verCT> {
  public:
    static constexpr int kWebPort = 18281;

    // Starts the units (`addresses`, further unitsim options in `extra`; answering the unit
    // search when `answerSearch`) and writes the first address and the web port to the
    // settings before the window exists. Empty on success.
    QString startUnits(const QStringList& addresses, const QStringList& extra = {},
                       bool answerSearch = false);
    void openWindow();

    // Presses "接続" (the root login answered, then the schedule question if asked for) and
    // waits until the session is connected.
    // The login is asked once per window: `login` false for a later connect.
    bool connectToUnit(bool scheduleQuestion = false, bool login = true);

    // The schedule question, answered with OK.
    void expectScheduleQuestion();
    // Writes a target list of input 0 into the unit section of `address`: start "hh:mm",
    // then "hh:mm" = value pairs.
    static void writeTargets(const QString& address, const QString& start,
                             const QList<QPair<QString, int>>& targets);

    // What the window asks through; `prompt` unless a test wraps it.
    platform::UserPrompt* windowPrompt = &prompt;
};

}  // namespace countertest
