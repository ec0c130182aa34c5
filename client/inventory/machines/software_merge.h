// Merging software products: the product dialog, in single selection, names the product the
// others go into; the server moves their installations and licences onto it and deletes them.
#pragma once

#include <vector>

#include "client/shell/lists/desk.h"

namespace vex::client {

// The lists that show software reload with "Getting software products" once the server took the
// merge; false when cancelled or refused.
bool MergeSoftware(Desk& desk, const std::vector<std::int32_t>& ids);

}  // namespace vex::client
