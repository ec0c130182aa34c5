// The line the agent prints for a scan or audit event. The texts are fixed, not translated.
#pragma once

#include <string>

#include "vexlib/types.h"

namespace vex::agent {

// Empty for events without a text.
std::string EventText(const contract::TMonitorEvent& event);

}  // namespace vex::agent
