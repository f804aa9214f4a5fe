#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// A loopback port free at the moment of asking (0 when none), for a simulated unit's control
// port: a fixed one clashes when tests run side by side.
quint16 freeLoopbackPort();

// One line command to the simulated unit's control port; its reply ("ok\n" when done).
QByteArray askUnit(quint16 port, const QString& command);

}  // namespace testsupport
