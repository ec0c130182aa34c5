// The line the agent prints for a scan or audit event. The texts are fixed, not translated.
#pragma once

#include <cstdint>
#include <string>

#include "vexlib/types.h"

namespace vex::agent {

// Empty for events without a text.
std::string EventText(const contract::TMonitorEvent& event);

// Eight upper-case hexadecimal digits of the code, ": " and the description of that WMI code.
std::string WmiErrorText(std::int32_t code);

}  // namespace vex::agent
