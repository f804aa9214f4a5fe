#pragma once

namespace shell {
class Form_Start;
}

namespace korvexapp {

// Not for users: the start benchmark's probe (option --measure-start). Once the start window
// has painted and the event loop is idle it prints "start_window_idle_ns=<monotonic ns>", then
// opens a first analog and a first counter window from it as its buttons do and prints how
// long each took until painted and idle ("analog_window_ms=…", "counter_window_ms=…"), and
// ends the program.
void measureStart(shell::Form_Start& start);

}  // namespace korvexapp
