/*
 * Gives the abstract SearchOpener interface its one out-of-line virtual destructor.
 */
#include "discovery/SearchOpener.h"

namespace discovery {

SearchOpener::~SearchOpener() = default;

}  // namespace discovery
