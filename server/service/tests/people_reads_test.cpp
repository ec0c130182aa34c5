// The people and planning reads through the real stack: what a caller may see of contacts,
// organisations, projects, tasks and teams, and the lists' filters.
#include <gtest/gtest.h>

#include "server/service/tests/people_fixture.h"

namespace vex::service::testing {
namespace {

using contract::TActivityFilter;
using contract::TOrganizationFilter;
using contract::TOwnerFilter;

// Every filter runs against one set of rows. The archived vendor 'Gone' must not show under any
// filter. 'Plain' has no kind flag yet is listed under ogtAll, so ogtAll is more than the union of
// the kinds. ogtSite expects an empty list because no organisation here is marked as a site.
TEST_F(People, OrganisationListsSelectByKindAndAddressListsByAddress) {
  Insert("INSERT INTO qmOrganizations (Description, IsVendor, GeneralEmail) VALUES ('Vendor', 1, 'sales@vendor.test')");
  Insert("INSERT INTO qmOrganizations (Description, IsPublisher) VALUES ('Publisher', 1)");
  Insert("INSERT INTO qmOrganizations (Description) VALUES ('Plain')");
  Insert("INSERT INTO qmOrganizations (Description, IsVendor, IsArchived) VALUES ('Gone', 1, 1)");
  // The two contacts differ only in their email. The address list below keeps 'Mailed' and drops
  // 'Unmailed', so an empty email counts as no address at all.
  Insert("INSERT INTO qmContacts (FileAs, Email) VALUES ('Mailed', 'mailed@example.test')");
  Insert("INSERT INTO qmContacts (FileAs, Email) VALUES ('Unmailed', '')");
  // Each case pairs a filter with the descriptions it should yield. They are written in
  // alphabetical order because the page is requested sorted by "Description".
  const struct {
    TOrganizationFilter filter;
    std::vector<std::string> names;
  } cases[] = {{TOrganizationFilter::ogtAll, {"Plain", "Publisher", "Vendor"}},
               {TOrganizationFilter::ogtVendor, {"Vendor"}},
               {TOrganizationFilter::ogtPublisher, {"Publisher"}},
               {TOrganizationFilter::ogtSite, {}}};
  for (const auto& c : cases) {
    // total starts at -1, so a call that never writes it fails the size check below instead of
    // passing by chance on 0.
    std::int32_t total = -1;
    TResultCode code{};
    const data::DataStream page = Decoded(
        service_.GetOrganizationList(clerk_->AuthenticationCode, 1, 50, "Description", c.filter, total, code));
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
    // The filter's number is streamed with a failure because one loop checks all four cases and
    // gtest would not otherwise say which one failed.
    EXPECT_EQ(Column(page, "OrganizationList", "Description"), c.names) << static_cast<int>(c.filter);
    EXPECT_EQ(total, static_cast<std::int32_t>(c.names.size()));
  }
  std::int32_t total = -1;
  TResultCode code{};
  // The address list mixes contacts and organisations. 'Vendor' is an organisation that appears
  // through its GeneralEmail. Admin and Clerk are the contacts of the test class's two users.
  // 'Publisher', 'Plain' and 'Unmailed' drop out for lack of an address.
  const data::DataStream addresses =
      Decoded(service_.GetAddressList(clerk_->AuthenticationCode, 1, 50, "FileAs", total, code));
  EXPECT_EQ(Column(addresses, "AddressList", "FileAs"), (std::vector<std::string>{"Admin", "Clerk", "Mailed", "Vendor"}));
}

// The contact is the clerk's own. A machine names its customer through CustomerId together with
// CustomerType 'qmContacts', and the archived machine 'Old' must not be listed among the contact's
// machines.
TEST_F(People, AContactComesWithTheMachinesHeIsTheCustomerOf) {
  const std::string contact =
      std::to_string(Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Clerk() + ", 'Customer')"));
  for (const std::string machine : {"PC-1", "PC-2"})
    Insert("INSERT INTO qmMachines (MachineName, CustomerId, CustomerType) VALUES ('" + machine + "', " + contact +
           ", 'qmContacts')");
  Insert("INSERT INTO qmMachines (MachineName, CustomerId, CustomerType, IsArchived) VALUES ('Old', " + contact +
         ", 'qmContacts', 1)");
  TResultCode code{};
  // One GetContactEx call answers several datasets in one stream: Contacts holds the contact row
  // and CustomerReferences its machines. There the machine's MachineName comes back in a column
  // called Description.
  const data::DataStream answer = Decoded(service_.GetContactEx(clerk_->AuthenticationCode, std::stoi(contact), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(answer, "Contacts", "FileAs"), std::vector<std::string>{"Customer"});
  EXPECT_EQ(Column(answer, "CustomerReferences", "Description"), (std::vector<std::string>{"PC-1", "PC-2"}));

  // Another technician's contact, which the contacts list shows him, is his to read too.
  const std::string others =
      std::to_string(Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Admin() + ", 'Fox, Eve')"));
  // code is reused from the first read; each call overwrites it, so this check sees only the
  // second read's result.
  const data::DataStream read = Decoded(service_.GetContactEx(clerk_->AuthenticationCode, std::stoi(others), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(read, "Contacts", "FileAs"), std::vector<std::string>{"Fox, Eve"});
}

// Projects he owns, public ones and those shared with his groups; not another's private one.
TEST_F(People, ProjectListsHoldTheProjectsTheCallerMaySee) {
  // Group makes a group holding the clerk and returns its id. The clerk reaches 'Shared' only
  // through this membership, not as owner and not through IsPublic.
  const std::int32_t group = Group("Planners", {clerk_->Id});
  Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Clerk() + ", 0, 'Own')");
  Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 1, 'Public')");
  const std::string shared = std::to_string(
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Shared')"));
  // ViewOnly 1 makes the share read-only. GetProjectEx later reports it as AccessLevel "1",
  // whereas a full share reads "0" and no share "2".
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + shared + ", " +
      std::to_string(group) + ", 1)");
  // 'Hidden' is private, owned by another user and shared with nobody. It is the one project both
  // lists must leave out and GetProjectEx must refuse.
  const std::string hidden = std::to_string(
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Hidden')"));
  // Of the two tasks in 'Shared', 'Open' is not completed and 'Done' is. The aftOpen read below
  // must return only 'Open'.
  Insert("INSERT INTO qmTasks (OwnerId, ProjectId, Description) VALUES (" + Admin() + ", " + shared + ", 'Open')");
  Insert("INSERT INTO qmTasks (OwnerId, ProjectId, Description, Completed) VALUES (" + Admin() + ", " + shared +
         ", 'Done', 1)");
  const std::vector<std::string> visible{"Own", "Public", "Shared"};

  std::int32_t total = -1;
  TResultCode code{};
  // The summary is paged and sorted by ProjectName. The expected names are alphabetical, and total
  // counts every visible project: 3 here.
  const data::DataStream summary = Decoded(
      service_.GetProjectSummary(clerk_->AuthenticationCode, 1, 50, "ProjectName", nullptr, total, code));
  EXPECT_EQ(Column(summary, "ProjectSummary", "ProjectName"), visible);
  EXPECT_EQ(total, 3);
  // GetProjectList takes no sort field, so its names are sorted here before being compared with
  // the same visible set.
  std::vector<std::string> listed = Column(Decoded(service_.GetProjectList(clerk_->AuthenticationCode, code)),
                                           "ProjectList", "ProjectName");
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, visible);

  const data::DataStream project =
      Decoded(service_.GetProjectEx(clerk_->AuthenticationCode, std::stoi(shared), TActivityFilter::aftOpen, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(project, "ProjectTasks", "Description"), std::vector<std::string>{"Open"});
  EXPECT_EQ(Column(project, "ItemShares", "AccessLevel"), std::vector<std::string>{"1"});
  const data::DataStream refused =
      Decoded(service_.GetProjectEx(clerk_->AuthenticationCode, std::stoi(hidden), TActivityFilter::aftAll, code));
  // A refused read still answers every dataset, only empty. The loop dereferences FindDataset
  // without a null check, so a missing dataset would crash the test rather than fail it.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  for (const std::string dataset : {"Projects", "ProjectTasks", "ItemShares"})
    EXPECT_TRUE(refused.FindDataset(dataset)->rows.empty()) << dataset;

  // A project not saved yet shows his groups, none sharing it.
  const data::DataStream fresh = Decoded(service_.GetProjectSharesDA(clerk_->AuthenticationCode, 0, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(fresh, "ItemShares", "GroupId"), std::vector<std::string>{std::to_string(group)});
  EXPECT_EQ(Column(fresh, "ItemShares", "AccessLevel"), std::vector<std::string>{"2"});
}

TEST_F(People, TaskSummariesSelectByOwnerAndActivity) {
  // "Other" gets only the calendar module. Its id is kept as text so the task helper can splice it
  // into SQL.
  const std::string other = std::to_string(served_.AddUser("Other", {contract::TModuleCode::modCalendar})->Id);
  // The helper inserts a task with the given owner and assignee, where "NULL" leaves it
  // unassigned. When more is non-empty it replaces the three trailing values IsPublic, Completed
  // and StartDate. Left empty, they default to a private, open task with no start date.
  auto task = [&](const std::string& description, const std::string& owner, const std::string& assignee,
                  const std::string& more = "") {
    Insert("INSERT INTO qmTasks (OwnerId, AssignedToId, Description, IsPublic, Completed, StartDate) VALUES (" + owner +
           ", " + assignee + ", '" + description + "', " + (more.empty() ? "0, 0, NULL" : more) + ")");
  };
  task("own, unassigned", Clerk(), "NULL");
  task("own, given to another", Clerk(), other);
  task("assigned to him", other, Clerk());
  task("public of another", other, "NULL", "1, 0, NULL");
  task("own, completed", Clerk(), "NULL", "0, 1, NULL");
  // A start one year ahead keeps this task open but not active: aftOpen lists it, aftActive drops
  // it.
  task("own, starting next year", Clerk(), "NULL", "0, 0, LOCALTIMESTAMP + interval '1 year'");
  // oftPersonal holds the tasks he owns, except those given to another, plus the tasks assigned to
  // him. oftGroup holds his tasks given to others and other owners' public ones. For example,
  // 'own, given to another' is missing from oftPersonal but present in oftGroup. oftAll with
  // aftActive is the union of both, minus the completed task and the one starting next year.
  const struct {
    TOwnerFilter owner;
    TActivityFilter activity;
    std::vector<std::string> tasks;
  } cases[] = {
      {TOwnerFilter::oftPersonal, TActivityFilter::aftAll,
       {"assigned to him", "own, completed", "own, starting next year", "own, unassigned"}},
      {TOwnerFilter::oftPersonal, TActivityFilter::aftOpen, {"assigned to him", "own, starting next year", "own, unassigned"}},
      {TOwnerFilter::oftPersonal, TActivityFilter::aftActive, {"assigned to him", "own, unassigned"}},
      {TOwnerFilter::oftGroup, TActivityFilter::aftAll, {"own, given to another", "public of another"}},
      {TOwnerFilter::oftAll, TActivityFilter::aftActive,
       {"assigned to him", "own, given to another", "own, unassigned", "public of another"}},
  };
  for (const auto& c : cases) {
    std::int32_t total = -1;
    TResultCode code{};
    const data::DataStream page = Decoded(service_.GetTaskSummary(clerk_->AuthenticationCode, 1, 50, "Description",
                                                                  c.owner, c.activity, nullptr, total, code));
    // Both filter numbers are streamed so a failure names the case that failed.
    EXPECT_EQ(Column(page, "TaskSummary", "Description"), c.tasks)
        << static_cast<int>(c.owner) << " " << static_cast<int>(c.activity);
  }
}

TEST_F(People, ATaskComesWithItsReferencesSharesAndTeamToThoseWhoMaySeeIt) {
  // "Member" shares the team with the clerk but neither owns nor is assigned the task, so it
  // enters the team only through the group.
  const auto member = served_.AddUser("Member", {contract::TModuleCode::modCalendar});
  const std::int32_t group = Group("Team", {clerk_->Id, member->Id});
  // The task is private and owned by the administrator, so the clerk reaches it as assignee and
  // through the group share.
  const std::string task = std::to_string(
      Insert("INSERT INTO qmTasks (OwnerId, AssignedToId, IsPublic, Description) VALUES (" + Admin() + ", " + Clerk() +
             ", 0, 'Given')"));
  // ViewOnly 0 is a full share. GetTaskEx reports it as AccessLevel "0".
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmTasks', " + task + ", " +
      std::to_string(group) + ", 0)");
  const std::string machine = std::to_string(Insert("INSERT INTO qmMachines (MachineName) VALUES ('PC-9')"));
  // The reference points from the task to the machine. GetTaskEx shows it in References under the
  // machine's name as Description.
  Insert("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + task + ", 'qmTasks', " + machine +
         ", 'qmMachines')");
  TResultCode code{};
  const data::DataStream answer = Decoded(service_.GetTaskEx(clerk_->AuthenticationCode, std::stoi(task), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Column(answer, "Tasks", "Description"), std::vector<std::string>{"Given"});
  EXPECT_EQ(Column(answer, "References", "Description"), std::vector<std::string>{"PC-9"});
  EXPECT_EQ(Column(answer, "ItemShares", "AccessLevel"), std::vector<std::string>{"0"});
  // GetTaskTeam lists team members by FileAs. The expected pair is exactly the group's two
  // members; the owner is not among them. The names are sorted first because no order is
  // requested.
  std::vector<std::string> team =
      Column(Decoded(service_.GetTaskTeam(clerk_->AuthenticationCode, std::stoi(task), code)), "TaskTeam", "FileAs");
  std::sort(team.begin(), team.end());
  EXPECT_EQ(team, (std::vector<std::string>{"Clerk", "Member"}));

  // A user who neither owns, is given nor shares the private task does not see it.
  const auto stranger = served_.AddUser("Stranger", {contract::TModuleCode::modCalendar});
  const data::DataStream refused = Decoded(service_.GetTaskEx(stranger->AuthenticationCode, std::stoi(task), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  for (const std::string dataset : {"Tasks", "References", "ItemShares"})
    EXPECT_TRUE(refused.FindDataset(dataset)->rows.empty()) << dataset;
  // GetTaskTeam for the stranger answers an empty team. Its result code is not checked here.
  EXPECT_TRUE(Column(Decoded(service_.GetTaskTeam(stranger->AuthenticationCode, std::stoi(task), code)), "TaskTeam",
                     "FileAs")
                  .empty());
}

// A task of its own permissions, private and shared with a group: the group's members list it and
// open it, and change it only once the share is full; nobody outside the group sees it.
TEST_F(People, APrivateTaskSharedWithAGroupIsSeenByItsMembersAlone) {
  // The outsider also holds the calendar module, so only the share decides what he sees.
  const auto outsider = served_.AddUser("Outsider", {contract::TModuleCode::modCalendar});
  const std::string group = std::to_string(Group("Team", {clerk_->Id}));
  // InheritsPermissions 0 gives the task rights of its own. Its own group share then decides
  // access, not any project's.
  const std::int32_t task = Insert("INSERT INTO qmTasks (OwnerId, IsPublic, InheritsPermissions, Description) VALUES (" +
                                   Admin() + ", 0, 0, 'Shared')");
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmTasks', " + std::to_string(task) +
      ", " + group + ", 1)");
  TResultCode code{};
  // The helper lists tasks for a token and owner filter with aftAll, sorted by Description. As a
  // side effect it leaves the call's result in code.
  const auto listed = [&](const std::string& token, TOwnerFilter owner) {
    std::int32_t total = -1;
    return Column(Decoded(service_.GetTaskSummary(token, 1, 50, "Description", owner, TActivityFilter::aftAll, nullptr,
                                                  total, code)),
                  "TaskSummary", "Description");
  };
  const std::vector<std::string> shared{"Shared"};
  EXPECT_EQ(listed(clerk_->AuthenticationCode, TOwnerFilter::oftGroup), shared);
  EXPECT_EQ(listed(clerk_->AuthenticationCode, TOwnerFilter::oftAll), shared);
  // ASSERT is used because save below builds its change from the row this read answers; without
  // that row there is nothing to update.
  const data::DataStream opened = Decoded(service_.GetTaskEx(clerk_->AuthenticationCode, task, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  ASSERT_EQ(Column(opened, "Tasks", "Description"), shared);

  // Each save sends an update built from the first row of the Tasks dataset read above and returns
  // the result code. Both saves use the same read. The refused first save wrote nothing, so that
  // copy is still current for the second.
  const auto save = [&](const std::string& description) {
    service_.UpdateTasksEx(clerk_->AuthenticationCode,
                           Encoded({UpdateOfFirstRow(*opened.FindDataset("Tasks"), {{"Description", Value(description)}})})
                               .get(),
                           code);
    return code;
  };
  EXPECT_EQ(save("Changed through a read-only share"), TResultCode::VEX_RESULT_ACCESS_DENIED);
  // The share is widened to full straight in the database, between two saves of the same copy, so
  // the only thing that differs between them is ViewOnly.
  Sql("UPDATE qmGroupItems SET ViewOnly = 0 WHERE ItemType = 'qmTasks' AND ItemId = " + std::to_string(task));
  EXPECT_EQ(save("Changed through a full share"), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + std::to_string(task)), "Changed through a full share");

  // The outsider is in no group that shares the task, so even oftAll lists nothing for him.
  EXPECT_TRUE(listed(outsider->AuthenticationCode, TOwnerFilter::oftAll).empty());
  EXPECT_TRUE(Column(Decoded(service_.GetTaskEx(outsider->AuthenticationCode, task, code)), "Tasks", "Description").empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
}

TEST_F(People, ATeamIsSeenByItsMembersOnly) {
  // The outsider holds no module at all, so only membership decides what he may see of the team.
  const auto outsider = served_.AddUser("Outsider", {});
  // The team holds the clerk and the administrator. The members' UserNames come back sorted as
  // Admin, Clerk.
  const std::int32_t team = Group("Desk", {clerk_->Id, served_.Admin().Id});
  std::int32_t total = -1;
  TResultCode code{};
  const data::DataStream members =
      Decoded(service_.GetTeamUsersDA(clerk_->AuthenticationCode, team, 1, 50, "FileAs", total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(Column(members, "TeamUsers", "UserName"), (std::vector<std::string>{"Admin", "Clerk"}));
  EXPECT_EQ(Column(Decoded(service_.GetTeamDA(clerk_->AuthenticationCode, team, code)), "Groups", "GroupName"),
            std::vector<std::string>{"Desk"});

  const data::DataStream none =
      Decoded(service_.GetTeamUsersDA(outsider->AuthenticationCode, team, 1, 50, "FileAs", total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  // total still holds 2 from the clerk's call, so expecting 0 shows that a refused call resets it
  // rather than leaving it untouched.
  EXPECT_EQ(total, 0);
  EXPECT_TRUE(Column(none, "TeamUsers", "UserName").empty());
  // code is checked after GetTeamDA, so this check covers the team read. The members read was
  // checked above.
  EXPECT_TRUE(Column(Decoded(service_.GetTeamDA(outsider->AuthenticationCode, team, code)), "Groups", "GroupName").empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
}

}  // namespace
}  // namespace vex::service::testing
