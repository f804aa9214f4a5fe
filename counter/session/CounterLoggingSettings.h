#pragma once

#include <QString>

namespace counter {

class CTChannelClass;

// One input's results-log settings as its unit section holds them: what the logging dialog
// hands to the store when logging starts, and what a session without a screen logs by.
struct CounterLoggingSetting {
    bool logged = false;
    QString sizeText;  // the results-per-file text as the dialog shows it
    QString folder;    // empty when none
};

// Reads the settings of `input`. A folder that is missing or gone gets the default results
// folder, made and recorded in the section first, as the dialog does when it opens.
CounterLoggingSetting readLoggingSetting(const QString& section, int input);

// Hands the settings to the input's store as logging starts.
void handLoggingSetting(const CounterLoggingSetting& setting, CTChannelClass& store);

}  // namespace counter
