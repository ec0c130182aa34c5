// The service contract's filter structs read into the filter SQL's own form.
#pragma once

#include <optional>

#include "vex/data/filter_sql.h"
#include "vexlib/types.h"

namespace vex::data {

// Nothing for an absent list (no filter). An absent item or value inside the list raises
// FilterError: the client never sends one.
std::optional<FilterCriteriaList> FilterFromContract(const contract::TqmFilterCriteriaList* list);

}  // namespace vex::data
