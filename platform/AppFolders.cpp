/*
 * Keeps the process's folder set in a function-local static built from the system on first use,
 * which setAppFolders replaces after stripping trailing separators the same way fromSystem does.
 * settingsFilePath picks the settings file beside the program or in a per-user config folder.
 */
#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

AppFolders& current() {
    // setAppFolders also comes through here, so fromSystem runs once even when tests replace the
    // folders.
    static AppFolders folders = AppFolders::fromSystem();
    return folders;
}

bool sameFolder(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    // Canonical paths resolve links and "..", and are empty for folders that don't exist, so a
    // missing folder never matches.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

}  // namespace

AppFolders AppFolders::fromSystem() {
    AppFolders f;
    f.desktop =
        withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    f.documents = withoutTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Without an application object the working folder is used as the program folder.
    f.program = withoutTrailingSeparator(QCoreApplication::instance()
                                             ? QCoreApplication::applicationDirPath()
                                             : QDir::currentPath());
    f.config = withoutTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    f.data = withoutTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
#ifdef KORVEX_INSTALLED_BINDIR
    f.installedPrograms = QStringLiteral(KORVEX_INSTALLED_BINDIR);
#endif
    return f;
}

const AppFolders& appFolders() {
    return current();
}

void setAppFolders(AppFolders folders) {
    folders.desktop = withoutTrailingSeparator(folders.desktop);
    folders.documents = withoutTrailingSeparator(folders.documents);
    folders.program = withoutTrailingSeparator(folders.program);
    folders.config = withoutTrailingSeparator(folders.config);
    folders.data = withoutTrailingSeparator(folders.data);
    folders.installedPrograms = withoutTrailingSeparator(folders.installedPrograms);
    current() = std::move(folders);
}

QString settingsFilePath(const AppFolders& folders) {
    const QString name = QStringLiteral("INI_FILE.ini");
    const QString beside = folders.program + u'/' + name;
    // An existing file beside the program wins; with no config folder there is nowhere else to go.
    if (QFileInfo::exists(beside) || folders.config.isEmpty()) return beside;
    // Root may write /usr/bin, but an installed program keeps its settings per user.
    const bool installed = sameFolder(folders.program, folders.installedPrograms);
    // A writable program folder is used only when it is not the installed one.
    if (!installed && QFileInfo(folders.program).isWritable()) return beside;
    const QString folder = folders.config + QStringLiteral("/PlotKorvexData");
    // The folder is created before its path is returned, whether or not the file exists yet.
    QDir().mkpath(folder);
    return folder + u'/' + name;
}

}  // namespace platform
