// The codes a help call's "Status" column holds, as the queries and change handlers compare them.
#pragma once

#include <cstdint>

#include "vexlib/enums.h"

namespace vex::service {

constexpr std::int32_t kStatusNew = static_cast<std::int32_t>(contract::TCallStatus::hcsNew);
constexpr std::int32_t kStatusClosed = static_cast<std::int32_t>(contract::TCallStatus::hcsClosed);
constexpr std::int32_t kStatusAssigned = static_cast<std::int32_t>(contract::TCallStatus::hcsAssigned);

}  // namespace vex::service
