#include "tests/analog/ui/AnalogWindowFixture.h"

namespace analogtest {

QString AnalogWindowFixture::startUnit(const QStringList& extra) {
    address = testsupport::UnitSimProcess::addressForCurrentTest();
    QStringList args = {"--analog", address, "--web-port", QString::number(kWebPort)};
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

}  // namespace analogtest
