/*
 * Reads a counter unit's target lists, work schedule and target-log choices from its settings
 * section, and writes them back. A SectionReader takes one snapshot of the section and reads
 * single keys only when the snapshot lacks them. readRow ends a list at the first position whose
 * time is missing and deletes that position's keys. readINIFILE_TargetSetting fills a
 * CTTargetSettingCls in a fixed order: schedule, Class_Initialize, start targets, rows, log
 * checks, then folders. saveTargetListSettings queues both inputs into one KeyWrites batch and
 * commits it once; compareWorkSchedule offers the unit's fetched schedule and puts the old one
 * back when saving fails.
 */
#include "counter/core/TargetSettingFile.h"

#include <optional>

#include "counter/core/CTTargetSettingCls.h"
#include "counter/core/CounterTime.h"
#include "platform/ProfileFile.h"
#include "platform/UserPrompt.h"
#include "settings/CommonMdl.h"
#include "settings/DefaultFolders.h"
#include "settings/IniFileMdl.h"
#include "settings/UnitKeys.h"

namespace counter {

namespace {

// The unit section read once: a reload reads hundreds of keys, and one pass over the file
// serves them all. A key missing from it is read (and so stored as "ERROR") as any read does.
class SectionReader {
  public:
    // The whole section comes from one file read at construction; every later lookup folds the
    // key's case before touching values_.
    explicit SectionReader(QString section)
        : section_(std::move(section)),
          values_(platform::ProfileFile(settings::iniFilePath()).readSection(section_)) {}

    const QString& section() const { return section_; }
    // Consults only the snapshot and the keys cached since, never the file.
    bool has(const QString& key) const { return values_.contains(key.toCaseFolded()); }

    QString read(const QString& key) {
        const auto it = values_.constFind(key.toCaseFolded());
        if (it != values_.constEnd()) return *it;
        // A key absent from the snapshot is read on its own, and the result is cached even when it
        // is the error marker. A repeated read of a missing key therefore causes no second file
        // access.
        const QString value = settings::readKey(section_, key);
        values_.insert(key.toCaseFolded(), value);
        return value;
    }

    // Reads past the snapshot, for a key written since.
    QString readAgain(const QString& key) {
        // Drops the cached value so that read goes back to the file. Needed after
        // makeDefaultDataLogFolder has written the key behind the snapshot.
        values_.remove(key.toCaseFolded());
        return read(key);
    }

    void remove(const QString& key) {
        // A key the reader has never held is not deleted from the file. Only snapshot or cached
        // keys are.
        if (!values_.remove(key.toCaseFolded())) return;
        settings::deleteIniKey(section_, key, settings::iniFilePath());
    }

  private:
    QString section_;
    QHash<QString, QString> values_;
};

bool isMissing(const QString& value) {
    return value == settings::kIniError;
}

// A number key; `fallback` (as the text a missing key stands for) when the key is missing.
std::int32_t readNumber(SectionReader& section, const QString& key, const char* fallback) {
    const QString text = section.read(key);
    return settings::ToNumber_Long(isMissing(text) ? QLatin1String(fallback) : text);
}

// For example, inputKey(0, "_ListView_StartTime") gives "Ch(0)_ListView_StartTime".
QString inputKey(int input, const QString& tail) {
    return QStringLiteral("Ch(") + QString::number(input) + u')' + tail;
}

// For example, rowKey(1, "_ListView_Time", 3) gives "Ch(1)_ListView_Time(3)".
QString rowKey(int input, const char* name, int row) {
    return inputKey(input, QLatin1String(name) + u'(' + QString::number(row) + u')');
}

// The stored row at position k, or nullopt at the end of the list: a missing (or "ERROR")
// time, whose keys are then taken out of the file.
std::optional<std::pair<QString, QString>> readRow(SectionReader& section, int input, int row) {
    const QString timeKey = rowKey(input, "_ListView_Time", row);
    const QString valueKey = rowKey(input, "_ListView_TargetValue", row);
    // A time key absent from the snapshot counts as missing without a further file read. A stale
    // value key left at this position is deleted with it.
    if (!section.has(timeKey) || isMissing(section.read(timeKey))) {
        section.remove(timeKey);
        section.remove(valueKey);
        return std::nullopt;
    }
    // The second read of the time key comes from the cache. A missing value is handed on as the
    // error marker text.
    return std::make_pair(section.read(timeKey), section.read(valueKey));
}

void readTargetRows(CTTargetSettingCls& targets, SectionReader& section, int input) {
    // Position 1 belongs to the start row, which the save leaves out once sorting has put it
    // first, so stored rows begin at 2. The first missing position ends the list, so every row
    // after a gap is dropped.
    for (int row = 2;; ++row) {
        const std::optional<std::pair<QString, QString>> stored = readRow(section, input, row);
        if (!stored) return;
        const auto& [time, value] = *stored;
        // A hand-edited time that is no time of day has no minute to be charted at.
        const std::optional<ClockTime> clock = parseTimeText(time);
        // Only this row is skipped; the rows after it still load.
        if (!clock) continue;
        targets.setTargetSetting(input, clock->hour, clock->minute, settings::ToNumber_Long(value));
    }
}

// True when the input's folder setting names a folder, or the default could be made.
bool readTargetLogFolder(CTTargetSettingCls& targets, SectionReader& section, int input) {
    const QString key = inputKey(input, QStringLiteral("_Text_TargetDatalogOutput"));
    QString folder = section.read(key);
    bool made = true;
    if (isMissing(folder) || !settings::folderExists(folder)) {
        // A missing folder setting, or one naming no existing folder, gets the default folder made
        // under "Ch<input>" and "Dir_Target". That default is recorded in the section, and
        // readAgain picks up the recorded text.
        made = settings::makeDefaultDataLogFolder(
            section.section(), QStringLiteral("Ch") + QString::number(input),
            QStringLiteral("Dir_Target"), settings::kCounterUnitKind);
        folder = section.readAgain(key);
    }
    // If making the folder failed and the key is still missing, the folder becomes "". The return
    // value is true whenever no folder had to be made.
    targets.setDatalog_output_dir(input, isMissing(folder) ? QString() : folder);
    return made;
}

// One row position per minute of a day, 24 × 60. The save clears all of them.
constexpr int kRowPositions = 1440;

}  // namespace

TargetListSetting readTargetListSetting(const QString& unitSection, int input) {
    SectionReader section(unitSection);
    TargetListSetting setting;
    const QString start = section.read(inputKey(input, QStringLiteral("_ListView_StartTime")));
    // The start row is built from the stored start time without the time test that
    // readINIFILE_TargetSetting applies, so an odd stored text shows as it is.
    setting.rows.append(startRowText(isMissing(start) ? QStringLiteral("00:00") : start),
                        QStringLiteral("0"));
    for (int row = 2;; ++row) {
        const std::optional<std::pair<QString, QString>> stored = readRow(section, input, row);
        if (!stored) break;
        setting.rows.append(stored->first, stored->second);
    }
    // Sorting brings the start row to the front, matching the positions the save assigns.
    setting.rows.sort();
    setting.logChecked =
        readNumber(section, inputKey(input, QStringLiteral("_Check_TargetDatalog")), "0") == 1;
    CTTargetSettingCls folder;
    (void)readTargetLogFolder(folder, section, input);
    setting.logFolder = folder.getDatalog_output_dir(input);
    return setting;
}

platform::Status saveTargetListSettings(const QString& section,
                                        const std::array<TargetListSetting, 2>& inputs) {
    settings::KeyWrites changes;
    // This is a capacity hint: 2 start times, 2 inputs × 2 keys × 1440 removals, 2 × 2 × 48 row
    // writes (one per half-hour time), and 4 check and folder writes. A longer list only grows the
    // buffer.
    changes.reserve(2 + 4 * kRowPositions + 4 * 48 + 4);
    for (int i = 0; i < 2; ++i) {
        changes.write(section, inputKey(i, QStringLiteral("_ListView_StartTime")),
                      inputs[static_cast<std::size_t>(i)].rows.startTime());
    }
    // Every position of both inputs is queued for removal before any row write. This keeps an
    // older, longer list from leaving rows beyond the new list's end.
    for (int i = 0; i < 2; ++i) {
        for (int k = 1; k <= kRowPositions; ++k) {
            changes.remove(section, rowKey(i, "_ListView_Time", k));
            changes.remove(section, rowKey(i, "_ListView_TargetValue", k));
        }
    }
    for (int i = 0; i < 2; ++i) {
        const std::vector<TargetRow>& rows = inputs[static_cast<std::size_t>(i)].rows.rows();
        // k is the 1-based position in the sorted list. For example, [start, 08:00, 09:00] writes
        // Time(2)=08:00 and Time(3)=09:00, where readRow starts looking.
        for (int k = 1; k <= static_cast<int>(rows.size()); ++k) {
            const TargetRow& row = rows[static_cast<std::size_t>(k - 1)];
            if (isStartRowText(row.text)) continue;
            changes.write(section, rowKey(i, "_ListView_Time", k), row.text);
            changes.write(section, rowKey(i, "_ListView_TargetValue", k), row.value);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const TargetListSetting& input = inputs[static_cast<std::size_t>(i)];
        changes.write(section, inputKey(i, QStringLiteral("_Check_TargetDatalog")),
                      input.logChecked ? QStringLiteral("1") : QStringLiteral("0"));
        changes.write(section, inputKey(i, QStringLiteral("_Text_TargetDatalogOutput")),
                      input.logFolder);
    }
    return changes.commit();
}

bool readINIFILE_TargetSetting(CTTargetSettingCls& targets, const QString& unitSection) {
    SectionReader section(unitSection);
    const std::int32_t startH = readNumber(section, QStringLiteral("Worktime_Start_h"), "08");
    const std::int32_t startM = readNumber(section, QStringLiteral("Worktime_Start_m"), "30");
    const std::int32_t endH = readNumber(section, QStringLiteral("Worktime_End_h"), "17");
    const std::int32_t endM = readNumber(section, QStringLiteral("Worktime_End_m"), "30");
    const std::int32_t radio = readNumber(section, QStringLiteral("Worktime_Radio_Work"), "0");
    const std::int32_t week = readNumber(section, QStringLiteral("Worktime_Work_Week"), "62");
    targets.setWorktime(radio, startH, startM, endH, endM, week);

    // Class_Initialize comes after setWorktime and before any target is set.
    targets.Class_Initialize();
    for (int input = 0; input < 2; ++input) {
        // Missing or no time of day: the day starts at midnight.
        const std::optional<ClockTime> start =
            parseTimeText(section.read(inputKey(input, QStringLiteral("_ListView_StartTime"))));
        const ClockTime clock = start.value_or(ClockTime{});
        // Each input's start time enters as a target of value 0, before any stored row of either
        // input. A missing start time, or one that fails the time test, gives ClockTime{}.
        targets.setTargetSetting(input, clock.hour, clock.minute, 0);
    }
    for (int input = 0; input < 2; ++input) readTargetRows(targets, section, input);
    for (int input = 0; input < 2; ++input) {
        targets.setDatalog_use_datalog(
            input,
            readNumber(section, inputKey(input, QStringLiteral("_Check_TargetDatalog")), "0"));
    }
    bool allFolders = true;
    for (int input = 0; input < 2; ++input) {
        // The read is placed before && so a failure on input 0 does not skip input 1's folder
        // through short-circuiting.
        allFolders = readTargetLogFolder(targets, section, input) && allFolders;
    }
    return allFolders;
}

bool saveWorkSchedule(const CTTargetSettingCls& targets, const QString& section) {
    const std::pair<const char*, std::int32_t> keys[] = {
        {"Worktime_Radio_Work", targets.getWorktime_radio_work_schedule()},
        {"Worktime_Start_h", targets.getWorktime_work_start_h()},
        {"Worktime_Start_m", targets.getWorktime_work_start_m()},
        {"Worktime_End_h", targets.getWorktime_work_end_h()},
        {"Worktime_End_m", targets.getWorktime_work_end_m()},
        {"Worktime_Work_Week", targets.getWorktime_work_week_bit()},
    };
    settings::KeyWrites writes;
    for (const auto& [key, value] : keys) {
        writes.write(section, QLatin1String(key), QString::number(value));
    }
    // All six keys go out in one batch; the result is false only when its commit fails.
    return writes.commit().ok();
}

WorkScheduleCheck compareWorkSchedule(CTTargetSettingCls& targets, const QString& section,
                                      platform::UserPrompt& prompt) {
    // An equal schedule needs no question and writes nothing.
    if (targets.worktime() == targets.fetchedWorktime()) return WorkScheduleCheck::Same;
    const platform::PromptAnswer answer = prompt.message(
        QStringLiteral(
            "前回接続したときから、Korvex本体の動作スケジュール設定が変更されています\r\n"
            "新しい設定を読み込んでもよろしいですか？"),
        QStringLiteral("スケジュール設定の変更"), platform::PromptIcon::Exclamation,
        platform::PromptButtons::OkCancel);
    // Declining changes neither the object nor the file, so the same difference is found at the
    // next comparison.
    if (answer != platform::PromptAnswer::Ok) return WorkScheduleCheck::Declined;
    // A copy of the stored schedule is kept so the object can be restored if saving the adopted
    // one fails. That keeps the object and the file in agreement.
    const CTWorkSchedule stored = targets.worktime();
    const CTWorkSchedule& f = targets.fetchedWorktime();
    targets.setWorktime(f.radio_work_schedule, f.work_start_h, f.work_start_m, f.work_end_h,
                        f.work_end_m, f.work_week_bit);
    if (saveWorkSchedule(targets, section)) return WorkScheduleCheck::Adopted;
    targets.setWorktime(stored.radio_work_schedule, stored.work_start_h, stored.work_start_m,
                        stored.work_end_h, stored.work_end_m, stored.work_week_bit);
    return WorkScheduleCheck::NotSaved;
}

}  // namespace counter
