// Temporary ids of new client-side rows: negative, so they never meet database ids, which the
// server puts in their place when it stores the rows.
#pragma once

#include <atomic>
#include <cstdint>

namespace vex::lib {

class TempIdCounter {
public:
  explicit TempIdCounter(std::int32_t start = -1) : last_(start) {}

  // The next id, one below the last; raises std::overflow_error below the smallest 32-bit integer.
  std::int32_t Next();

private:
  std::atomic<std::int32_t> last_;
};

// From the process's one counter: -2 on the first call of a run, then -3, -4, ...
std::int32_t NewTempId();

}  // namespace vex::lib
