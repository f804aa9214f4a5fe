#pragma once

#include <QFile>
#include <QString>

namespace testsupport {

inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Turns the owner's write bit off (refused even for root, as a user marks a file read-only);
// the bytes the file holds.
inline QByteArray makeReadOnly(const QString& path) {
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    return fileBytes(path);
}

// What a settings dialog says when the settings file at `path` refused a write.
inline QString readOnlySettingsMessage(const QString& path) {
    return QStringLiteral(
               "設定ファイルに書き込めませんでした。\r\n"
               "設定ファイルに書き込めません（読み取り専用）: ") +
           path;
}

}  // namespace testsupport
