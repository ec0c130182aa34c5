/*
 * Tests the three alert-ignore checks against rule lists built from plain Rule rows.
 * IsAlertTypeIgnored is asked about an alert type and machine name, IsItemAlertIgnored about a
 * numeric machine id and a WMI id, and IsAutoChangeAlert about a type alone. Each parameterized
 * case carries its own name for the test listing, builds its rules on the heap through RulesOf,
 * and compares the one boolean answer.
 */
#include "server/support/alert_ignores.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vex {
namespace {

// One row of an ignore list; in these cases an empty machineId or wmiId is the rule that matches
// whatever the call asks about.
struct Rule {
  std::int32_t alertType;
  const char* machineId;
  const char* wmiId;
  bool autoChange;
};

// Contract arrays are neither copied nor moved, so the list comes on the heap.
std::unique_ptr<contract::TAlertIgnores> RulesOf(const std::vector<Rule>& rules) {
  auto ignores = std::make_unique<contract::TAlertIgnores>();
  for (const auto& rule : rules) {
    auto& added = ignores->Add();
    added.AlertType = rule.alertType;
    added.MachineId = rule.machineId;
    added.WmiId = rule.wmiId;
    added.AutoChange = rule.autoChange;
  }
  return ignores;
}

struct IgnoredCase {
  const char* name;
  std::vector<Rule> rules;
  std::int32_t alertType;
  const char* machineId;
  bool ignored;
};

class IsAlertTypeIgnoredTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(IsAlertTypeIgnoredTest, Decides) {
  EXPECT_EQ(IsAlertTypeIgnored(GetParam().alertType, *RulesOf(GetParam().rules),
                               GetParam().machineId),
            GetParam().ignored);
}

// An empty machine on the rule, or a blank machine in the call, matches; machine names compare
// ignoring case; a rule with autoChange set never suppresses; one matching rule anywhere in the
// list is enough, and no rules ignore nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsAlertTypeIgnoredTest,
    ::testing::Values(
        IgnoredCase{"RuleForEveryMachine", {{3, "", "", false}}, 3, "PC1", true},
        IgnoredCase{"RuleForThisMachineAnyCase", {{3, "pc1", "", false}}, 3, "PC1", true},
        IgnoredCase{"RuleForAnotherMachine", {{3, "PC2", "", false}}, 3, "PC1", false},
        IgnoredCase{"BlankMachineMatchesAnyRule", {{3, "PC2", "", false}}, 3, " ", true},
        IgnoredCase{"OtherAlertType", {{4, "", "", false}}, 3, "PC1", false},
        IgnoredCase{"AutoChangeRuleDoesNotSuppress", {{3, "", "", true}}, 3, "PC1", false},
        IgnoredCase{"LaterRuleMatches", {{4, "", "", false}, {3, "PC1", "", false}}, 3, "PC1",
                    true},
        IgnoredCase{"NoRules", {}, 3, "PC1", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ItemCase {
  const char* name;
  std::vector<Rule> rules;
  std::int32_t machineId;
  const char* wmiId;
  bool ignored;
};

class IsItemAlertIgnoredTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(IsItemAlertIgnoredTest, Decides) {
  EXPECT_EQ(IsItemAlertIgnored(GetParam().machineId, GetParam().wmiId, *RulesOf(GetParam().rules)),
            GetParam().ignored);
}

// Item rules match whatever their alert type and autoChange; the rule's machineId is the decimal
// text of the numeric id, and its wmiId matches after trimming while letter case still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsItemAlertIgnoredTest,
    ::testing::Values(
        ItemCase{"AnyMachineWhateverTypeAndAutoChange", {{99, "", "DISK0", true}}, 12, "DISK0",
                 true},
        ItemCase{"ThisMachine", {{1, "12", " DISK0 ", false}}, 12, "DISK0", true},
        ItemCase{"AnotherMachine", {{1, "13", "DISK0", false}}, 12, "DISK0", false},
        ItemCase{"WmiIdCaseCounts", {{1, "", "disk0", false}}, 12, "DISK0", false},
        ItemCase{"OtherItem", {{1, "", "DISK1", false}}, 12, "DISK0", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The rule's machine does not matter, but the type and autoChange must hold on the same rule: a
// non-auto rule of type 5 beside an auto rule of type 4 gives false.
TEST(IsAutoChangeAlert, NeedsARuleOfTheTypeWithAutoChangeForAnyMachine) {
  EXPECT_TRUE(IsAutoChangeAlert(5, *RulesOf({{4, "", "", true}, {5, "PC9", "", true}})));
  EXPECT_FALSE(IsAutoChangeAlert(5, *RulesOf({{5, "", "", false}, {4, "", "", true}})));
  EXPECT_FALSE(IsAutoChangeAlert(5, *RulesOf({})));
}

}  // namespace
}  // namespace vex
