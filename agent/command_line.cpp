/*
 * Parses the agent's arguments. A help switch as the first parameter ends parsing. Otherwise every
 * parameter is scanned for the mail switch, and the first two for a folder. HelpLines builds its
 * text once in a function-local static.
 */
#include "agent/command_line.h"

#include <algorithm>

#include "vex/lib/text.h"
#include "vex/settings/server_paths.h"

namespace vex::agent {
namespace {

// "/?" and the ways other programs ask for help, which are no folder a user means.
constexpr std::string_view kHelpSwitches[] = {"/?", "-h", "--help", "help"};
constexpr std::string_view kEmailSwitch = "-email";

bool IsHelpSwitch(std::string_view parameter) {
  const std::string_view trimmed = lib::Trim(parameter);
  return std::find(std::begin(kHelpSwitches), std::end(kHelpSwitches), trimmed) != std::end(kHelpSwitches);
}

// The exclusion compares trimmed text exactly, whereas the mail switch below matches ignoring
// case, so "-EMAIL" counts as both.
bool IsFolder(const std::string& parameter) { return !IsHelpSwitch(parameter) && lib::Trim(parameter) != kEmailSwitch; }

}  // namespace

AgentCommand ParseCommandLine(const std::vector<std::string>& parameters) {
  AgentCommand command;
  if (!parameters.empty() && IsHelpSwitch(parameters[0])) {
    command.show_help = true;
    return command;
  }
  for (const std::string& parameter : parameters)
    if (lib::SameText(parameter, kEmailSwitch)) command.email = true;
  // Only the first two parameters can name the folder; a third, as in {"-email", "-email",
  // "/out"}, is ignored.
  for (std::size_t i = 0; i < std::min<std::size_t>(parameters.size(), 2); ++i)
    if (IsFolder(parameters[i])) {
      // The untrimmed text gets a trailing slash, so " /out " becomes " /out /".
      command.folder = WithTrailingSlash(parameters[i]);
      break;
    }
  return command;
}

const std::vector<std::string_view>& HelpLines() {
  static const std::vector<std::string_view> lines = {
      "Audits the hardware and software on a machine and saves the results to a VEX",
      "Snapshot File (*.vxs file).",
      "",
      "VexAudit [/?] | [-email] [pathname]",
      "",
      "/?         Show the help for VexAudit (so do -h, --help and help)",
      "-email     Sends audit snapshot by email, using the settings specified in the",
      "           settings.ini file located in the same directory as VexAudit.",
      "pathname   Specifies the directory where the snapshot file will be written.",
  };
  return lines;
}

}  // namespace vex::agent
