#pragma once

#include <QString>

#include "platform/Status.h"

namespace monitor {

// One key of one section of the program's settings file.
QString readKey(const QString& section, const QString& key);
// A failure names the file and the reason.
platform::Status writeKey(const QString& section, const QString& key, const QString& value);
// The value `readKey` gives for a key that is not there.
bool isMissing(const QString& value);

// The key writes of one save. They stop at the first failure, which is kept for the save's
// message: a file that refuses one key refuses the rest, each perhaps after the lock wait.
class KeyWrites {
  public:
    void write(const QString& section, const QString& key, const QString& value);
    const platform::Status& status() const { return status_; }

  private:
    platform::Status status_ = platform::Status::success();
};

}  // namespace monitor
