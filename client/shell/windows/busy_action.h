// A window's command under the hourglass: what it raises is shown in an error box and the
// window goes on; a long step inside it shows its status text.
#pragma once

#include <functional>

#include "client/shell/session/prompts.h"

namespace vex::client {

// The action's answer, or false after showing what it raised.
bool RunShowingErrors(Prompts& prompts, const std::function<bool()>& action);

// The hourglass and the status text while the action runs; both are restored also when it
// raises, and what it raises goes on.
void RunWithStatus(Prompts& prompts, const QString& status, const std::function<void()>& action);

}  // namespace vex::client
