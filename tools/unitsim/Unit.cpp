/*
 * Keeps one unit's three task flags and reports changes. setRunning() logs each real change and
 * emits streamingChanged only when the combined streaming() state flips.
 */
#include "tools/unitsim/Unit.h"

#include "tools/unitsim/Log.h"

namespace unitsim {

Unit::Unit(const UnitSpec& setup, const QString& sessionPassword, QObject* parent)
    : QObject(parent),
      kind_(setup.kind),
      address_(setup.address),
      name_(setup.name),
      sessionPassword_(sessionPassword) {}

bool Unit::running(Task task) const {
    switch (task) {
        case Task::Command:
            return command_;
        case Task::Adc:
            return adc_;
        case Task::Stream:
            return stream_;
    }
    return false;
}

void Unit::setRunning(Task task, bool on) {
    // Repeated requests do nothing here: no log line and no signal.
    if (running(task) == on) return;
    // Captured before the change so that only a real flip of the combined state is signalled.
    const bool before = streaming();
    switch (task) {
        case Task::Command:
            command_ = on;
            break;
        case Task::Adc:
            adc_ = on;
            break;
        case Task::Stream:
            stream_ = on;
            break;
    }
    log(QString("task %1 %2").arg(taskName(task), on ? "started" : "stopped"));
    if (streaming() != before) emit streamingChanged(streaming());
}

bool Unit::streaming() const {
    // An analog unit needs Command and Adc, and a counter unit needs Command and Stream. The other
    // flag is ignored.
    return command_ && (kind_ == UnitKind::Analog ? adc_ : stream_);
}

void Unit::log(const QString& text) const {
    say(addressText() + " " + text);
}

QString Unit::taskName(Task task) {
    switch (task) {
        case Task::Command:
            return "command";
        case Task::Adc:
            return "adc";
        case Task::Stream:
            return "stream";
    }
    return {};
}

}  // namespace unitsim
