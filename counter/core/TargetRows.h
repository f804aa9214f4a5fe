#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The rows of one input's target list as the target dialog edits them: one start row
// ("hh:mm(開始)", value "0") and target rows ("hh:mm", value), kept in the order of minutes
// after the start time. The order is the order of the target entries everywhere else.
namespace counter {

struct TargetRow {
    QString text;   // "hh:mm" or "hh:mm(開始)"
    QString value;  // decimal text
    bool operator==(const TargetRow&) const = default;
};

// "hh:mm" + "(開始)".
QString startRowText(const QString& time);
// The sort's start row test: the text ends with "(開始)".
bool isStartRowText(const QString& text);
// The start-time test of reading, setting and deleting: "(" somewhere, ")" at the end.
bool hasParentheses(const QString& text);

// The 48 half-hour times "00:00", "00:30", … "23:30".
QStringList halfHourTimes();

// Why an edit was refused; the dialog chooses the message.
enum class TargetEdit { Done, BadTime, AtStartTime, StartRow, NoRow };

class TargetRows {
  public:
    const std::vector<TargetRow>& rows() const { return rows_; }
    void clear() { rows_.clear(); }

    // Load: rows as stored, without test or sort.
    void append(const QString& text, const QString& value) { rows_.push_back({text, value}); }

    // The start time: the text of the first row with parentheses up to its "(" ("" when none).
    QString startTime() const;

    // A new start time: the old start row goes, so does a target at that time.
    TargetEdit setStartTime(const QString& time);
    // Adds a target, or replaces the value of the target at that time.
    TargetEdit addTarget(const QString& time, std::int32_t value);
    // Removes the row at index; the start row stays.
    TargetEdit removeAt(int index);

    // Ascending by text, then rotated so that the first start row comes first.
    void sort();

  private:
    int findText(const QString& text) const;

    std::vector<TargetRow> rows_;
};

// The arrows of the target value box: the box's number (its digits) stepped by one, kept
// within 0 … 2147483647 so that the box always shows what "追加" stores.
std::int32_t steppedTargetValue(const QString& text, int step);

}  // namespace counter
