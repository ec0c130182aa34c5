// Readable values in test failure messages.
#pragma once

#include <ostream>

#include "vex/data/value.h"

namespace vex::data {

inline void PrintTo(const Value& value, std::ostream* os) { *os << DescribeValue(value); }

}  // namespace vex::data
