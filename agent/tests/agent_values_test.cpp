/*
 * Checks the helpers that need no audit: the elapsed-time text, the machine-name filling, and the
 * home choice with writability passed in as a lambda.
 */
#include <gtest/gtest.h>

#include "agent/agent_home.h"
#include "agent/command_audit.h"
#include "agent/snapshot_mail.h"

namespace vex::agent {
namespace {

TEST(ElapsedTime, HasThreeDigitsOfMilliseconds) {
  EXPECT_EQ(FormatSeconds(std::chrono::milliseconds{4052}), "4.052");
  EXPECT_EQ(FormatSeconds(std::chrono::milliseconds{75300}), "75.300");
  // 61200 ms shows that minutes are not split out: 61 seconds, not 1:01.
  EXPECT_EQ(FormatSeconds(std::chrono::milliseconds{61200}), "61.200");
  // Below a second, two zeros are padded: 7 becomes "007".
  EXPECT_EQ(FormatSeconds(std::chrono::milliseconds{7}), "0.007");
}

TEST(MailText, FillsTheMachineNameOnce) {
  EXPECT_EQ(FormatWithMachineName("Snapshot for %s attached.", "WKS"), "Snapshot for WKS attached.");
  // Only the first "%s" is filled; "%%" becomes "%" and "%d" stays.
  EXPECT_EQ(FormatWithMachineName("%s: 100%% of %s %d", "WKS"), "WKS: 100% of %s %d");
  EXPECT_EQ(FormatWithMachineName("no name", "WKS"), "no name");
}

TEST(Home, IsTheProgramFolderWhileItCanBeWritten) {
  const auto writable = [](const std::string&) { return true; };
  const auto read_only = [](const std::string&) { return false; };
  EXPECT_EQ(AgentHome("/opt/vex/", std::string("/var/lib/vexaudit"), writable), "/opt/vex/");
  EXPECT_EQ(AgentHome("/opt/vex/", std::string("/var/lib/vexaudit"), read_only), "/var/lib/vexaudit/");
  EXPECT_EQ(AgentHome("/opt/vex/", std::nullopt, read_only), "/opt/vex/");
  // An empty variable counts as unset.
  EXPECT_EQ(AgentHome("/opt/vex/", std::string(), read_only), "/opt/vex/");
}

}  // namespace
}  // namespace vex::agent
