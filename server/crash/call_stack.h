// The calling thread's call stack, for crash reports.
#pragma once

#include <string>

namespace vex {

// One frame per line, each ended by CR LF; frames of this routine left out.
std::string CurrentCallStack();

}  // namespace vex
