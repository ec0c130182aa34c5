// Runs a program with arguments and collects its standard output, killing it after a time-out.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vex::agent::testing {

struct ProgramResult {
  int exit_code = -1;  // -1 when it did not end by itself
  std::vector<std::string> lines;
};

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                         std::chrono::seconds timeout = std::chrono::seconds{60});

}  // namespace vex::agent::testing
