// vexserverd's run: load the server library, serve HTTP in the foreground until SIGTERM or
// SIGINT, then stop the server and the library cleanly.
#pragma once

#include "platform/host/command_line.h"

namespace vex::host {

// Answers the process exit code; reports failures on stderr.
int RunServerProgram(const CommandLine& command_line);

}  // namespace vex::host
