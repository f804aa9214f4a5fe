#include "platform/AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

AppFolders& current() {
    static AppFolders folders = AppFolders::fromSystem();
    return folders;
}

}  // namespace

AppFolders AppFolders::fromSystem() {
    AppFolders f;
    f.desktop =
        withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    f.documents = withoutTrailingSeparator(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    f.program = withoutTrailingSeparator(QCoreApplication::instance()
                                             ? QCoreApplication::applicationDirPath()
                                             : QDir::currentPath());
    return f;
}

const AppFolders& appFolders() {
    return current();
}

void setAppFolders(AppFolders folders) {
    folders.desktop = withoutTrailingSeparator(folders.desktop);
    folders.documents = withoutTrailingSeparator(folders.documents);
    folders.program = withoutTrailingSeparator(folders.program);
    current() = std::move(folders);
}

}  // namespace platform
