/*
 * Tests the scripted transport. Rows added under a WMI class answer the queries of that class,
 * with each query's conditions applied. Scripted failures of queries, connects and registry reads
 * raise their codes. The software walk runs over the fake registry. A final test checks how
 * WmiError words its message.
 */
#include "vex/sysinfo/fake_transport.h"

#include <gtest/gtest.h>

#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

// Returns the code of the WmiError the action throws, or 0 when the action completes. Any other
// exception passes through and fails the test.
std::int32_t CodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const WmiError& error) {
    return error.Code();
  }
  return 0;
}

// Text trims, so the column holds trimmed values, and a row without the name contributes an empty
// entry.
std::vector<std::string> Column(const ValueRows& rows, std::string_view name) {
  std::vector<std::string> values;
  for (const ValueRow& row : rows) values.push_back(row.Text(name));
  return values;
}

TEST(FakeTransport, AnswersEachQueryWithTheRowsOfItsClass) {
  FakeTransport fake;
  fake.AddRow("Win32_ComputerSystem", {{"Name", std::string("PC1")}, {"UserName", std::string("DOM\\ann")}});
  const auto session = fake.Open("PC1", {}, {});
  // Both queries read the single Win32_ComputerSystem row. Bios has no rows, so it answers with an
  // empty result rather than an error.
  EXPECT_EQ(Column(session->Query({AuditQuery::ComputerName}), "Name"), std::vector<std::string>{"PC1"});
  EXPECT_EQ(Column(session->Query({AuditQuery::ComputerSystem}), "UserName"), std::vector<std::string>{"DOM\\ann"});
  EXPECT_TRUE(session->Query({AuditQuery::Bios}).empty());
}

TEST(FakeTransport, AppliesTheConditionsOfTheQueries) {
  FakeTransport fake;
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("1")}, {"MACAddress", std::string("00:11:22:33:44:55")},
                                       {"PNPDeviceID", std::string("PCI\\VEN_8086")}});
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("2")}, {"PNPDeviceID", std::string("ROOT\\MS_PPTP\\0000")}});
  fake.AddRow("Win32_NetworkAdapter", {{"DeviceID", std::string("3")}, {"MACAddress", std::string("20:41:53:59:4E:FF")}});
  fake.AddRow("Win32_PnPEntity", {{"DeviceID", std::string("USB\\VID_046D&PID_C52B\\5&1A\"X")}});
  fake.AddRow("Win32_PnPEntity", {{"DeviceID", std::string("ACPI\\PNP0303\\4&2")}});
  fake.AddRow("Win32_UserAccount", {{"Caption", std::string("dom\\Ann")}, {"FullName", std::string("Ann Example")}});
  fake.AddRow("Win32_UserAccount", {{"Caption", std::string("dom\\bob")}});
  const auto session = fake.Open("PC1", {}, {});

  // Adapter 2 has no MAC address, so the MAC query leaves it out. Adapter 3 has no PNPDeviceID, so
  // the adapter query drops it.
  EXPECT_EQ(Column(session->Query({AuditQuery::MacAddresses}), "DeviceID"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(Column(session->Query({AuditQuery::NetworkAdapters}), "DeviceID"), (std::vector<std::string>{"1", "2"}));
  // Ids as the device links give them: backslashes doubled, the quote escaped.
  EXPECT_EQ(Column(session->Query({AuditQuery::PnpEntities, {"USB\\\\VID_046D&PID_C52B\\\\5&1A\\\"X"}}), "DeviceID"),
            std::vector<std::string>{"USB\\VID_046D&PID_C52B\\5&1A\"X"});
  // With no ids given, the entity query matches nothing rather than everything.
  EXPECT_TRUE(session->Query({AuditQuery::PnpEntities}).empty());
  // The user name matches the caption without regard to case: "DOM\ann" finds "dom\Ann".
  EXPECT_EQ(Column(session->Query({AuditQuery::UserAccount, {}, "DOM\\ann"}), "FullName"),
            std::vector<std::string>{"Ann Example"});
  // Without a user name, no account matches.
  EXPECT_TRUE(session->Query({AuditQuery::UserAccount}).empty());
}

TEST(FakeTransport, FailsTheScriptedQueryWithItsCode) {
  FakeTransport fake;
  fake.AddRow("Win32_BIOS", {{"Manufacturer", std::string("Maker")}});
  fake.FailQuery(AuditQuery::Processors, wmi_code::kAccessDenied);
  const auto session = fake.Open("PC1", {}, {});
  // Only the scripted query fails; the same session still answers the Bios query afterwards.
  EXPECT_EQ(CodeOf([&] { session->Query({AuditQuery::Processors}); }), wmi_code::kAccessDenied);
  EXPECT_EQ(session->Query({AuditQuery::Bios}).size(), 1u);
}

TEST(FakeTransport, FailsScriptedConnectsInOrderThenConnects) {
  FakeTransport fake;
  fake.FailNextConnect(wmi_code::kLocalCredentials);
  fake.FailNextConnect(wmi_code::kRpcServerUnavailable);
  // Scripted failures are used up one per Open, in the order they were added, whatever credentials
  // are passed. The third Open succeeds.
  EXPECT_EQ(CodeOf([&] { fake.Open("PC1", {"DOM", "admin", "secret"}, {}); }), wmi_code::kLocalCredentials);
  EXPECT_EQ(CodeOf([&] { fake.Open("PC1", {}, {}); }), wmi_code::kRpcServerUnavailable);
  EXPECT_NE(fake.Open("PC1", {}, {}), nullptr);
}

TEST(FakeTransport, RunsTheSoftwareWalkOverItsRegistry) {
  FakeTransport fake;
  fake.Registry().SetValue(std::string(kUninstallKey) + "\\Editor", "DisplayName", std::string("Editor"));
  const auto session = fake.Open("PC1", {}, {});
  ASSERT_EQ(AuditSoftware(*session, {}).value().size(), 1u);

  // The registry failure also reaches a session that was opened before it was scripted.
  fake.FailRegistry(wmi_code::kAccessDenied);
  EXPECT_EQ(CodeOf([&] { AuditSoftware(*session, {}); }), wmi_code::kAccessDenied);
}

TEST(WmiError, NamesTheCodeInHexadecimal) {
  const WmiError error(wmi_code::kRpcServerUnavailable, "connecting to PC1");
  EXPECT_STREQ(error.what(), "connecting to PC1: WMI error 0x800706BA");
  // Read as a signed 32-bit value, the code is negative.
  EXPECT_LT(error.Code(), 0);
}

}  // namespace
}  // namespace vex::sysinfo
