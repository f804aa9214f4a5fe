#pragma once

#include <QString>
#include <QStringList>

namespace demo {

// The demo's walk through the program: the start window, its unit search listing every
// simulated unit, an analog window connected to the simulated analog unit, samples streaming
// into its chart, a CSV window showing an alert file the analog window wrote; then (unless
// counterAddress is empty) a counter window connected to the simulated counter unit, its
// results-with-target chart and its Andon panel. Screenshots go to outFolder.
// Returns the exit code; what happened is printed on the way.
int runScenario(const QString& unitAddress, const QStringList& listedUnits,
                const QString& counterAddress, const QString& outFolder, int streamSeconds);

}  // namespace demo
