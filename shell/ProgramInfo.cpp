/*
 * Turns the KORVEX_VERSION build definition into major.minor.micro text for display.
 */
#include "shell/ProgramInfo.h"

#include <QVersionNumber>

namespace shell {

QString programVersionText() {
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(KORVEX_VERSION));
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

}  // namespace shell
