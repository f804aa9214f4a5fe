#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

// Starts browsers detached, with an argument list and never through a shell.
class BrowserLauncher {
  public:
    virtual ~BrowserLauncher() = default;
    // The desktop's default browser.
    virtual bool openDefault(const QUrl& url) = 0;
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

class SystemBrowserLauncher final : public BrowserLauncher {
  public:
    bool openDefault(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace platform
