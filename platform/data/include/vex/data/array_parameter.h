// Many rows in one statement: each column's values bound as one parameter, a PostgreSQL array
// literal that the statement casts to the column's array type and unnests ("unnest($1::int[],
// $2::text[]) WITH ORDINALITY"), so that a batch of rows costs one statement, not one per row.
#pragma once

#include <vector>

#include "vex/data/value.h"

namespace vex::data {

// The values as one array literal, each element written as the value alone would be bound, a
// null as NULL. Raises DataError for a blob, and for a text holding NUL.
Value ArrayParameter(const std::vector<Value>& values);

}  // namespace vex::data
