/*
 * Opens URLs with the desktop's default handler, or starts a named program detached once it is
 * found on the executable search path.
 */
#include "platform/BrowserLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

bool SystemBrowserLauncher::openDefault(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool SystemBrowserLauncher::startDetached(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

}  // namespace platform
