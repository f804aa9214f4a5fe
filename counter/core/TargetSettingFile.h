#pragma once

#include <QString>
#include <array>

#include "counter/core/TargetRows.h"
#include "platform/Status.h"

namespace platform {
class UserPrompt;
}

// The counter unit section's target settings and work schedule, read into and written from a
// CTTargetSettingCls. The twin of the analog window's unit-settings access.
namespace counter {

class CTTargetSettingCls;

// "(CT)" + the unit's address: the counter unit section.
inline QString counterSection(const QString& address) {
    return QStringLiteral("(CT)") + address;
}

// Reloads the whole object from the unit section: the schedule (defaults 08:30–17:30, no time
// band, Monday to Friday), both target lists, the log choices and folders. A start time that
// fails the time test loads as 00:00; a target row whose time fails it is left out of the list;
// the keys of the first missing row are deleted. A missing folder setting, or one naming no
// folder, gets the default results-with-target folder, written to the key. False when such a
// folder could not be made (that input's folder is then "" or the stored text).
[[nodiscard]] bool readINIFILE_TargetSetting(CTTargetSettingCls& targets, const QString& section);

// One input as the target dialog shows it: the rows as stored (the start row first, then the
// stored rows up to the first missing position, sorted), the log check and the log folder.
struct TargetListSetting {
    TargetRows rows;
    bool logChecked = false;
    QString logFolder;
};

// Reads one input for the dialog. A missing start time shows as 00:00; a missing or vanished
// log folder gets the default results-with-target folder, written to its key.
TargetListSetting readTargetListSetting(const QString& section, int input);

// The dialog's save of both inputs in one rewrite of the settings file: the start times, all
// 1440 row positions cleared, the rows at their list positions (the start row's position left
// out), the log checks and folders. A failure names the file and the reason (nothing is then
// changed).
platform::Status saveTargetListSettings(const QString& section,
                                        const std::array<TargetListSetting, 2>& inputs);

// Writes the six schedule keys as decimal text. False when a write failed.
[[nodiscard]] bool saveWorkSchedule(const CTTargetSettingCls& targets, const QString& section);

enum class WorkScheduleCheck {
    Same,      // the unit's schedule equals the stored one: nothing asked
    Adopted,   // the user took the unit's schedule over; it is stored and saved
    Declined,  // the user kept the stored one (the question comes again next time)
    NotSaved,  // taken over, but the settings file could not be written: nothing changed
};

// At connection, after the unit's schedule has been fetched into `targets`: when it differs
// from the stored one, asks the user whether to take it over.
[[nodiscard]] WorkScheduleCheck compareWorkSchedule(CTTargetSettingCls& targets,
                                                    const QString& section,
                                                    platform::UserPrompt& prompt);

}  // namespace counter
