#pragma once

#include <QString>
#include <optional>

#include "platform/Status.h"

namespace platform {

// A Windows-style profile (INI) file: CP932 text, CR LF lines, section and key names matched
// without regard to case, values trimmed on reading. Every change rewrites the file through a
// temporary file and a rename, under a lock file, so concurrent writers (windows or processes)
// never lose each other's keys and a crash never leaves half a file.
//
// Values keep their whole text. A value holding line breaks (or one that would otherwise read
// back differently) is stored in double quotes with "\\", "\r" and "\n" escaped; a Windows
// reader strips such quotes too.
class ProfileFile {
  public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The stored value, or nullopt when the file, the section or the key is missing.
    std::optional<QString> read(const QString& section, const QString& key) const;

    // Creates file and section when missing, replaces the key in place or appends it.
    Status write(const QString& section, const QString& key, const QString& value) const;

    // Writes the value only when the key is missing; returns the value now stored.
    // Read and write happen under one lock, so a concurrent writer is never overwritten.
    std::optional<QString> readOrCreate(const QString& section, const QString& key,
                                        const QString& valueIfMissing, Status* status) const;

    Status remove(const QString& section, const QString& key) const;

  private:
    QString path_;
};

}  // namespace platform
