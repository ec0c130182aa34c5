// The text form in which a non-null value other than a blob travels as a statement parameter,
// alone or as an element of an array parameter.
#pragma once

#include <string>

#include "vex/data/value.h"

namespace vex::data {

// Raises DataError for a text holding NUL, which libpq would cut there.
std::string ParameterText(const Value& value);

}  // namespace vex::data
