#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace testsupport {

// A loopback port free at the moment of asking (0 when none), for a simulated unit's control
// port: a fixed one clashes when tests run side by side.
quint16 freeLoopbackPort();

// One line command to the simulated unit's control port; its reply ("ok\n" when done).
QByteArray askUnit(quint16 port, const QString& command);

// Stops the unit's stream ("stop ADDRESS") and waits until nothing more arrives: `received`
// (what the window has counted) stands still for a while. What it counted then; 0 and a test
// failure when the unit did not answer.
quint64 holdUnit(quint16 port, const QString& address, const std::function<quint64()>& received);

}  // namespace testsupport
