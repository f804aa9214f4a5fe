/*
 * A browser launcher for tests. Each call appends one line to `launches`: "default " and the URL
 * for openDefault, or the program and its space-joined arguments for startDetached. Every call
 * answers with the fixed `works` flag.
 */
#pragma once

#include <QStringList>
#include <QUrl>

#include "platform/BrowserLauncher.h"

namespace shelltest {

// Records every launch; `works` decides whether a launch succeeds.
class RecordingLauncher final : public platform::BrowserLauncher {
  public:
    explicit RecordingLauncher(bool works = true) : works_(works) {}

    bool openDefault(const QUrl& url) override {
        launches.append(QStringLiteral("default ") + url.toString());
        return works_;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override {
        launches.append(program + u' ' + arguments.join(u' '));
        return works_;
    }

    QStringList launches;

  private:
    bool works_;
};

}  // namespace shelltest
