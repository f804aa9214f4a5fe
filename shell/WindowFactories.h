#pragma once

#include <QWidget>
#include <functional>

namespace shell {

// Creates a new main window, not yet shown. When it is called for a monitor window or the
// search window, the caller has already stored itself as the opener.
using WindowFactory = std::function<QWidget*()>;

// The main windows the start window can open. The program registers those that exist; the
// start window hides the entries of the others.
struct WindowFactories {
    WindowFactory analog;   // Form_PlotWithIPAddr
    WindowFactory counter;  // Form_PlotWithIPAddr_verCT
    WindowFactory csv;      // Form_PlotWithCsv
    WindowFactory search;   // Form_SearchedUnits, in its start-window form (no "接続")
};

}  // namespace shell
