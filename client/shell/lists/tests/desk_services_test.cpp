// The desk's shared texts, and what quick creation and the pick lists do without the server.
#include "client/shell/lists/desk_services.h"

#include <gtest/gtest.h>

#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/windows/tests/served_client.h"

namespace vex::client::testing {
namespace {

TEST(DeskTextsTest, TimeZonesAndDeviceProblems) {
  for (auto [minutes, text] : {std::pair<std::optional<std::int32_t>, const char*>{-300, "GMT -05:00"}, {330, "GMT +05:30"},
                               {0, "GMT "}, {std::nullopt, "Unknown"}, {-2147483647 - 1, "GMT -35791394:08"}}) {
    EXPECT_EQ(TimeZoneText(minutes), text);
  }
  EXPECT_EQ(ConfigManagerErrorText(0), "This device is working properly.");
  EXPECT_EQ(ConfigManagerErrorText(26), ConfigManagerErrorText(25));
  EXPECT_EQ(ConfigManagerErrorText(31), "This device is not working properly because Windows cannot load the drivers required for this device.");
  EXPECT_EQ(ConfigManagerErrorText(45), "");
  EXPECT_EQ(ConfigManagerErrorText(255), "");
}

class DeskServicesTest : public ::testing::Test {
 protected:
  // Nothing listens at this address: a call would fail.
  ClientDesk desk_{"http://127.0.0.1:9/"};
  QuietPrompts prompts_;
  ResultCheck check_{prompts_, nullptr};
  DeskhubLists lists_{desk_.access, check_};
  DeskServices services_{lists_, desk_.access, check_, prompts_};
};

TEST_F(DeskServicesTest, DeclinedCreationsSendNothing) {
  EXPECT_EQ(services_.AskCreateOrganization("Acme", contract::TOrganizationFilter::ogtPublisher, 4), std::nullopt);
  EXPECT_EQ(services_.AskCreateOrganization("  ", contract::TOrganizationFilter::ogtVendor, 4), 4) << "a blank name asks nothing";
  EXPECT_EQ(services_.AskCreateProject("Move office", 7), std::nullopt);
  EXPECT_EQ(prompts_.said.size(), 0);
}

TEST_F(DeskServicesTest, TypedNamesJoinThePickListOnce) {
  ListTableModel& users = lists_.List("refMachineUsers").Model();
  users.Load({"MachineUserList", {{"UserName", data::FieldType::kString, 255, data::kFieldKey}}, {{"admin"}, {"ann"}}});
  for (const char* name : {"  ", "ADMIN", "Bob ", "bob "}) services_.AddPickListName("refMachineUsers", name);
  EXPECT_EQ(users.rowCount(), 3);
  EXPECT_EQ(users.Value(2, "UserName"), data::Value("Bob ")) << "kept as typed";
  EXPECT_FALSE(users.Table().HasChanges()) << "never sent";
  EXPECT_FALSE(users.IsEditing()) << "the next reload is not held back";
}

}  // namespace
}  // namespace vex::client::testing
