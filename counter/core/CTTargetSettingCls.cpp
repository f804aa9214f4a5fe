/*
 * Stores per-input target lists, per-input log settings and two work schedules, each input
 * range-checked before any array access. setTargetSetting appends an entry, stamps it with its
 * minutes from the list's first entry and marks the input's minute table stale.
 * searchTargetIndexId rebuilds a stale table and then answers the current index with one table
 * read, which the current-value getter uses. Bad inputs or indexes read through a shared all-zero
 * entry.
 */
#include "counter/core/CTTargetSettingCls.h"

#include <algorithm>

#include "counter/core/CounterTime.h"

namespace counter {

namespace {

const CTTargetEntry kNoEntry{};

}  // namespace

CTTargetSettingCls::CTTargetSettingCls() {
    Class_Initialize();
}

void CTTargetSettingCls::Class_Initialize() {
    for (InputRecord& record : inputs_) record = InputRecord();
}

bool CTTargetSettingCls::judgeWorktime_work_week(int day) const {
    if (day < 0 || day > 6) return false;
    // Day d tests bit d: Sunday (0) tests 1, Monday (1) tests 2, Saturday (6) tests 64.
    return (worktime_.work_week_bit & (1 << day)) != 0;
}

void CTTargetSettingCls::setWorktime(std::int32_t radio, std::int32_t startH, std::int32_t startM,
                                     std::int32_t endH, std::int32_t endM, std::int32_t weekBits) {
    worktime_ = {radio, startH, startM, endH, endM, weekBits};
}

void CTTargetSettingCls::setFetchedWorktime(std::int32_t radio, std::int32_t startH,
                                            std::int32_t startM, std::int32_t endH,
                                            std::int32_t endM, std::int32_t weekBits) {
    fetched_ = {radio, startH, startM, endH, endM, weekBits};
}

void CTTargetSettingCls::setTargetSetting(int input, std::int32_t hour, std::int32_t minute,
                                          std::int32_t value) {
    if (!validInput(input)) return;
    InputRecord& record = inputs_[static_cast<std::size_t>(input)];
    record.targets.push_back({hour, minute, value, 0});
    // startMinute must be set before the minutes are counted on the next line. The first entry
    // then measures to itself and gets 0, and every later entry is counted from it.
    if (record.targets.size() == 1) record.startMinute = minuteOfDay(hour, minute);
    // Example: with a start of 08:00, an entry at 17:30 gets 570, and one at 02:00 gets 1080 (120
    // − 480 + 1440).
    record.targets.back().MinutesFromStart = getMinutesFromStartToTarget(input, hour, minute);
    // The next searchTargetIndexId rebuilds the minute table instead of answering from its cached
    // stamp.
    record.indexStale = true;
}

const CTTargetEntry& CTTargetSettingCls::entry(int input, int index) const {
    if (!validInput(input)) return kNoEntry;
    const std::vector<CTTargetEntry>& targets = inputs_[static_cast<std::size_t>(input)].targets;
    if (index < 0 || index >= static_cast<int>(targets.size())) return kNoEntry;
    return targets[static_cast<std::size_t>(index)];
}

std::int32_t CTTargetSettingCls::getTargetSetting_Target_Value(int input, int index) const {
    return entry(input, index).Target_Value;
}
std::int32_t CTTargetSettingCls::getTargetSetting_Time_Hour(int input, int index) const {
    return entry(input, index).Time_Hour;
}
std::int32_t CTTargetSettingCls::getTargetSetting_Time_Min(int input, int index) const {
    return entry(input, index).Time_Min;
}
std::int32_t CTTargetSettingCls::getTargetSetting_MinutesFromStart(int input, int index) const {
    return entry(input, index).MinutesFromStart;
}

std::int32_t CTTargetSettingCls::getTargetSetting_Current_Target_Value(int input) const {
    // Before any search the index is 0, so this gives the start entry's value. An empty list gives
    // 0 through kNoEntry.
    return entry(input, getTargetSetting_Current_Index(input)).Target_Value;
}

int CTTargetSettingCls::getTargetSetting_Current_Index(int input) const {
    return validInput(input) ? inputs_[static_cast<std::size_t>(input)].currentIndex : 0;
}

int CTTargetSettingCls::getTargetSetting_Length(int input) const {
    return validInput(input)
               ? static_cast<int>(inputs_[static_cast<std::size_t>(input)].targets.size())
               : 0;
}

std::int32_t CTTargetSettingCls::getMinutesFromStartToTarget(int input, std::int32_t hour,
                                                             std::int32_t minute) const {
    // This also turns away a bad input, whose length reads 0; the inputs_ access below relies on
    // that.
    if (getTargetSetting_Length(input) == 0) return 0;
    const int start = inputs_[static_cast<std::size_t>(input)].startMinute;
    // Asked once per frame: a time of day needs no modulo.
    if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
        const int forward = hour * 60 + minute - start;
        // For a valid clock, forward lies in −1439 … 1439, so adding one day brings it into 0 …
        // 1439.
        return forward < 0 ? forward + kMinutesPerDay : forward;
    }
    // Values that are not a clock time take the general path through minuteOfDay and
    // minutesForward.
    return minutesForward(start, minuteOfDay(hour, minute));
}

std::int32_t CTTargetSettingCls::getMinutesFromStartToEnd(int input) const {
    if (!validInput(input)) return 0;
    std::int32_t end = 0;
    for (const CTTargetEntry& e : inputs_[static_cast<std::size_t>(input)].targets) {
        end = std::max(end, e.MinutesFromStart);
    }
    return end;
}

void CTTargetSettingCls::rebuildIndexByMinute(InputRecord& record) {
    // The first entry whose minutes exceed c is the first one at which the running maximum
    // of the minutes exceeds c; that position only moves forward as c grows.
    record.indexByMinute.assign(kMinutesPerDay, 0);
    const std::vector<CTTargetEntry>& targets = record.targets;
    std::size_t j = 0;
    // With an empty list, j starts equal to the size, so every minute answers 0.
    std::int32_t runningMax = targets.empty() ? 0 : targets[0].MinutesFromStart;
    for (int c = 0; c < kMinutesPerDay; ++c) {
        // Example with minutes 0, 120, 570: c 0 … 119 gives index 1, and c 120 … 569 gives 2. From
        // c 570 on, j runs past the end and the answer falls back to 0, so an entry's own minute
        // already belongs to the next target.
        while (j < targets.size() && runningMax <= c) {
            ++j;
            if (j < targets.size()) runningMax = std::max(runningMax, targets[j].MinutesFromStart);
        }
        record.indexByMinute[static_cast<std::size_t>(c)] =
            j < targets.size() ? static_cast<int>(j) : 0;
    }
    record.indexStale = false;
}

bool CTTargetSettingCls::searchTargetIndexId(int input, std::string_view timeStamp) {
    if (!validInput(input)) return false;
    InputRecord& record = inputs_[static_cast<std::size_t>(input)];
    // Asked for every frame; the answer changes at most once a minute.
    if (!record.indexStale && sameStampMinute(record.searchedStamp, timeStamp)) return true;
    const std::optional<ClockTime> clock = stampClock(timeStamp);
    // On failure, currentIndex and the remembered stamp stay as they were.
    if (!clock) return false;
    if (record.indexStale) rebuildIndexByMinute(record);
    const int c = getMinutesFromStartToTarget(input, clock->hour, clock->minute);
    record.currentIndex = record.indexByMinute[static_cast<std::size_t>(c)];
    // The stamp is stored only after a successful lookup, so a failed stamp never becomes a cache
    // hit.
    record.searchedStamp.assign(timeStamp);
    return true;
}

std::int32_t CTTargetSettingCls::getDatalog_use_datalog(int input) const {
    // Bad inputs read 0 or an empty folder, and the setters ignore them.
    return validInput(input) ? inputs_[static_cast<std::size_t>(input)].Datalog_use_datalog : 0;
}

void CTTargetSettingCls::setDatalog_use_datalog(int input, std::int32_t value) {
    if (validInput(input)) inputs_[static_cast<std::size_t>(input)].Datalog_use_datalog = value;
}

QString CTTargetSettingCls::getDatalog_output_dir(int input) const {
    return validInput(input) ? inputs_[static_cast<std::size_t>(input)].Datalog_output_dir
                             : QString();
}

void CTTargetSettingCls::setDatalog_output_dir(int input, const QString& dir) {
    if (validInput(input)) inputs_[static_cast<std::size_t>(input)].Datalog_output_dir = dir;
}

}  // namespace counter
