#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/Status.h"

namespace platform {

// A Windows-style profile (INI) file, read as a Windows profile reader reads it: CP932 text,
// section and key names matched without regard to case, ASCII blanks and tabs around a value
// dropped, then one pair of enclosing double or single quotes removed, without any escape
// processing ("C:\data\new" in double quotes, as the Windows tool may write it, reads
// C:\data\new).
//
// A change touches only the line of its key, or adds one line (or a section at the end); every
// other byte of the file stays as it was, also bytes that are not CP932 (a memo typed in with
// a UTF-8 editor). New lines end in CR LF. The file is replaced through a temporary file and a
// rename, under a lock file, so concurrent writers (windows or processes) never lose each
// other's keys and a crash never leaves half a file.
//
// Values read back exactly as written, with no length limit. A value is stored as it stands
// when it reads back so, else in double quotes when that is enough (blanks at either end,
// enclosing quotes); a Windows reader then reads the same value. Any other value (line breaks,
// control characters, characters that CP932 lacks or holds only through a substitute, such as
// "¥", "—", "〜", "£") is stored escaped: the marker "\@", then the value with "\\", "\n",
// "\r" and "\uXXXX" (one UTF-16 code unit) escapes, e.g. `Text_Memo_Ch(0)=\@1行目\r\n2行目`.
// No value the Windows tool writes plausibly begins with a backslash and "@" (its paths begin
// with a drive or "\\"); a Windows reader shows the escaped text as it stands, and writing
// that text back keeps it readable here. In an escaped value a backslash that starts no
// escape is kept as it is.
//
// Earlier versions of this program stored such values in double quotes with the same escapes
// and no marker. A double-quoted value is still decoded that way when it is exactly what those
// versions wrote for its value and does not begin like a Windows path ("C:\" or "\\");
// every other quoted value reads as a Windows reader reads it.
// One change of a batch: a value to write, or nullopt to delete the key.
struct ProfileChange {
    QString section;
    QString key;
    std::optional<QString> value;
};

class ProfileFile {
  public:
    explicit ProfileFile(QString path);

    const QString& path() const { return path_; }

    // The stored value, or nullopt when the file, the section or the key is missing.
    std::optional<QString> read(const QString& section, const QString& key) const;

    // Every key of the section as a read would give it, by case-folded key name, in one pass
    // over the file (for a reader of many keys). Empty when the file or section is missing.
    QHash<QString, QString> readSection(const QString& section) const;

    // Creates file and section when missing, replaces the key in place or appends it.
    Status write(const QString& section, const QString& key, const QString& value) const;

    // Writes the value only when the key is missing; returns the value now stored.
    // Read and write happen under one lock, so a concurrent writer is never overwritten.
    std::optional<QString> readOrCreate(const QString& section, const QString& key,
                                        const QString& valueIfMissing, Status* status) const;

    Status remove(const QString& section, const QString& key) const;

    // The changes in their order under one lock and one rewrite, giving the same bytes as the
    // writes and removes one by one. All or nothing: a name that cannot be stored refuses the
    // whole batch.
    Status writeBatch(const std::vector<ProfileChange>& changes) const;

    // Whether the file can be read and changed: a missing file is fine (it is made on the first
    // write); an unreadable, read-only or damaged one is named with the reason.
    Status check() const;

  private:
    QString path_;
};

}  // namespace platform
