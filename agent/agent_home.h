// The folder where the agent keeps settings.ini and EventLog.txt and writes its snapshot by
// default: its own program folder, or the folder that VEXAUDIT_HOME names when the program folder
// cannot be written (an installed agent under /usr/bin, say).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vex::agent {

inline constexpr const char* kHomeVariable = "VEXAUDIT_HOME";

// With a trailing "/". Without a usable variable the program folder stays the home, and writing
// there fails with a clear error.
std::string AgentHome(const std::string& program_folder, const std::optional<std::string>& home_variable,
                      const std::function<bool(const std::string&)>& writable);

// The home of this process: its program folder, the environment and the file system asked.
std::string AgentHome();

}  // namespace vex::agent
