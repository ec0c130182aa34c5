/*
 * Chooses the agent's home: the program folder if writable, else a non-empty home variable, else
 * the program folder again. The overload without arguments feeds in this process's real folder,
 * environment and access check.
 */
#include "agent/agent_home.h"

#include <unistd.h>

#include <cstdlib>

#include "vex/settings/server_paths.h"
#include "vex/lib/paths.h"

namespace vex::agent {

std::string AgentHome(const std::string& program_folder, const std::optional<std::string>& home_variable,
                      const std::function<bool(const std::string&)>& writable) {
  // The writability test runs first, so the variable only matters when the program folder is
  // read-only.
  if (writable(program_folder) || !home_variable || home_variable->empty()) return WithTrailingSlash(program_folder);
  return WithTrailingSlash(*home_variable);
}

std::string AgentHome() {
  const char* variable = std::getenv(kHomeVariable);
  return AgentHome(lib::GetAppPath(), variable ? std::optional<std::string>(variable) : std::nullopt,
                   [](const std::string& folder) { return access(folder.c_str(), W_OK) == 0; });
}

}  // namespace vex::agent
