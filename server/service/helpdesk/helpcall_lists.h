// The help calls a list shows for the owner and activity chosen: what GetHelpCallsSummary pages
// and the start page counts.
#pragma once

#include <cstdint>
#include <string>

#include "server/service/core/kept_counts.h"
#include "vex/data/named_params.h"
#include "vexlib/enums.h"

namespace vex::service {

struct HelpcallSelection {
  std::string condition;  // over Z, the "Helpcalls" dataset
  data::NamedValues params;
  KeptSelection kept;  // the same calls, as the kept counts total them
};

// The calls of `owner` (all, `user`'s, or those assigned to nobody) and `activity` (all, or
// those not closed).
HelpcallSelection SelectHelpcalls(contract::TOwnerFilter owner, contract::TActivityFilter activity, std::int32_t user);

}  // namespace vex::service
