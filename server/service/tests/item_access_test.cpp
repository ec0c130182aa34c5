// Item rights as UserItemAccess answers them: owners, assignees, public items and group
// shares, read and write, on contacts, projects and tasks.
#include <gtest/gtest.h>

#include <map>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TItemType;
using contract::TModuleCode;

// The clerk is in the one group; the administrator owns every item.
struct ItemAccessCase {
  std::string name;
  std::string item;
  TItemType type;
  bool read_only;
  // Compared as an int with UserItemAccess's answer: 0 in the cases that grant access, 2 in the
  // cases that refuse it.
  int answer;
  // Asks as the administrator instead of the clerk.
  bool as_admin = false;
};

class ItemAccess : public ::testing::TestWithParam<ItemAccessCase> {
 protected:
  // The clerk's membership and every share use group 1, so they meet only if "Staff" gets that id.
  void SetUp() override {
    auto& s = served_.Service();
    s.CreateGroup(served_.AdminToken(), "Staff");
    clerk_ = served_.AddUser("Clerk", {TModuleCode::modCalendar});
    s.SetUserGroups(served_.AdminToken(), clerk_->Id, "1");
    const std::string admin = std::to_string(served_.Admin().Id);
    const std::string clerk = std::to_string(clerk_->Id);
    // Runs the insert with RETURNING Id and records the new id under key.
    auto add = [&](const std::string& key, const std::string& insert) { ids_[key] = std::stoi(Sql(insert + " RETURNING Id")); };
    // Each share row must follow the add of its key: ids_[key] on a missing key would insert and
    // share id 0. The ItemType column holds the table name.
    auto share = [&](const std::string& key, const std::string& table, int view_only) {
      Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('" + table + "', " +
          std::to_string(ids_[key]) + ", 1, " + std::to_string(view_only) + ")");
    };
    add("shared contact", "INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + admin + ", 'Shared')");
    add("private contact", "INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + admin + ", 'Private')");
    // A view-only share, so the clerk may read this contact but not write it.
    share("shared contact", "qmContacts", 1);
    add("public project", "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + admin + ", 1, 'Open')");
    add("private project", "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + admin + ", 0, 'Closed')");
    share("private project", "qmProjects", 1);
    // Both tasks inherit their project's permissions, so each project must be added first for its
    // id to be found.
    add("task of the private project", "INSERT INTO qmTasks (OwnerId, ProjectId, InheritsPermissions, IsPublic) VALUES (" +
                                           admin + ", " + std::to_string(ids_["private project"]) + ", 1, 0)");
    add("task of the public project", "INSERT INTO qmTasks (OwnerId, ProjectId, InheritsPermissions, IsPublic) VALUES (" +
                                          admin + ", " + std::to_string(ids_["public project"]) + ", 1, 0)");
    // Inherits nothing and is public, so its rights come from its own flag alone.
    add("public task of its own", "INSERT INTO qmTasks (OwnerId, InheritsPermissions, IsPublic) VALUES (" + admin + ", 0, 1)");
    // Private and owned by the administrator, so only the assignment can grant the clerk access.
    add("private task assigned to the clerk", "INSERT INTO qmTasks (OwnerId, AssignedToId, InheritsPermissions, IsPublic) VALUES (" +
                                                  admin + ", " + clerk + ", 0, 0)");
  }
  std::string Sql(const std::string& statement) { return QueryValue(served_.Catalog(), statement); }

  ServedService served_;
  // Set in SetUp from AddUser; its Id is the user asked about unless a case asks as the
  // administrator.
  std::unique_ptr<contract::TUser> clerk_;
  std::map<std::string, std::int32_t> ids_;
};

TEST_P(ItemAccess, Answers) {
  const ItemAccessCase& c = GetParam();
  const std::int32_t user = c.as_admin ? served_.Admin().Id : clerk_->Id;
  // ids_.at throws for an unknown item name instead of quietly asking about id 0.
  EXPECT_EQ(int(served_.Service().UserItemAccess(user, ids_.at(c.item), c.type, c.read_only)), c.answer);
}

// Every item is owned by the administrator, so the clerk's rights come only from shares, public
// flags, inheritance or the assignment.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemAccess,
    ::testing::Values(
        ItemAccessCase{"SharedContactRead", "shared contact", TItemType::itContact, true, 0},
        ItemAccessCase{"SharedContactReadOnlyNotWritten", "shared contact", TItemType::itContact, false, 2},
        ItemAccessCase{"UnsharedContact", "private contact", TItemType::itContact, true, 2},
        ItemAccessCase{"OwnerWritesHisContact", "private contact", TItemType::itContact, false, 0, true},
        ItemAccessCase{"PublicProjectWritten", "public project", TItemType::itProject, false, 0},
        ItemAccessCase{"PrivateProjectSharedRead", "private project", TItemType::itProject, true, 0},
        ItemAccessCase{"PrivateProjectSharedReadNotWritten", "private project", TItemType::itProject, false, 2},
        ItemAccessCase{"TaskInheritsReadShare", "task of the private project", TItemType::itTask, true, 0},
        ItemAccessCase{"TaskInheritsReadShareNotWritten", "task of the private project", TItemType::itTask, false, 2},
        ItemAccessCase{"TaskOfPublicProjectWritten", "task of the public project", TItemType::itTask, false, 0},
        ItemAccessCase{"PublicTaskOfItsOwn", "public task of its own", TItemType::itTask, false, 0},
        ItemAccessCase{"AssigneeCountsAsOwner", "private task assigned to the clerk", TItemType::itTask, false, 0}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace vex::service::testing
