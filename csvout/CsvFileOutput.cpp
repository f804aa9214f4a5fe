#include "csvout/CsvFileOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryFile>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/Cp932.h"
#include "platform/FileRename.h"

namespace csvout {
namespace {

constexpr int kMaxNameTries = 10000;

// The numbers last given to recent names. Many blocks a second may share a name (several kinds
// and channels at once); starting after the last number keeps each new file to one or two
// attempts instead of one per earlier file of that second.
// Shared by the writer threads: a folder's blocks may be written by any of them.
class RecentNumbers {
  public:
    int last(const QString& basePath) const {
        std::lock_guard lock(mutex_);
        for (const Entry& e : entries_) {
            if (e.path == basePath) return e.number;
        }
        return 1;
    }
    void remember(const QString& basePath, int number) {
        std::lock_guard lock(mutex_);
        for (Entry& e : entries_) {
            if (e.path == basePath) {
                e.number = number;
                return;
            }
        }
        entries_[next_] = {basePath, number};
        next_ = (next_ + 1) % entries_.size();
    }

  private:
    struct Entry {
        QString path;
        int number = 1;
    };
    mutable std::mutex mutex_;
    std::array<Entry, 16> entries_;
    std::size_t next_ = 0;
};
RecentNumbers recentNumbers;

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/'))) return folder + name;
    return folder + QLatin1Char('/') + name;
}

QString failureText(const QString& path, const QString& reason) {
    return QStringLiteral("\"%1\"を出力できませんでした: %2").arg(path, reason);
}

bool syncFileData(int fd) {
    return ::fdatasync(fd) == 0;
}

// A folder's own entries (the new name) reach the disk only when the folder is flushed. Some
// file systems cannot flush a folder; the file itself is whole either way.
void syncFolderEntries(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

const DurableSteps& DurableSteps::system() {
    static const DurableSteps steps{syncFileData, platform::renameNoReplace, syncFolderEntries};
    return steps;
}

QString creationStamp(const QDateTime& time) {
    const QDate d = time.date();
    const QTime t = time.time();
    return QStringLiteral("[%1年%2月%3日%4時%5分%6秒作成]")
        .arg(QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')), twoDigits(d.month()),
             twoDigits(d.day()), twoDigits(t.hour()), twoDigits(t.minute()), twoDigits(t.second()));
}

QByteArray dataLogHeader(int channel, const QString& kind, const QString& columns) {
    return platform::toCp932(QStringLiteral("Korvexデータグラフ化ツール / データログ情報\r\n"
                                            "Channel:%1 ストリーミングデータ・データログ出力\r\n"
                                            "入力%1のデータログを出力しました\r\n"
                                            "\r\n"
                                            "出力データ:%2\r\n"
                                            "時刻,%3\r\n")
                                 .arg(QString::number(channel), kind, columns));
}

QString safeFileNamePart(const QString& part) {
    QString safe = part;
    for (QChar& c : safe) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || QStringView(u"/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    }
    return safe;
}

CsvFileResult writeNewCsvFile(const QString& folder, const QString& baseName,
                              const QByteArray& bytes, const DurableSteps& steps) {
    CsvFileResult result{platform::Status::success(), baseName + QStringLiteral(".csv"), {}, {}};
    result.path = joinPath(folder, result.fileName);
    // An empty folder text names no folder; it must not mean the working folder.
    if (folder.trimmed().isEmpty()) {
        result.reason = QStringLiteral("出力先のフォルダが設定されていません");
        result.status = platform::Status::failure(failureText(result.fileName, result.reason));
        return result;
    }
    // The whole text goes into a hidden file first; only a complete file gets a .csv name.
    QTemporaryFile temp(joinPath(folder, QStringLiteral(".csvout-XXXXXX.tmp")));
    if (!temp.open()) {
        result.reason = temp.errorString();
        result.status = platform::Status::failure(failureText(result.path, result.reason));
        return result;
    }
    // Temporary files start private; a log is an ordinary file.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    bool written = temp.write(bytes) == bytes.size() && temp.flush();
    QString reason = temp.errorString();
    if (written && !steps.syncFile(temp.handle())) {
        written = false;
        reason = QString::fromLocal8Bit(std::strerror(errno));
    }
    temp.close();
    if (!written) {
        result.reason = reason;
        result.status = platform::Status::failure(failureText(result.path, reason));
        return result;
    }
    const QString basePath = joinPath(folder, baseName);
    const int resumeAt = recentNumbers.last(basePath);
    for (int tries = 0; tries < kMaxNameTries; ++tries) {
        // The plain name first, then from the last number on.
        const int n = tries == 0 ? 1 : resumeAt + tries;
        result.fileName = n == 1 ? baseName + QStringLiteral(".csv")
                                 : baseName + QStringLiteral(" (%1).csv").arg(n);
        result.path = joinPath(folder, result.fileName);
        QString error;
        switch (steps.rename(temp.fileName(), result.path, &error)) {
            case platform::RenameOutcome::Taken:
                continue;
            case platform::RenameOutcome::Failed:
                result.reason = error;
                result.status = platform::Status::failure(failureText(result.path, error));
                return result;
            case platform::RenameOutcome::Done:
                temp.setAutoRemove(false);
                recentNumbers.remember(basePath, n);
                steps.syncFolder(folder);
                return result;
        }
    }
    result.fileName = baseName + QStringLiteral(".csv");
    result.path = joinPath(folder, result.fileName);
    result.reason = QStringLiteral("同じ名前のファイルが多すぎます");
    result.status = platform::Status::failure(failureText(result.path, result.reason));
    return result;
}

QString csvStatusText(const CsvFileResult& result) {
    if (!result.status.ok()) return result.status.error();
    return QStringLiteral("\"%1\"を出力しました").arg(result.fileName);
}

}  // namespace csvout
