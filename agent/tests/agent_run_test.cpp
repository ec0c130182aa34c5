// VexAudit end to end: the real program on this machine, with a real SMTP server on loopback.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "client/inventory/audit/snapshot_file.h"
#include "received_mail.h"
#include "run_program.h"
#include "vex/settings/server_paths.h"
#include "vex/settings/setting_keys.h"
#include "smtp_sink.h"

namespace vex::agent {
namespace {

namespace fs = std::filesystem;
using testing::RunProgram;

// A file that cannot be opened yields an empty vector rather than an error, which the conditional
// checks in the audit test rely on.
std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::string FileText(const fs::path& path) {
  const auto bytes = FileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Each test runs its own copy of the program, so its folder (settings.ini, EventLog.txt, the
// default snapshot) is the test's own.
class AgentRun : public ::testing::Test {
 protected:
  // The folder name includes the process id, and any leftover from an earlier run with the same id
  // is removed first.
  void SetUp() override {
    home_ = fs::temp_directory_path() /
            ("vex-agent-" + std::to_string(getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_ / "out");
    // A link is a file of the test's folder as the program sees it; a copy where links cannot be.
    std::error_code no_link;
    // The error_code overload reports a failed hard link instead of throwing, so the copy can
    // follow.
    fs::create_hard_link(VEX_AGENT_PROGRAM, home_ / "VexAudit", no_link);
    if (no_link) fs::copy_file(VEX_AGENT_PROGRAM, home_ / "VexAudit");
    // Points this test process's settings at the same folder, so the WriteSetting and
    // ProgramSettings calls below edit the settings.ini the program reads.
    SetAppPath(home_.string());  // the settings this test writes are the program's
  }
  void TearDown() override { fs::remove_all(home_); }

  testing::ProgramResult Run(const std::vector<std::string>& arguments) {
    return RunProgram((home_ / "VexAudit").string(), arguments);
  }
  std::string Out() const { return (home_ / "out").string(); }

  // The one snapshot in `folder`.
  fs::path SnapshotIn(const fs::path& folder) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".vxs") found.push_back(entry.path());
    // Records a failure but still returns, giving an empty path when nothing was found.
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? fs::path() : found.front();
  }

  fs::path home_;
};

// Tells whether a /sys folder lists real devices; a missing folder sets the error and yields false
// instead of throwing.
bool AnyEntryHas(const fs::path& folder, const char* child) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (fs::exists(entry.path() / child)) return true;
  return false;
}

// Each way of asking for help, "/?" and those other programs take, prints it and audits nothing.
TEST_F(AgentRun, HelpPrintsItsNineLinesAndWritesNothing) {
  // Each switch runs as a separate process, so every form is proven on its own.
  for (const char* asked : {"/?", "--help", "-h", "help"}) {
    const auto result = Run({asked});
    EXPECT_EQ(result.exit_code, 0) << asked;
    ASSERT_EQ(result.lines.size(), 9u) << asked;
    EXPECT_EQ(result.lines[0], "Audits the hardware and software on a machine and saves the results to a VEX");
    EXPECT_EQ(result.lines[7], "           settings.ini file located in the same directory as VexAudit.");
    EXPECT_EQ(result.lines[8], "pathname   Specifies the directory where the snapshot file will be written.");
    // Exactly two entries show that no snapshot or log file was created.
    EXPECT_EQ(std::distance(fs::directory_iterator(home_), {}), 2) << asked;  // the program and out/
  }
}

TEST_F(AgentRun, AuditsThisMachineIntoTheGivenFolder) {
  const auto result = Run({Out()});
  ASSERT_EQ(result.exit_code, 0);
  const fs::path snapshot = SnapshotIn(home_ / "out");
  // The test expects no event lines between the start and completion messages.
  ASSERT_EQ(result.lines.size(), 4u);
  EXPECT_EQ(result.lines[0], "Audit started");
  EXPECT_TRUE(std::regex_match(result.lines[1], std::regex(R"(Audit completed in \d+\.\d{3} seconds)"))) << result.lines[1];
  EXPECT_EQ(result.lines[2], "Writing snapshot file to " + snapshot.string());
  EXPECT_EQ(result.lines[3], "Finished!");

  // Reads the written file back to check the fields PrepareSnapshot sets and that the file name
  // matches the machine name.
  const auto audit = audit::ReadSnapshot(snapshot.string());
  EXPECT_FALSE(audit->MachineName.empty());
  EXPECT_EQ(snapshot.filename().string(), audit->MachineName + ".vxs");
  EXPECT_EQ(audit->RemoteName, audit->MachineName);
  EXPECT_EQ(audit->AuditMethod, contract::TAuditMethod::tamSnapshot);
  EXPECT_EQ(audit->NetworkStatus, 0);
  // Memory is checked on every machine; the checks after it run only where the machine has their
  // data source, so machines lacking one do not fail.
  EXPECT_GT(audit->TotalPhysicalMemory, 0);
  // Each where the machine has it.
  if (fs::exists("/etc/os-release") || fs::exists("/usr/lib/os-release")) {
    EXPECT_FALSE(audit->OperatingSystem->Description.empty());
  }
  if (FileText("/proc/cpuinfo").find("processor") != std::string::npos) {
    EXPECT_GT(audit->Processors->Count(), 0);
  }
  if (AnyEntryHas("/sys/block", "device")) {
    EXPECT_GT(audit->Disks->Count(), 0);
  }
  if (AnyEntryHas("/sys/class/net", "device")) {
    EXPECT_GT(audit->NetworkAdapters->Count(), 0);
  }
  if (!FileText("/var/lib/dpkg/status").empty()) {
    EXPECT_GT(audit->Software->Count(), 0);
  }
}

TEST_F(AgentRun, WritesIntoItsOwnFolderByDefault) {
  // Without arguments the snapshot goes into the program's own folder, which is the home while it
  // can be written.
  EXPECT_EQ(Run({}).exit_code, 0);
  EXPECT_FALSE(SnapshotIn(home_).empty());
}

TEST_F(AgentRun, FolderThatCannotBeWrittenFailsWithTheCreationError) {
  // The program does not create the missing subfolder, so writing fails and the last line starts
  // with the file-creation error.
  const auto result = Run({(home_ / "missing").string()});
  EXPECT_EQ(result.exit_code, 1);
  ASSERT_FALSE(result.lines.empty());
  // rfind from position 0 checks that the line begins with the text.
  EXPECT_EQ(result.lines.back().rfind("Cannot create file \"" + (home_ / "missing").string(), 0), 0u)
      << result.lines.back();
}

TEST_F(AgentRun, MailsTheSnapshotAsAnAttachment) {
  // The sink requires this login, so the username and password settings written below must match
  // it.
  mail::testing::SmtpSink sink(mail::testing::Login{"agent", "s3cret"});
  WriteSetting(ProgramSettings(), setting::kSmtpServer, "127.0.0.1");
  WriteSetting(ProgramSettings(), setting::kSmtpPort, sink.Port());
  WriteSetting(ProgramSettings(), setting::kSmtpUsername, "agent");
  WriteSetting(ProgramSettings(), setting::kSmtpPassword, "s3cret");
  WriteSetting(ProgramSettings(), setting::kSmtpSenderAddress, "audit@example.org");
  // The delivery address is written under its literal key name.
  ProgramSettings().WriteString("Snapshot Delivery Address", "desk@example.org");

  const auto result = Run({"-email", Out()});
  ASSERT_EQ(result.exit_code, 0);
  ASSERT_GE(result.lines.size(), 2u);
  EXPECT_EQ(result.lines[result.lines.size() - 2], "Emailing snapshot file");
  EXPECT_EQ(result.lines.back(), "Finished!");

  const fs::path snapshot = SnapshotIn(home_ / "out");
  const std::string machine = snapshot.stem().string();
  // Waits for one mail to arrive before parsing it.
  const auto mails = sink.WaitForMessages(1);
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"desk@example.org"});
  const mail::testing::ParsedMail mail = mail::testing::ParseMail(mails[0].data);
  // No sender name is set, so the default "VEX Audit" appears.
  EXPECT_EQ(mail.from, "VEX Audit <audit@example.org>");
  EXPECT_EQ(mail.subject, "Snapshot for " + machine);
  EXPECT_EQ(mail.body, "Snapshot for " + machine + " attached.");
  EXPECT_EQ(mail.mailer, "VEX Auditor");
  EXPECT_EQ(mail.attachments.at(snapshot.filename().string()), FileBytes(snapshot));
}

TEST_F(AgentRun, MailWithoutServerIsLoggedAndTheRunFails) {
  const auto result = Run({"-email", Out()});
  // Without SMTP settings the connect error goes to EventLog.txt, not to the output, and the run
  // exits with code 2 while the snapshot remains.
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_FALSE(result.lines.empty());
  EXPECT_EQ(result.lines.back(), "Emailing snapshot file");
  EXPECT_NE(FileText(home_ / "EventLog.txt").find("Error connecting to SMTP server: No SMTP server configured"),
            std::string::npos);
  EXPECT_FALSE(SnapshotIn(home_ / "out").empty());
}

TEST_F(AgentRun, BadTlsSettingIsNamedAndNothingIsSent) {
  WriteSetting(ProgramSettings(), setting::kSmtpServer, "127.0.0.1");
  // An invalid TLS mode raises a settings error that is printed as the last line, with exit code 2
  // since the snapshot was already written.
  ProgramSettings().WriteString("SMTP TLS", "maybe");
  const auto result = Run({"-email", Out()});
  EXPECT_EQ(result.exit_code, 2);
  ASSERT_FALSE(result.lines.empty());
  EXPECT_EQ(result.lines.back(), "Invalid value \"maybe\" of setting \"SMTP TLS\": auto, starttls, smtps or none");
}

}  // namespace
}  // namespace vex::agent
