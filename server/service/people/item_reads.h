// What the project and task reads share: the read check on an item, the conditions of the
// items a caller may see, and a project's tasks by activity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rpc/complex_type.h"
#include "server/service/core/access_checks.h"
#include "vex/data/dataset.h"
#include "vexlib/enums.h"

namespace vex::service {

// CheckAccess with {modCalendar}, then (for an id above 0 when `only_existing`) the caller's
// read right on the item; the result is the call's.
contract::TResultCode CheckItemRead(ServiceContext& context, std::string_view token, std::string_view table,
                                    std::int32_t id, bool only_existing = false);

// The condition on Z that the caller (bound as :aCaller) owns the item or may see it.
std::string OwnedOrVisible(const ServiceContext& context, std::string_view table, std::string_view owner_column);

// The condition on Z of the activity filter ("1 = 1" for aftAll): an active task is not
// completed and starts no later than now, or with `whole_days` no later than the caller's day
// (the caller bound as :aCaller).
std::string ActivityCondition(contract::TActivityFilter activity, bool whole_days);

// An item's window: its row of `dataset`, then `details`, then its shares (each empty after a
// failed check).
std::unique_ptr<rpc::Binary> ItemWithDetails(ServiceContext& context, std::string_view dataset, std::int32_t id,
                                             std::string_view table, data::Dataset details);

// "ProjectTasks" of the project narrowed by the activity filter (none after a failed check).
data::Dataset ProjectTasks(ServiceContext& context, std::int32_t project_id, contract::TActivityFilter activity);

}  // namespace vex::service
