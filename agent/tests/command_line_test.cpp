/*
 * Table-driven checks of ParseCommandLine covering the help switches, the mail switch in any case,
 * and which of the first two parameters becomes the folder, plus a check of the help text.
 */
#include <gtest/gtest.h>

#include "agent/command_line.h"

namespace vex::agent {
namespace {

struct CommandRow {
  const char* name;
  std::vector<std::string> parameters;
  bool help = false;
  bool email = false;
  // Empty means no folder is expected.
  std::optional<std::string> folder{};
};

void PrintTo(const CommandRow& row, std::ostream* out) { *out << row.name; }

class CommandLine : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLine, Parses) {
  const AgentCommand command = ParseCommandLine(GetParam().parameters);
  EXPECT_EQ(command.show_help, GetParam().help);
  EXPECT_EQ(command.email, GetParam().email);
  EXPECT_EQ(command.folder, GetParam().folder);
}

// Help must come first, is trimmed, and then wins over the other parameters. "--help" in second
// place is neither help nor folder, and a third parameter lies beyond the two checked. An existing
// trailing slash is not doubled. The mail switch ignores case but the folder exclusion is exact,
// so "-EMAIL" sets both.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    ::testing::Values(CommandRow{"Nothing", {}},
                      CommandRow{"Help", {"/?"}, true},
                      CommandRow{"HelpTrimmed", {" /? ", "-email"}, true},
                      CommandRow{"HelpOnlyFirst", {"/out", "/?"}, false, false, "/out/"},
                      CommandRow{"DashH", {"-h"}, true},
                      CommandRow{"DoubleDashHelp", {"--help", "-email"}, true},
                      CommandRow{"HelpWord", {" help "}, true},
                      CommandRow{"HelpSecondIsNoFolder", {"-email", "--help", "/out"}, false, true},
                      CommandRow{"EmailThenFolder", {"-email", "/out"}, false, true, "/out/"},
                      CommandRow{"FolderThenEmail", {"/out/", "-Email"}, false, true, "/out/"},
                      CommandRow{"EmailAlone", {"-email"}, false, true},
                      CommandRow{"CapitalEmailIsAlsoAFolder", {"-EMAIL"}, false, true, "-EMAIL/"},
                      CommandRow{"FolderUsedUntrimmed", {" /out "}, false, false, " /out /"},
                      CommandRow{"ThirdParameterIsNoFolder", {"-email", "-email", "/out"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The nine lines include the empty ones, so the separator after the usage line counts too.
TEST(Help, HasItsNineLines) {
  ASSERT_EQ(HelpLines().size(), 9u);
  EXPECT_EQ(HelpLines()[3], "VexAudit [/?] | [-email] [pathname]");
  EXPECT_EQ(HelpLines()[4], "");
}

}  // namespace
}  // namespace vex::agent
