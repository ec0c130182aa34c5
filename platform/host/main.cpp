/*
 * Parses the command line and runs the server, printing the usage for help or for a bad option.
 */
#include <iostream>
#include <stdexcept>

#include "platform/host/command_line.h"
#include "platform/host/server_program.h"

int main(int argc, char** argv) {
  vex::host::CommandLine command_line;
  try {
    command_line = vex::host::ParseCommandLine({argv, static_cast<size_t>(argc)});
  } catch (const std::invalid_argument& error) {
    std::cerr << "vexserverd: " << error.what() << '\n' << vex::host::kUsage;
    // A bad command line exits with 2, apart from the server's own failures.
    return 2;
  }
  if (command_line.show_help) {
    std::cout << vex::host::kUsage;
    return 0;
  }
  return vex::host::RunServerProgram(command_line);
}
