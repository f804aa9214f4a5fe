/*
 * Swaps the process's app folders for subfolders of a temporary directory while the object lives,
 * and restores the set saved at construction when it is destroyed.
 */
#include "tests/support/TempFolders.h"

#include <QDir>

namespace testsupport {

TempFolders::TempFolders() : previous_(platform::appFolders()) {
    const QString base = dir_.path();
    folders_.program = base + QStringLiteral("/program");
    folders_.desktop = base + QStringLiteral("/Desktop");
    folders_.documents = base + QStringLiteral("/Documents");
    folders_.config = base + QStringLiteral("/config");
    folders_.data = base + QStringLiteral("/data");
    // Only these three are created; config and data stay absent.
    for (const QString& path : {folders_.program, folders_.desktop, folders_.documents}) {
        QDir().mkpath(path);
    }
    platform::setAppFolders(folders_);
}

TempFolders::~TempFolders() {
    platform::setAppFolders(previous_);
}

}  // namespace testsupport
