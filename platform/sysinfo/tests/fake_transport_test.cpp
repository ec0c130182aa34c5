#include "vex/sysinfo/fake_transport.h"

#include <gtest/gtest.h>

#include "vex/sysinfo/software_inventory.h"
#include "vex/sysinfo/wmi_error.h"

namespace vex::sysinfo {
namespace {

std::int32_t codeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const WmiError& error) {
    return error.code();
  }
  return 0;
}

std::vector<std::string> column(const ValueRows& rows, std::string_view name) {
  std::vector<std::string> values;
  for (const ValueRow& row : rows) values.push_back(row.text(name));
  return values;
}

TEST(FakeTransport, AnswersEachQueryWithTheRowsOfItsClass) {
  FakeTransport fake;
  fake.addRow("Win32_ComputerSystem", {{"Name", std::string("PC1")}, {"UserName", std::string("DOM\\ann")}});
  const auto session = fake.open("PC1", {});
  EXPECT_EQ(column(session->query({AuditQuery::ComputerName}), "Name"), std::vector<std::string>{"PC1"});
  EXPECT_EQ(column(session->query({AuditQuery::ComputerSystem}), "UserName"), std::vector<std::string>{"DOM\\ann"});
  EXPECT_TRUE(session->query({AuditQuery::Bios}).empty());
}

TEST(FakeTransport, AppliesTheConditionsOfTheQueries) {
  FakeTransport fake;
  fake.addRow("Win32_NetworkAdapter", {{"DeviceID", std::string("1")}, {"MACAddress", std::string("00:11:22:33:44:55")},
                                       {"PNPDeviceID", std::string("PCI\\VEN_8086")}});
  fake.addRow("Win32_NetworkAdapter", {{"DeviceID", std::string("2")}, {"PNPDeviceID", std::string("ROOT\\MS_PPTP\\0000")}});
  fake.addRow("Win32_NetworkAdapter", {{"DeviceID", std::string("3")}, {"MACAddress", std::string("20:41:53:59:4E:FF")}});
  fake.addRow("Win32_PnPEntity", {{"DeviceID", std::string("USB\\VID_046D&PID_C52B\\5&1A\"X")}});
  fake.addRow("Win32_PnPEntity", {{"DeviceID", std::string("ACPI\\PNP0303\\4&2")}});
  fake.addRow("Win32_UserAccount", {{"Caption", std::string("dom\\Ann")}, {"FullName", std::string("Ann Example")}});
  fake.addRow("Win32_UserAccount", {{"Caption", std::string("dom\\bob")}});
  const auto session = fake.open("PC1", {});

  EXPECT_EQ(column(session->query({AuditQuery::MacAddresses}), "DeviceID"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(session->query({AuditQuery::NetworkAdapters}), "DeviceID"), (std::vector<std::string>{"1", "2"}));
  // Ids as the device links give them: backslashes doubled, the quote escaped.
  EXPECT_EQ(column(session->query({AuditQuery::PnpEntities, {"USB\\\\VID_046D&PID_C52B\\\\5&1A\\\"X"}}), "DeviceID"),
            std::vector<std::string>{"USB\\VID_046D&PID_C52B\\5&1A\"X"});
  EXPECT_TRUE(session->query({AuditQuery::PnpEntities}).empty());
  EXPECT_EQ(column(session->query({AuditQuery::UserAccount, {}, "DOM\\ann"}), "FullName"),
            std::vector<std::string>{"Ann Example"});
  EXPECT_TRUE(session->query({AuditQuery::UserAccount}).empty());
}

TEST(FakeTransport, FailsTheScriptedQueryWithItsCode) {
  FakeTransport fake;
  fake.addRow("Win32_BIOS", {{"Manufacturer", std::string("Maker")}});
  fake.failQuery(AuditQuery::Processors, wmi_code::kAccessDenied);
  const auto session = fake.open("PC1", {});
  EXPECT_EQ(codeOf([&] { session->query({AuditQuery::Processors}); }), wmi_code::kAccessDenied);
  EXPECT_EQ(session->query({AuditQuery::Bios}).size(), 1u);
}

TEST(FakeTransport, FailsScriptedConnectsInOrderThenConnects) {
  FakeTransport fake;
  fake.failNextConnect(wmi_code::kLocalCredentials);
  fake.failNextConnect(wmi_code::kRpcServerUnavailable);
  EXPECT_EQ(codeOf([&] { fake.open("PC1", {"DOM", "admin", "secret"}); }), wmi_code::kLocalCredentials);
  EXPECT_EQ(codeOf([&] { fake.open("PC1", {}); }), wmi_code::kRpcServerUnavailable);
  EXPECT_NE(fake.open("PC1", {}), nullptr);
}

TEST(FakeTransport, RunsTheSoftwareWalkOverItsRegistry) {
  FakeTransport fake;
  fake.registry().setValue(std::string(kUninstallKey) + "\\Editor", "DisplayName", std::string("Editor"));
  const auto session = fake.open("PC1", {});
  ASSERT_EQ(auditSoftware(*session, {}).value().size(), 1u);

  fake.failRegistry(wmi_code::kAccessDenied);
  EXPECT_EQ(codeOf([&] { auditSoftware(*session, {}); }), wmi_code::kAccessDenied);
}

TEST(WmiError, NamesTheCodeInHexadecimal) {
  const WmiError error(wmi_code::kRpcServerUnavailable, "connecting to PC1");
  EXPECT_STREQ(error.what(), "connecting to PC1: WMI error 0x800706BA");
  EXPECT_LT(error.code(), 0);
}

}  // namespace
}  // namespace vex::sysinfo
