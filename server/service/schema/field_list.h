// Field lists written as one line of text, so that each dataset reads as a row of a table:
// "Id:i:k FileAs:s100 IsCustomer:b:r". After the name come the type (i 32-bit integer,
// l 64-bit integer, d double, b Boolean, t date-time, sN string of N characters, m memo,
// x blob) and optional flags (k key, r required, o read-only).
#pragma once

#include <string_view>

#include "vex/data/dataset.h"
#include "vex/data/paged_select.h"

namespace vex::service {

// Raises data::SchemaError naming the token that does not read.
data::Fields ParseFieldList(std::string_view text);

// Order keys written "Field=Column", separated by blanks; raises data::SchemaError naming the
// token that does not read.
std::vector<data::OrderKey> ParseOrderKeys(std::string_view text);

}  // namespace vex::service
