#pragma once

#include <QString>

namespace platform {

enum class RenameOutcome { Done, Taken, Failed };

// Gives a file its new name only when that name is free, in one step, so a file written under
// a temporary name never replaces another one. `error` receives the reason on Failed.
RenameOutcome renameNoReplace(const QString& from, const QString& to, QString* error = nullptr);

}  // namespace platform
