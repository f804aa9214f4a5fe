#pragma once

#include <QStringList>

#include "analog/ui/Form_PlotWithIPAddr.h"
#include "tests/support/MonitorWindowFixture.h"

namespace analogtest {

// A fresh settings folder, a simulated unit of the test's own on loopback, and an analog
// monitor window whose address boxes already name that unit.
class AnalogWindowFixture : public testsupport::MonitorWindowFixture<analog::Form_PlotWithIPAddr> {
  public:
    static constexpr int kWebPort = 18280;

    // Starts the unit (extra unitsim options may follow; "{address}" in them becomes the
    // unit's address) and writes its address and web port
    // to the settings before the window exists. Empty on success.
    QString startUnit(const QStringList& extra = {});
    void openWindow();

    // Presses "接続" and waits until the session is connected and plotting.
    bool connectToUnit();

    // Input 0's data values logged into `folder`, `rows` rows a file, logging on.
    void logInput0(const QString& folder, int rows);
};

}  // namespace analogtest
