#pragma once

#include <QString>

namespace unitsim {

// One line on stdout, flushed at once: tests and the demo follow it live.
void say(const QString& line);
// One line on stderr.
void complain(const QString& line);

}  // namespace unitsim
