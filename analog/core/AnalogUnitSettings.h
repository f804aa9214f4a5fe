#pragma once

#include <QString>
#include <array>
#include <optional>

namespace platform {
class UserPrompt;
}

namespace analog {

class KorvexChannelClass;
struct AnalogStores;

// "入力0" / "入力1" when the key is missing; a stored empty title stays empty.
QString readBigViewTitle(const QString& section, int channel);
void writeBigViewTitle(const QString& section, int channel, const QString& title);

// "mnuView_YAxis_DataScale": missing or "AUTO" is the automatic range.
enum class YAxisMode { Auto, Custom };
YAxisMode readYAxisMode(const QString& section);
// The key and a mode's text, for a save that stores the mode together with other keys.
QString yAxisModeKey();
QString yAxisModeText(YAxisMode mode);

// The alert settings of one channel (`Ch0` or `Ch1`) into its store. A folder key that names
// a missing folder is told to the user and pointed at the desktop.
void readINI_FILE4Alert(KorvexChannelClass& channel, const QString& section,
                        platform::UserPrompt& prompt);

// The averaging settings of both channels; the averages start afresh.
void readINI_FILE4Average(AnalogStores& stores, const QString& section);

}  // namespace analog
