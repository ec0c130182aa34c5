#include <iostream>
#include <stdexcept>

#include "command_line.h"
#include "server_program.h"

int main(int argc, char** argv) {
  vex::host::CommandLine command_line;
  try {
    command_line = vex::host::parse_command_line({argv, static_cast<size_t>(argc)});
  } catch (const std::invalid_argument& error) {
    std::cerr << "vexserverd: " << error.what() << '\n' << vex::host::kUsage;
    return 2;
  }
  if (command_line.show_help) {
    std::cout << vex::host::kUsage;
    return 0;
  }
  return vex::host::run_server_program(command_line);
}
