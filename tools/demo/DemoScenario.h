#pragma once

#include <QString>
#include <QStringList>

namespace demo {

// The demo's walk through the program: the start window, its unit search listing every
// simulated unit, an analog window connected to the simulated unit, samples streaming into its
// chart, then a CSV window showing an alert file the analog window wrote. Screenshots go to
// outFolder.
// Returns the exit code; what happened is printed on the way.
int runScenario(const QString& unitAddress, const QStringList& listedUnits,
                const QString& outFolder, int streamSeconds);

}  // namespace demo
