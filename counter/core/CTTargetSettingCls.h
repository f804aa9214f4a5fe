#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace counter {

// One entry of a target list: at Time_Hour:Time_Min the results should have reached
// Target_Value. Entry 0 of a list is the start time (value 0).
struct CTTargetEntry {
    std::int32_t Time_Hour = 0;
    std::int32_t Time_Min = 0;
    std::int32_t Target_Value = 0;
    // Minutes from the start entry's time forward to this entry's time, 0 … 1439.
    std::int32_t MinutesFromStart = 0;
};

// A unit's work schedule: a daily time band (radio 1) or none (radio 0), and the working
// weekdays as bits (Sunday 1, Monday 2, … Saturday 64).
struct CTWorkSchedule {
    std::int32_t radio_work_schedule = 0;
    std::int32_t work_start_h = 0;
    std::int32_t work_start_m = 0;
    std::int32_t work_end_h = 0;
    std::int32_t work_end_m = 0;
    std::int32_t work_week_bit = 0;
    bool operator==(const CTWorkSchedule&) const = default;
};

// The target lists of both inputs, the per-input choice and folder of the results-with-target
// log, and the unit's work schedule as stored and as last read from the unit. Entries keep the
// order in which they were added. An input or index outside the lists reads as 0 (or "") and
// writes nowhere.
class CTTargetSettingCls {
  public:
    static constexpr int kInputs = 3;  // 0 and 1 are used

    CTTargetSettingCls();

    // Looks up the input's current target for the clock of a time stamp: the first entry, in
    // list order, whose minutes from the start lie after the stamp's; none gives index 0 (the
    // start entry, value 0). Counting from the start keeps a shift over midnight right after
    // 00:00. False (index unchanged) when the stamp carries no clock.
    [[nodiscard]] bool searchTargetIndexId(int input, std::string_view timeStamp);

    // Empties both target lists and resets the per-input choices (log off, no folder, current
    // index 0); the two schedules stay.
    void Class_Initialize();

    // --- stored work schedule
    std::int32_t getWorktime_radio_work_schedule() const { return worktime_.radio_work_schedule; }
    std::int32_t getWorktime_work_start_h() const { return worktime_.work_start_h; }
    std::int32_t getWorktime_work_start_m() const { return worktime_.work_start_m; }
    std::int32_t getWorktime_work_end_h() const { return worktime_.work_end_h; }
    std::int32_t getWorktime_work_end_m() const { return worktime_.work_end_m; }
    std::int32_t getWorktime_work_week_bit() const { return worktime_.work_week_bit; }
    const CTWorkSchedule& worktime() const { return worktime_; }
    // Whether day d (0 Sunday … 6 Saturday) is a working day of the stored schedule.
    bool judgeWorktime_work_week(int day) const;
    void setWorktime(std::int32_t radio, std::int32_t startH, std::int32_t startM,
                     std::int32_t endH, std::int32_t endM, std::int32_t weekBits);

    // --- schedule last read from the unit's settings page
    std::int32_t getFetchedWorktime_radio_work_schedule() const {
        return fetched_.radio_work_schedule;
    }
    std::int32_t getFetchedWorktime_work_start_h() const { return fetched_.work_start_h; }
    std::int32_t getFetchedWorktime_work_start_m() const { return fetched_.work_start_m; }
    std::int32_t getFetchedWorktime_work_end_h() const { return fetched_.work_end_h; }
    std::int32_t getFetchedWorktime_work_end_m() const { return fetched_.work_end_m; }
    std::int32_t getFetchedWorktime_work_week_bit() const { return fetched_.work_week_bit; }
    const CTWorkSchedule& fetchedWorktime() const { return fetched_; }
    void setFetchedWorktime(std::int32_t radio, std::int32_t startH, std::int32_t startM,
                            std::int32_t endH, std::int32_t endM, std::int32_t weekBits);

    // --- target lists
    // Appends an entry; its minutes from the start are counted with the entry in place, so the
    // first entry of a list (the start) gets 0.
    void setTargetSetting(int input, std::int32_t hour, std::int32_t minute, std::int32_t value);
    std::int32_t getTargetSetting_Target_Value(int input, int index) const;
    std::int32_t getTargetSetting_Time_Hour(int input, int index) const;
    std::int32_t getTargetSetting_Time_Min(int input, int index) const;
    std::int32_t getTargetSetting_MinutesFromStart(int input, int index) const;
    // Target_Value of the entry at the current target index.
    std::int32_t getTargetSetting_Current_Target_Value(int input) const;
    int getTargetSetting_Current_Index(int input) const;
    int getTargetSetting_Length(int input) const;
    // Minutes from the start entry's time forward to hour:minute, 0 … 1439 (0 for an empty
    // list).
    std::int32_t getMinutesFromStartToTarget(int input, std::int32_t hour,
                                             std::int32_t minute) const;
    // The largest minutes-from-start of the list: the last entry's for a list in time order,
    // and still the end of the day for a hand-edited list out of order. 0 with only the start.
    std::int32_t getMinutesFromStartToEnd(int input) const;

    // --- results-with-target log of an input
    std::int32_t getDatalog_use_datalog(int input) const;
    void setDatalog_use_datalog(int input, std::int32_t value);
    QString getDatalog_output_dir(int input) const;
    void setDatalog_output_dir(int input, const QString& dir);

  private:
    struct InputRecord {
        std::vector<CTTargetEntry> targets;
        std::int32_t Datalog_use_datalog = 0;
        QString Datalog_output_dir;
        int currentIndex = 0;
        int startMinute = 0;  // of entry 0, as a minute of the day
        // For each minute from the start, the index searchTargetIndexId answers; rebuilt after
        // the list changes, so a search costs the same however long the list is.
        std::vector<int> indexByMinute;
        bool indexStale = true;
        std::string searchedStamp;  // the stamp of the last search, to skip repeats
    };

    static bool validInput(int input) { return input >= 0 && input < kInputs; }
    const CTTargetEntry& entry(int input, int index) const;
    void rebuildIndexByMinute(InputRecord& record);

    CTWorkSchedule worktime_;
    CTWorkSchedule fetched_;
    std::array<InputRecord, kInputs> inputs_;
};

}  // namespace counter
