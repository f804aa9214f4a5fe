#pragma once

#include <QDir>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "csvout/CsvFileOutput.h"
#include "csvout/FileOutputService.h"
#include "platform/AppFolders.h"

namespace testsupport {

// The process's output service, replaced for as long as this lives by one that tries a failing
// folder again after 20 ms (doubling to 80 ms) instead of 1 s to 30 s, so a folder that comes
// back is written within a test's patience. Make it after the test's TempFolders and before
// its windows: the fallback folder is taken from the data folder at that moment.
class QuickOutputService {
  public:
    explicit QuickOutputService(csvout::BlockWriter writer = {})
        : service(quickOptions(std::move(writer))) {
        csvout::FileOutputService::setShared(&service);
    }
    ~QuickOutputService() { csvout::FileOutputService::setShared(nullptr); }
    QuickOutputService(const QuickOutputService&) = delete;
    QuickOutputService& operator=(const QuickOutputService&) = delete;

    csvout::FileOutputService service;

  private:
    static csvout::FileOutputOptions quickOptions(csvout::BlockWriter writer) {
        csvout::FileOutputOptions options;
        options.writer = std::move(writer);
        options.firstRetry = std::chrono::milliseconds(20);
        options.longestRetry = std::chrono::milliseconds(80);
        return options;
    }
};

// Where blocks go that cannot be written into their own folders: the user's data folder,
// "PlotKorvexData/未出力", then, for each folder, its whole path made one file name.
inline QString fallbackRoot() {
    return platform::appFolders().data + QStringLiteral("/PlotKorvexData/未出力");
}
inline QString fallbackFolderFor(const QString& folder) {
    QString name = QDir::cleanPath(folder);
    while (name.startsWith(QLatin1Char('/'))) name.remove(0, 1);
    return fallbackRoot() + QLatin1Char('/') + csvout::safeFileNamePart(name);
}

// A writer that holds every write into one folder at a gate until the test opens it; other
// folders are written at once. A write waits at most `longest`, so a program that waited for
// the write on the test's own thread fails the test instead of hanging it.
class FolderGate {
  public:
    explicit FolderGate(const QString& folder,
                        std::chrono::milliseconds longest = std::chrono::seconds(5))
        : folder_(QDir::cleanPath(folder)), longest_(longest) {}

    csvout::BlockWriter writer() {
        return [this](const QString& folder, const QString& baseName, const QByteArray& bytes) {
            if (QDir::cleanPath(folder) == folder_) {
                std::unique_lock lock(mutex_);
                ++arrived_;
                changed_.notify_all();
                changed_.wait_for(lock, longest_, [this] { return open_; });
            }
            return csvout::writeNewCsvFile(folder, baseName, bytes);
        };
    }
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Writes that have come to the gate so far.
    int arrivals() {
        std::lock_guard lock(mutex_);
        return arrived_;
    }

  private:
    const QString folder_;
    const std::chrono::milliseconds longest_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int arrived_ = 0;
};

}  // namespace testsupport
