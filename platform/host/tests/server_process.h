// A server program run as a child process for tests: a free loopback port to give it, its start
// with arguments, and a bounded wait for its exit.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace vex::host::testing {

// A loopback port that was free a moment ago, outside the range the kernel gives out by itself;
// the program started next binds it.
int FreeLoopbackPort();

// Starts `program` with `arguments` (argv[0] is the program's path); answers its process id.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& arguments);

// Waits at most ten seconds; answers the exit status, -2 when the process ended by a signal,
// or -1 when it did not end (it is then killed).
int WaitForExit(pid_t pid);

}  // namespace vex::host::testing
