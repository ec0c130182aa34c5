// The peak resident memory of this process, for tests that show an input cannot make the
// server hold much memory.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vex::rpc::testing {

// Starts a new peak at the memory in use now.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Bytes of the highest resident memory since the last reset.
inline std::size_t PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) {
      std::size_t kilobytes = 0;
      std::istringstream(line.substr(6)) >> kilobytes;
      return kilobytes << 10;
    }
  return 0;
}

}  // namespace vex::rpc::testing
