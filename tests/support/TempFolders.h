#pragma once

#include <QTemporaryDir>

#include "platform/AppFolders.h"

namespace testsupport {

// Points the program, desktop, documents and configuration folders at a fresh temporary folder for
// as long as it lives, so no test touches the real home or program folder.
class TempFolders {
  public:
    TempFolders();
    ~TempFolders();
    TempFolders(const TempFolders&) = delete;
    TempFolders& operator=(const TempFolders&) = delete;

    QString root() const { return dir_.path(); }
    QString program() const { return folders_.program; }
    QString desktop() const { return folders_.desktop; }
    QString documents() const { return folders_.documents; }
    QString config() const { return folders_.config; }
    QString data() const { return folders_.data; }
    QString iniFile() const { return folders_.program + QStringLiteral("/INI_FILE.ini"); }

  private:
    QTemporaryDir dir_;
    platform::AppFolders folders_;
    platform::AppFolders previous_;
};

}  // namespace testsupport
