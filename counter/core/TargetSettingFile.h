#pragma once

#include <QString>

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
