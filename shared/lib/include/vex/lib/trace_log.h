// A trace point between the audit's steps: it records nothing, but serialises its callers on
// one process-wide lock.
#pragma once

#include <string_view>

namespace vex::lib {

void TraceLog(std::string_view text);

}  // namespace vex::lib
