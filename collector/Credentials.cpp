/*
 * Loads name = value secrets from a file that only its owner may access, and looks up a unit's
 * root password or the broker password. readCredentials opens the file, checks its owner and mode
 * through the open handle, then passes the bytes to parse. parse stops at the first malformed
 * line.
 */
#include "collector/Credentials.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QList>

#include "platform/AppFolders.h"

namespace collector {

std::optional<QString> Credentials::rootPassword(const QString& address) const {
    if (const auto it = values_.constFind(QStringLiteral("root@") + address);
        it != values_.constEnd()) {
        return *it;
    }
    if (const auto it = values_.constFind(QStringLiteral("root")); it != values_.constEnd()) {
        return *it;
    }
    return std::nullopt;
}

std::optional<QString> Credentials::brokerPassword() const {
    const auto it = values_.constFind(QStringLiteral("mqtt"));
    return it != values_.constEnd() ? std::optional<QString>(*it) : std::nullopt;
}

std::optional<Credentials> Credentials::parse(const QByteArray& text, QString* error) {
    Credentials read;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = QString::fromUtf8(lines[n]).trimmed();
        // Lines are trimmed first, so indented comments and blank lines are skipped too.
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        // equals > 0 rejects a line with no '=' (index -1) and a line starting with '='. The value
        // is everything after the first '=', so "a=b=c" gives name a and value "b=c".
        const QString name = equals > 0 ? line.left(equals).trimmed() : QString();
        if (name.isEmpty()) {
            // The line itself is not shown: it may hold a password.
            if (error) *error = QStringLiteral("%1行目に「名前 = 値」がありません").arg(n + 1);
            return std::nullopt;
        }
        read.values_.insert(name, line.mid(equals + 1).trimmed());
    }
    return read;
}

QString credentialsPath() {
    return platform::appFolders().config + QStringLiteral("/PlotKorvexData/credentials");
}

std::optional<Credentials> readCredentials(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing file and a file that cannot be opened get different messages.
        if (error) {
            *error = file.exists() ? QStringLiteral("資格情報ファイル %1 を読めません: %2")
                                         .arg(path, file.errorString())
                                   : QStringLiteral("資格情報ファイル %1 がありません").arg(path);
        }
        return std::nullopt;
    }
    // The file as opened is judged, not whatever the path names a moment later.
    struct stat info {};
    // The file is rejected unless its owner is the current user and no group or other bit is set:
    // mode 600 passes, 640 fails.
    if (::fstat(file.handle(), &info) != 0 || info.st_uid != ::getuid() ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (error) {
            *error = QStringLiteral(
                         "資格情報ファイル %1 は所有者以外も読み書きできるため使えません"
                         "（chmod 600 %1 としてください）")
                         .arg(path);
        }
        return std::nullopt;
    }
    QString parseError;
    std::optional<Credentials> read = Credentials::parse(file.readAll(), &parseError);
    if (!read && error) *error = QStringLiteral("資格情報ファイル %1: %2").arg(path, parseError);
    return read;
}

}  // namespace collector
