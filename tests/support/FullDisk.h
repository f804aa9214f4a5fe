#pragma once

#include <sys/resource.h>

#include <QString>
#include <csignal>

namespace testsupport {

// While it lives, no file of this process may grow past `bytes`, as on a disk that fills up:
// a write beyond fails with EFBIG (SIGXFSZ ignored) instead of ending the process. Keep it
// around the one action under test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(qint64 bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &previous_) != 0) return;
        rlimit limited = previous_;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit() {
        if (active_) setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

// How the refusal of a settings file at `path` that could not grow begins; the reason in
// brackets after it is worded by the system.
inline QString fullDiskSettingsRefusal(const QString& path) {
    return QStringLiteral("設定ファイルに書き込めません: ") + path + QStringLiteral(" (");
}

// How a settings dialog's message about it begins.
inline QString fullDiskSettingsMessageStart(const QString& path) {
    return QStringLiteral("設定ファイルに書き込めませんでした。\r\n") +
           fullDiskSettingsRefusal(path);
}

}  // namespace testsupport
