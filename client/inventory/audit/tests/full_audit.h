// An audit with every field set to a value of its own and items in every array, for round trips.
#pragma once

#include <memory>

#include "vexlib/types.h"

namespace vex::audit::testing {

std::unique_ptr<contract::TMachineAudit> FullAudit();

}  // namespace vex::audit::testing
