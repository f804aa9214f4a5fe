#pragma once

#include <QString>
#include <vector>

#include "platform/ProfileFile.h"
#include "platform/Status.h"

namespace settings {

// The one way to read and write the keys of a section of the program's settings file (a
// unit's section, "IP_ADDRESS", …).
QString readKey(const QString& section, const QString& key);
// A failure names the file and the reason.
platform::Status writeKey(const QString& section, const QString& key, const QString& value);
// The value `readKey` gives for a key that is not there.
bool isMissing(const QString& value);

// A stored samples-per-file text as the logging dialogs show it: "100" when missing, a number
// as its whole number, anything else as it stands.
QString loadedLogDataSize(const QString& stored);

// The key writes of one save, gathered and then written in one rewrite of the settings file.
// All or nothing: a file that refuses (a lock that times out, a full disk) leaves every key of
// the save as it was, never some new and some old.
class KeyWrites {
  public:
    void write(const QString& section, const QString& key, const QString& value);
    // The key goes from the section.
    void remove(const QString& section, const QString& key);
    void reserve(std::size_t count) { changes_.reserve(count); }
    // Writes what was gathered; a failure names the file and the reason.
    [[nodiscard]] platform::Status commit() const;

  private:
    std::vector<platform::ProfileChange> changes_;
};

}  // namespace settings
