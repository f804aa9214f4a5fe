#pragma once

#include "discovery/ui/Form_SearchedUnits.h"

namespace discovery {

// The one search window the monitor windows share, shown without owner. Asked for again while
// it is open, it works for the asking window from then on.
Form_SearchedUnits* sharedSearchWindow(SearchOpener& target, const SearchWindowServices& services);

// The open shared window, or null.
Form_SearchedUnits* openSharedSearchWindow();

}  // namespace discovery
