#pragma once

#include <QString>

namespace demo {

// The demo's walk through the program: the start window, an analog window connected to the
// simulated analog unit, samples streaming into its chart; then (unless counterAddress is
// empty) a counter window connected to the simulated counter unit, its results-with-target
// chart and its Andon panel. Screenshots go to outFolder.
// Returns the exit code; what happened is printed on the way.
int runScenario(const QString& unitAddress, const QString& counterAddress, const QString& outFolder,
                int streamSeconds);

}  // namespace demo
