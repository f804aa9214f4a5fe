#pragma once

#include <QString>

namespace demo {

// The demo's walk through the program: the start window, an analog window connected to the
// simulated unit, samples streaming into its chart, then a CSV window showing an alert file
// the analog window wrote. Screenshots go to outFolder.
// Returns the exit code; what happened is printed on the way.
int runScenario(const QString& unitAddress, const QString& outFolder, int streamSeconds);

}  // namespace demo
