// Threads kept for short tasks: a thread that has finished its task waits for the next one. A new
// thread can take milliseconds to be scheduled while its creator keeps its core busy (a window
// being built while its item is fetched); a waiting thread starts within microseconds.
#pragma once

#include <cstddef>
#include <functional>

namespace vex {

// The name a kept thread carries (in /proc and debuggers).
inline constexpr char kKeptThreadName[] = "vex kept";

// Runs `task` on a kept thread that waits for work, or on a new thread (kept afterwards) when none
// waits. `task` must not throw. Threads are never ended: one whose task never returns (a call
// abandoned at exit) simply stays with it.
void RunOnKeptThread(std::function<void()> task);

struct KeptThreadCounts {
  std::size_t kept = 0;     // made so far
  std::size_t waiting = 0;  // waiting for a task now
};
KeptThreadCounts CountKeptThreads();

}  // namespace vex
