// One run of the agent in this process, over scripted inventory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "agent/command_audit.h"
#include "client/inventory/audit/snapshot_file.h"
#include "vex/sysinfo/fake_transport.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::agent {
namespace {

namespace fs = std::filesystem;
using sysinfo::FakeTransport;

// One scripted run: how the fake transport is set up, whether ping answers, and the expected exit
// code and output lines.
struct RunRow {
  const char* name;
  std::function<void(FakeTransport&)> script;
  bool answers_ping = true;
  int exit_code = kExitAuditFailed;
  // Each line is a regular expression matched against the whole output line.
  std::vector<std::string> lines{};  // patterns; "<folder>" is the output folder
};

// Lets gtest print a row by its name.
void PrintTo(const RunRow& row, std::ostream* out) { *out << row.name; }

class AgentRunInProcess : public ::testing::TestWithParam<RunRow> {
 protected:
  void SetUp() override {
    // The trailing "/" lets folder_ serve directly as the command folder, which must end in a
    // slash.
    folder_ = fs::temp_directory_path() / ("vex-command-" + std::to_string(getpid()) + "/");
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// Backslash-escapes regex metacharacters so the real folder path matches literally inside a
// pattern.
std::string Escaped(const std::string& text) { return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)"); }

TEST_P(AgentRunInProcess, PrintsItsLinesAndEndsWithItsCode) {
  FakeTransport fake;
  // Every row gets this computer-system row, which gives the machine name WKS and so the
  // snapshot's file name.
  fake.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}});
  GetParam().script(fake);
  std::ostringstream out;
  AgentCommand command;
  command.folder = folder_.string();
  // The home "/nowhere/" is never used because the command names the folder; the ping lambda
  // returns the row's answers_ping.
  CommandAudit run(out, command, "/nowhere/", {fake, [&](std::string_view) { return GetParam().answers_ping; }});
  EXPECT_EQ(run.Run(), GetParam().exit_code);

  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  // Line counts must match exactly, so unexpected event lines fail the test.
  ASSERT_EQ(lines.size(), GetParam().lines.size()) << out.str();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string pattern = std::regex_replace(GetParam().lines[i], std::regex("<folder>"), Escaped(folder_.string()));
    EXPECT_TRUE(std::regex_match(lines[i], std::regex(pattern))) << lines[i] << " !~ " << pattern;
  }
  // The snapshot exists exactly when the run succeeded.
  EXPECT_EQ(fs::exists(folder_ / "WKS.vxs"), GetParam().exit_code == kExitOk);
}

// Each row runs one scenario. Because regex_match needs the whole line, "Audit failed: " alone
// means the row expects nothing after the prefix. A connect failure adds its event line before the
// failure line, and a registry failure shows its code both in the event line and in the final
// error. Rows are named by their name field.
INSTANTIATE_TEST_SUITE_P(
    Rows, AgentRunInProcess,
    ::testing::Values(
        RunRow{"Audited", [](FakeTransport&) {}, true, kExitOk,
               {"Audit started", R"(Audit completed in \d+\.\d{3} seconds)", "Writing snapshot file to <folder>WKS\\.vxs",
                "Finished!"}},
        RunRow{"Unreachable", [](FakeTransport&) {}, false, kExitAuditFailed, {"Audit started", "Audit failed: "}},
        RunRow{"ConnectionRefused",
               [](FakeTransport& fake) { fake.FailNextConnect(sysinfo::wmi_code::kAccessDenied); }, true,
               kExitAuditFailed,
               {"Audit started", "Error connecting to localhost: 80070005: Access is denied\\.", "Audit failed: "}},
        RunRow{"FailedQuery",
               [](FakeTransport& fake) { fake.FailQuery(sysinfo::AuditQuery::Bios, sysinfo::wmi_code::kAccessDenied); },
               true, kExitAuditFailed, {"Audit started", "Audit failed: "}},
        RunRow{"ErrorDuringTheAudit",
               [](FakeTransport& fake) { fake.FailRegistry(sysinfo::wmi_code::kAccessDenied); }, true, kExitAuditFailed,
               {"Audit started", "Error while auditing localhost: .*80070005", "Audit failed: .*80070005"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The snapshot records how it was made, whatever the audit found.
TEST(AgentSnapshot, IsMarkedAsSnapshotOfTheMachineItself) {
  FakeTransport fake;
  fake.AddRow("Win32_ComputerSystem", {{"Name", std::string("WKS")}});
  const fs::path folder = fs::temp_directory_path() / ("vex-marked-" + std::to_string(getpid()) + "/");
  fs::create_directories(folder);
  std::ostringstream out;
  // With a default command the folder comes from the home argument.
  CommandAudit run(out, AgentCommand{}, folder.string(), {fake, [](std::string_view) { return true; }});
  ASSERT_EQ(run.Run(), kExitOk) << out.str();
  const auto audit = audit::ReadSnapshot((folder / "WKS.vxs").string());
  fs::remove_all(folder);
  EXPECT_EQ(audit->RemoteName, "WKS");
  EXPECT_EQ(audit->NetworkStatus, 0);
  EXPECT_EQ(audit->AuditMethod, contract::TAuditMethod::tamSnapshot);
}

}  // namespace
}  // namespace vex::agent
