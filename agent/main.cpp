// VexAudit: audits this machine, writes the snapshot file and mails it when asked.
#include <iostream>
#include <string>
#include <vector>

#include "agent/agent_home.h"
#include "agent/command_audit.h"
#include "agent/command_line.h"
#include "vex/settings/server_paths.h"
#include "vex/sysinfo/local_transport.h"
#include "vex/sysinfo/ping.h"

int main(int argc, char** argv) {
  using namespace vex;
  const agent::AgentCommand command = agent::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (command.show_help) {
    for (std::string_view line : agent::HelpLines()) std::cout << line << '\n';
    return agent::kExitOk;
  }
  const std::string home = agent::AgentHome();
  SetAppPath(home);  // settings.ini and EventLog.txt live there
  sysinfo::LocalTransport transport;
  agent::CommandAudit audit(std::cout, command, home, {transport, sysinfo::PingHost});
  return audit.Run();
}
