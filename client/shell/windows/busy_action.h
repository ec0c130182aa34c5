// A window's command that may call the server: the hourglass shows while it runs, an optional
// busy text stands in the window's status bar until it ends, whichever way it ends, and what it
// raises is told in a sentence the user understands (the detail goes to the log); the window
// goes on. A call abandoned because the program is closing, and a refusal told already
// (RefusalTold), are told to nobody. WithBusyStatus is
// a long step inside such a command: its status text shows, what it raises goes on.
//
//   RunShowingErrors(prompts, tr("Getting machines"), [&] {
//     return check(access.Service().GetMachine(access.Token(), id, machine));
//   });
//
// Calls through ServerAccess::Service() keep the windows painting while they wait, with their
// time-outs; nothing else is needed for a call made for the user.
#pragma once

#include <functional>

#include "client/shell/session/prompts.h"

namespace vex::client {

// The action's answer, or false after telling what it raised.
bool RunShowingErrors(Prompts& prompts, const std::function<bool()>& action);
bool RunShowingErrors(Prompts& prompts, const QString& status, const std::function<bool()>& action);

// The hourglass for calls that wait (ResponsiveChannel), for the program's whole run. While the
// hourglass shows, status texts stay: the hints of what the pointer passes over do not show.
void ShowBusyCursorWhileCallsWait();

// The hourglass and the status text while the action runs; both are restored also when it
// raises, and what it raises goes on.
void WithBusyStatus(Prompts& prompts, const QString& status, const std::function<void()>& action);

}  // namespace vex::client
