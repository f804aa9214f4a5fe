/*
 * Keeps an input's target rows (text and value) in the order of the working day, beginning at the
 * start row, whose text is an "hh:mm" time followed by the start mark. Each edit checks the time
 * text and replaces any row with the same text before re-sorting. Sorting rotates the earlier
 * times to the end.
 */
#include "counter/core/TargetRows.h"

#include <algorithm>
#include <limits>

#include "counter/core/CounterTime.h"
#include "settings/CommonMdl.h"

namespace counter {

namespace {

const QString kStartMark = QStringLiteral("(開始)");

}  // namespace

QString startRowText(const QString& time) {
    return time + kStartMark;
}

bool isStartRowText(const QString& text) {
    return text.endsWith(kStartMark);
}

// Any text that holds "(" and ends with ")" is taken as the start row. The start mark meets this
// test.
bool hasParentheses(const QString& text) {
    return text.contains(u'(') && text.endsWith(u')');
}

QStringList halfHourTimes() {
    QStringList times;
    // Slot 3 gives hour 1 and minute 30, so "01:30". The 48 slots cover 00:00 … 23:30.
    for (int slot = 0; slot < 48; ++slot) times.append(clockText(slot / 2, (slot % 2) * 30));
    return times;
}

int TargetRows::findText(const QString& text) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(),
                                 [&text](const TargetRow& row) { return row.text == text; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

QString TargetRows::startTime() const {
    for (const TargetRow& row : rows_) {
        // The first row that has parentheses gives the start time, which is its text up to the
        // "(". Without such a row the result is empty.
        if (hasParentheses(row.text)) return row.text.left(row.text.indexOf(u'('));
    }
    return {};
}

TargetEdit TargetRows::setStartTime(const QString& time) {
    if (!isTimeText(time)) return TargetEdit::BadTime;
    const auto old = std::find_if(rows_.begin(), rows_.end(),
                                  [](const TargetRow& row) { return hasParentheses(row.text); });
    if (old != rows_.end()) rows_.erase(old);
    // A target row at the new start time is removed, and the start row with value "0" takes its
    // place.
    if (const int same = findText(time); same >= 0) rows_.erase(rows_.begin() + same);
    rows_.push_back({startRowText(time), QStringLiteral("0")});
    sort();
    return TargetEdit::Done;
}

TargetEdit TargetRows::addTarget(const QString& time, std::int32_t value) {
    if (!isTimeText(time)) return TargetEdit::BadTime;
    if (time == startTime()) return TargetEdit::AtStartTime;
    if (const int same = findText(time); same >= 0) rows_.erase(rows_.begin() + same);
    rows_.push_back({time, QString::number(value)});
    sort();
    return TargetEdit::Done;
}

TargetEdit TargetRows::removeAt(int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return TargetEdit::NoRow;
    // The start row is never removed here; only setStartTime replaces it.
    if (hasParentheses(rows_[static_cast<std::size_t>(index)].text)) return TargetEdit::StartRow;
    rows_.erase(rows_.begin() + index);
    return TargetEdit::Done;
}

void TargetRows::sort() {
    // Ordinary text order: two-digit "hh:mm" texts sort by time of day.
    std::stable_sort(rows_.begin(), rows_.end(), [](const TargetRow& a, const TargetRow& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    const auto start = std::find_if(rows_.begin(), rows_.end(),
                                    [](const TargetRow& row) { return isStartRowText(row.text); });
    // The times before the start belong to the hours after midnight: they go last.
    if (start != rows_.end()) std::rotate(rows_.begin(), start, rows_.end());
}

std::int32_t steppedTargetValue(const QString& text, int step) {
    // The sum is taken in 64 bits and then clamped, so stepping below zero gives 0 and stepping
    // past the top stays at the int32 maximum.
    const std::int64_t value = std::int64_t{settings::ToNumber_Long(text)} + step;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace counter
