// The agent's command line: VexAudit [/?] | [-email] [pathname].
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex::agent {

struct AgentCommand {
  bool show_help = false;
  bool email = false;               // mail the snapshot once written
  std::optional<std::string> folder;  // with a trailing "/"; none: the agent's home
};

// "/?", "-h", "--help" or "help" as the first parameter, trimmed, asks for help. "-email" anywhere,
// ignoring case, asks for mail. The folder is the first, else the second parameter that, trimmed,
// is neither one of those nor "-email" (compared exactly); it is used untrimmed. So "-EMAIL" first
// is both a folder and the mail switch.
AgentCommand ParseCommandLine(const std::vector<std::string>& parameters);

// The help, line by line.
const std::vector<std::string_view>& HelpLines();

}  // namespace vex::agent
