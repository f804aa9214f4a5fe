/*
 * Helpers of the analog window fixture, built on MonitorWindowFixture. startUnit launches the
 * simulator for this test's address, openWindow builds the window with the fixture's prompt,
 * connectToUnit scripts the login and then connects, and logInput0 turns on data logging for input
 * 0.
 */
#include "tests/analog/ui/AnalogWindowFixture.h"

namespace analogtest {

QString AnalogWindowFixture::startUnit(const QStringList& extra) {
    address = testsupport::UnitSimProcess::addressForCurrentTest();
    QStringList args = {"--analog", address, "--web-port", QString::number(kWebPort)};
    // Each extra option is copied before replace runs, so the caller's list keeps its {address}
    // placeholder.
    for (const QString& arg : extra) args << QString(arg).replace("{address}", address);
    return startUnitSim(args, kWebPort, "IP_ADDRESS");
}

void AnalogWindowFixture::openWindow() {
    openWindowWith(&prompt);
}

bool AnalogWindowFixture::connectToUnit() {
    prompt.expectLogin(platform::LoginAnswer{"root", "root"});
    return pressConnect();
}

void AnalogWindowFixture::logInput0(const QString& folder, int rows) {
    analog::KorvexChannelClass& ch = window->stores().Ch0;
    ch.setCheck_Log(1);
    ch.setCheck_LogDataType_Data(1);
    ch.setText_LogOutputDir_Data(folder + '/');
    ch.setText_LogDataSize(QString::number(rows));
    ch.updateLogDataSize(rows);
    window->setFlg_isLogging(true);
}

}  // namespace analogtest
