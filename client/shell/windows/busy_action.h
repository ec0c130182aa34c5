// A window's command under the hourglass: what it raises is shown in an error box and the
// window goes on.
#pragma once

#include <functional>

#include "client/shell/session/prompts.h"

namespace vex::client {

// The action's answer, or false after showing what it raised.
bool RunShowingErrors(Prompts& prompts, const std::function<bool()>& action);

}  // namespace vex::client
