// The people and planning saves through the real stack: appointments over a range of days,
// projects, tasks and appointments with their item rights, shares and references, the contacts
// list, organisation merges and quick organisations, contact reads and quick projects.
#include <gtest/gtest.h>

#include <functional>

#include "server/schema/procedures.h"
#include "server/service/tests/people_fixture.h"
#include "vex/data/connection.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;
using data::ChangeKind;
using data::Value;

TEST_F(People, AppointmentsOfARangeAreTheCallersStartingOnItsDaysAcrossMidnightAndAMonthEnd) {
  // The helper inserts appointments with their start and end as literal timestamps, so each edge
  // case sits exactly where its description says.
  auto add = [&](const std::string& owner, const std::string& description, const std::string& start,
                 const std::string& end) {
    Insert("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" + owner + ", '" +
           description + "', '" + start + "', '" + end + "')");
  };
  // Only appointments starting inside the requested days are kept. 'begun before, ending inside'
  // starts on the 30th, so it is left out even though it ends on the 31st. 'the day before' starts
  // at 23:59 on the 30th and is left out too. The administrator's appointment falls inside the
  // range but belongs to another owner.
  add(Clerk(), "late on the last day", "2026-01-31 23:30", "2026-02-01 00:30");
  add(Clerk(), "early on the first day", "2026-02-01 00:15", "2026-02-01 01:00");
  add(Clerk(), "the day before", "2026-01-30 23:59", "2026-01-31 00:10");
  add(Clerk(), "begun before, ending inside", "2026-01-30 22:00", "2026-01-31 01:00");
  add(Clerk(), "the day after", "2026-02-02 00:00", "2026-02-02 01:00");
  add(Admin(), "another owner", "2026-02-01 09:00", "2026-02-01 10:00");

  std::int32_t total = -1;
  TResultCode code{};
  // The range runs from 18:00 on 31 January to 06:00 on 1 February, across midnight and a month
  // end. Rows are sorted by the full StartDate, so 23:30 on the 31st comes before 00:15 on the
  // 1st, even though 00:15 is the earlier time of day.
  const data::DataStream page = Decoded(service_.GetAppointmentsDA(
      clerk_->AuthenticationCode, 1, 50, "StartDate", At(2026, 1, 31, 18, 0), At(2026, 2, 1, 6, 0), total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 2);
  const data::Dataset* appointments = page.FindDataset("Appointments");
  ASSERT_NE(appointments, nullptr);
  ASSERT_EQ(appointments->rows.size(), 2u);
  // FieldIndex looks the column up by name. This keeps the checks independent of where Description
  // sits in the dataset's fields.
  const std::size_t description = data::FieldIndex(appointments->fields, "Description", "Appointments");
  EXPECT_EQ(appointments->rows[0][description].AsString(), "late on the last day");
  EXPECT_EQ(appointments->rows[1][description].AsString(), "early on the first day");
}

TEST_F(People, AnAppointmentIsTheOwnersAloneToChange) {
  const std::int32_t own = Insert("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" +
                                  Clerk() + ", 'mine', '2026-03-01 10:00', '2026-03-01 11:00')");
  const std::int32_t other = Insert("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" +
                                    Admin() + ", 'his', '2026-03-01 10:00', '2026-03-01 11:00')");
  TResultCode code{};
  // One call carries two updates: one to the clerk's own appointment and one to the
  // administrator's.
  const auto answer = Decoded(service_.UpdateAppointmentsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Appointments", {{ChangeKind::kUpdate, own, {{"Description", "mine, moved"}}},
                                        {ChangeKind::kUpdate, other, {{"Description", "taken"}}}})})
          .get(),
      code));
  // The call as a whole reports ACCESS_DENIED, yet the clerk's own update was stored. An
  // appointment save keeps the changes it accepts and refuses the rest.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT Description FROM qmAppointments WHERE Id = " + std::to_string(own)), "mine, moved");
  EXPECT_EQ(Sql("SELECT Description FROM qmAppointments WHERE Id = " + std::to_string(other)), "his");
  // The answered delta holds one change, the refused update with its message. The accepted update
  // is not returned.
  const data::Delta* processed = answer.FindDelta("Appointments");
  ASSERT_NE(processed, nullptr);
  ASSERT_EQ(processed->changes.size(), 1u);
  EXPECT_EQ(processed->changes[0].message, "Insufficient access to update item");

  // Reading another owner's appointment is refused as well. The Appointments dataset is still
  // answered, only empty.
  const data::DataStream none = Decoded(service_.GetAppointmentDA(clerk_->AuthenticationCode, other, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_TRUE(none.FindDataset("Appointments")->rows.empty());
}

// The server agent's appointment-alert procedure reminds a saved appointment once its notice
// has begun, at its owner's address.
TEST_F(People, ASavedAppointmentIsRemindedWhenItsNoticeBegins) {
  // The start is computed from the database's own clock in UTC, as a day count with fractions. The
  // appointment therefore starts ten minutes after the time the alert procedure will compare
  // against.
  const double in_ten_minutes =
      std::stod(Sql("SELECT extract(epoch FROM now() AT TIME ZONE 'UTC' + interval '10 minutes') / 86400 + 25569"));
  TResultCode code{};
  // EndDate is one hour after the start, 1.0 / 24 of a day. With a notice of 15 and a start ten
  // minutes away, the reminder time is already past when the procedure runs.
  service_.UpdateAppointmentsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Appointments", {{ChangeKind::kInsert, -1,
                                         {{"Description", "Stand-up"},
                                          {"StartDate", lib::DateTime{in_ten_minutes}},
                                          {"EndDate", lib::DateTime{in_ten_minutes + 1.0 / 24}},
                                          {"Reminder", true},
                                          {"Notice", 15}}}})})
          .get(),
      code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  data::ConnectionSettings catalog;  // the cluster's host, port and user from the environment
  catalog.dbname = served_.Catalog();
  // The procedure runs on a connection of its own to the test's catalog, not through the service.
  // Any alert row therefore comes from the procedure alone.
  data::Connection db(catalog);
  schema::qm_AddAppointmentAlerts(db);
  // string_agg joins every matching alert. A second alert for the same appointment would add
  // another entry and fail the comparison.
  EXPECT_EQ(Sql("SELECT string_agg(ItemDescription || ' ' || Email, ',') FROM qmAlerts "
                "WHERE ItemType = 'qmAppointments' AND AlertType = 3"),
            "Stand-up Clerk@example.org");
}

TEST_F(People, ANewProjectWithItsTasksAndShareIsSavedInOneCallAndTheyCarryItsId) {
  const std::int32_t group = Group("Movers", {clerk_->Id});
  TResultCode code{};
  // One call carries the project, its two tasks and its share. The tasks' ProjectId -1 names the
  // project by its temporary id -1, while -1 and -2 are the tasks' own temporary ids. The share
  // row also names the project as -1, going from level 2 (no share) to level 0 (full).
  service_.UpdateProjectsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "Move"}, {"IsPublic", false}}}}),
               DeltaOf("ProjectTasks", {{ChangeKind::kInsert, -1, {{"ProjectId", -1}, {"Description", "Pack"}}},
                                        {ChangeKind::kInsert, -2, {{"ProjectId", -1}, {"Description", "Carry"}}}}),
               SharesDelta({{-1, group, 2, 0}})})
          .get(),
      code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  // The new project is found by name and by the clerk as owner, which shows that the insert made
  // the caller its owner.
  const std::string project = Sql("SELECT Id FROM qmProjects WHERE ProjectName = 'Move' AND OwnerId = " + Clerk());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmTasks WHERE OwnerId = " + Clerk() + " AND ProjectId = " + project), "2");
  // Exactly one share row is expected: the project's real id with ViewOnly 0. The temporary -1 was
  // replaced in the share too.
  EXPECT_EQ(Sql("SELECT string_agg(ItemId || ' ' || ViewOnly, ',') FROM qmGroupItems WHERE ItemType = 'qmProjects'"
                " AND GroupId = " + std::to_string(group)),
            project + " 0");
}

// A share list's rows as the client sends them: only the item's owner (of a task also its
// assignee) changes them; a refused share change keeps a project's other changes and undoes a
// task's whole call.
TEST_F(People, ItemSharesAreChangedByTheOwnerOrTheAssigneeOnly) {
  const std::int32_t full = Group("Full", {clerk_->Id});
  const std::int32_t read = Group("Read", {clerk_->Id});
  const std::string own = std::to_string(
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Clerk() + ", 0, 'Own')"));
  // The 'Read' group starts with a read-only share of 'Own', so the first save below has a row to
  // remove.
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + own + ", " +
      std::to_string(read) + ", 1)");
  // The helper renders an item's shares as GroupId:ViewOnly pairs ordered by group. coalesce turns
  // "no rows" into the empty string.
  auto shares_of = [&](const std::string& type, const std::string& id) {
    return Sql("SELECT coalesce(string_agg(GroupId || ':' || ViewOnly, ',' ORDER BY GroupId), '') FROM qmGroupItems"
               " WHERE ItemType = '" + type + "' AND ItemId = " + id);
  };
  TResultCode code{};
  // One group from none to full, another from read to none: one row in, one row out.
  service_.UpdateProjectsEx(clerk_->AuthenticationCode,
                            Encoded({SharesDelta({{std::stoi(own), full, 2, 0}, {std::stoi(own), read, 1, 2}})}).get(),
                            code);
  // Afterwards only the Full group's row remains, with ViewOnly 0. The Read row was deleted rather
  // than set to some other level.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(shares_of("qmProjects", own), std::to_string(full) + ":0");

  // A public project is his to change, its shares are not.
  const std::string open = std::to_string(
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 1, 'Open')"));
  // This call renames a public project of the administrator's and tries to share it. The rename is
  // kept while the share is refused, so a project save keeps the changes it accepts.
  const data::DataStream answer = Decoded(service_.UpdateProjectsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Projects", {{ChangeKind::kUpdate, std::stoi(open), {{"ProjectName", "Open, renamed"}, {"IsPublic", true}}}}),
               SharesDelta({{std::stoi(open), full, 2, 0}})})
          .get(),
      code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT ProjectName FROM qmProjects WHERE Id = " + open), "Open, renamed");
  EXPECT_EQ(shares_of("qmProjects", open), "");
  // The refusal comes back on the ItemShares delta, separate from the Projects change that was
  // kept.
  ASSERT_NE(answer.FindDelta("ItemShares"), nullptr);
  EXPECT_EQ(answer.FindDelta("ItemShares")->changes.at(0).message, "Insufficient access to update item shares");

  // A task of a project shared with his group in full: he may change the task, not its shares.
  const std::string project = std::to_string(
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Shared')"));
  // The Full group shares the project in full, and the task below inherits the project's rights.
  // The clerk may therefore change the task but is neither its owner nor its assignee.
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + project + ", " +
      std::to_string(full) + ", 0)");
  const std::int32_t task = Insert("INSERT INTO qmTasks (OwnerId, ProjectId, InheritsPermissions, Description) VALUES (" +
                                   Admin() + ", " + project + ", 1, 'Shared task')");
  // Each save updates the task and also changes the Read group's share of it from level 2 (none)
  // to level 1 (read-only). A refused share therefore decides the fate of the whole call.
  const auto save_task = [&](const std::string& description, const Value& assignee) {
    service_.UpdateTasksEx(clerk_->AuthenticationCode,
                           Encoded({DeltaOf("Tasks", {{ChangeKind::kUpdate, task,
                                                       {{"Description", description}, {"ProjectId", std::stoi(project)},
                                                        {"InheritsPermissions", true}, {"AssignedToId", assignee}}}}),
                                    SharesDelta({{task, read, 2, 1}})})
                               .get(),
                           code);
  };
  // With no assignee, the share change is refused. Task saves undo the whole call, so the
  // description stays 'Shared task' too.
  save_task("Taken over", Value());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + std::to_string(task)), "Shared task");
  EXPECT_EQ(shares_of("qmTasks", std::to_string(task)), "");

  // Its assignee may.
  Sql("UPDATE qmTasks SET AssignedToId = " + Clerk() + " WHERE Id = " + std::to_string(task));
  save_task("Done by the assignee", clerk_->Id);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + std::to_string(task)), "Done by the assignee");
  EXPECT_EQ(shares_of("qmTasks", std::to_string(task)), std::to_string(read) + ":1");
}

// Share rows the client got wrong are refused one by one; an inserted one answers the item it
// was written for, not another item its group shares.
TEST_F(People, ShareRowsWithoutAValidLevelAreRefusedAndInsertedOnesKeepTheirItem) {
  // The group 'Team' already shares 'Other' read-only. That lets the test see whether an inserted
  // share of 'Own' could be matched up with the 'Other' row instead.
  const std::int32_t group = Group("Team", {clerk_->Id});
  const std::int32_t own =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Clerk() + ", 0, 'Own')");
  const std::int32_t other =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Clerk() + ", 0, 'Other')");
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + std::to_string(other) +
      ", " + std::to_string(group) + ", 1)");
  TResultCode code{};
  // The first row asks for level 5, outside 0 to 2, and is refused on its own. The second is
  // marked as an insert going to level 0 for 'Own'. The call still reports OK: a malformed share
  // row is answered with a message, not with ACCESS_DENIED.
  const data::DataStream answer = Decoded(service_.UpdateProjectsEx(
      clerk_->AuthenticationCode,
      Encoded({SharesDelta({{own, group, 2, 5}, {own, group, 0, 0, ChangeKind::kInsert}})}).get(), code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const data::Delta* shares = answer.FindDelta("ItemShares");
  ASSERT_NE(shares, nullptr);
  ASSERT_EQ(shares->changes.size(), 2u);
  EXPECT_EQ(shares->changes[0].message, "A share names its item, its group and an access level of 0, 1 or 2");
  // The inserted row is answered with the ItemId it was sent with, 'Own', even though the same
  // group also shares 'Other'.
  EXPECT_EQ(shares->changes[1].new_values.at(data::FieldIndex(shares->fields, "ItemId", "ItemShares")), Value(own));
  // The stored shares are 'Own' at 0 from the insert and 'Other' still at 1. The refused row wrote
  // nothing.
  EXPECT_EQ(Sql("SELECT string_agg(ItemId || ':' || ViewOnly, ',' ORDER BY ItemId) FROM qmGroupItems"),
            std::to_string(own) + ":0," + std::to_string(other) + ":1");
}

TEST_F(People, TaskReferencesFollowTheRightToChangeTheTask) {
  const std::string machine = std::to_string(Insert("INSERT INTO qmMachines (MachineName) VALUES ('PC-1')"));
  // 'Hidden' is private and owned by the administrator, so the clerk may neither change it nor its
  // reference.
  const std::string hidden = std::to_string(
      Insert("INSERT INTO qmTasks (OwnerId, IsPublic, Description) VALUES (" + Admin() + ", 0, 'Hidden')"));
  const std::string hidden_reference = std::to_string(Insert(
      "INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (" + hidden + ", 'qmTasks', " + machine +
      ", 'qmMachines')"));
  TResultCode code{};
  // A reference of a new task points at the id the task was given.
  service_.UpdateTasksEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Tasks", {{ChangeKind::kInsert, -1, {{"Description", "Fix PC-1"}}}}),
               DeltaOf("References", {{ChangeKind::kInsert, -1, {{"ItemId", -1}, {"ItemType", "qmTasks"},
                                                                 {"RefId", std::stoi(machine)}, {"RefType", "qmMachines"}}}})})
          .get(),
      code);
  // The new task's reference was sent with ItemId -1. The query finds it under the task's real id,
  // leaving out the reference that 'Hidden' already has to the same machine.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const std::string task = Sql("SELECT Id FROM qmTasks WHERE Description = 'Fix PC-1'");
  EXPECT_EQ(Sql("SELECT ItemId FROM qmReferences WHERE RefType = 'qmMachines' AND RefId = " + machine +
                " AND ItemId <> " + hidden),
            task);

  // Removing a reference of a task he may not change undoes the call.
  service_.UpdateTasksEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Tasks", {{ChangeKind::kInsert, -1, {{"Description", "Undone"}}}}),
               DeltaOf("References", {{ChangeKind::kDelete, std::stoi(hidden_reference),
                                       {{"ItemId", std::stoi(hidden)}, {"ItemType", "qmTasks"}}}})})
          .get(),
      code);
  // The call was refused, and both halves were undone: the reference is still there and the task
  // 'Undone' was never stored.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE Id = " + hidden_reference), "1");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmTasks WHERE Description = 'Undone'"), "0");

  // References made from another window: both ways on his task, none on the hidden one, and none
  // to a call that is not there.
  const std::string call = std::to_string(Insert("INSERT INTO qmHelpcalls (Subject) VALUES ('Linked')"));
  // With true as the last argument, the call writes two rows: task to call, and call back to task.
  // The count of 2 covers both directions.
  EXPECT_EQ(service_.CreateTaskReference(clerk_->AuthenticationCode, std::stoi(task), std::stoi(call), "qmHelpcalls", true),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE (ItemId = " + task + " AND RefId = " + call +
                " AND RefType = 'qmHelpcalls') OR (ItemId = " + call + " AND ItemType = 'qmHelpcalls' AND RefId = " +
                task + " AND RefType = 'qmTasks')"),
            "2");
  // One to a call deleted, merged away or never there is refused saying so.
  const std::string archived =
      std::to_string(Insert("INSERT INTO qmHelpcalls (Subject, IsArchived) VALUES ('Gone', 1)"));
  const std::string merged = std::to_string(Insert("INSERT INTO qmHelpcalls (Subject) VALUES ('Twin')"));
  contract::TIds twins;
  twins.AddItem(std::stoi(merged));
  ASSERT_EQ(service_.MergeHelpcalls(served_.AdminToken(), &twins, std::stoi(call)), TResultCode::VEX_RESULT_OK);
  for (const auto& [gone, refusal] :
       std::vector<std::pair<std::string, std::string>>{{archived, "was deleted by another user"},
                                                        {merged, "was merged into help call " + call},
                                                        {"42", "no longer exists"}}) {
    // RefusalOf returns the message the call is refused with. Each message names why the target is
    // gone; for a merged call it also names the call it was merged into.
    EXPECT_EQ(RefusalOf([&] {
                service_.CreateTaskReference(clerk_->AuthenticationCode, std::stoi(task), std::stoi(gone),
                                             "qmHelpcalls", true);
              }),
              "The help call this reference names " + refusal + ": the reference was not saved");
    // No reference row has the missing id at either end, so neither direction of the refused
    // reference was written.
    EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE " + gone + " IN (RefId, ItemId)"), "0");
  }
  // A type that is no kind of item a reference names (a blank after one, another case, junk) is
  // refused naming it, from another window and with the task's save alike: nothing could open it.
  for (const std::string type : {"qmHelpcalls ", "QMHELPCALLS", "qm'Odd", ""}) {
    SCOPED_TRACE(type);
    const std::string refusal = "\"" + type + "\" is no kind of item a reference names: the reference was not saved";
    EXPECT_EQ(RefusalOf([&] {
                service_.CreateTaskReference(clerk_->AuthenticationCode, std::stoi(task), std::stoi(call), type, true);
              }),
              refusal);
    const data::DataStream saved = Decoded(service_.UpdateTasksEx(
        clerk_->AuthenticationCode,
        Encoded({DeltaOf("References", {{ChangeKind::kInsert, -1, {{"ItemId", std::stoi(task)}, {"ItemType", "qmTasks"},
                                                                   {"RefId", std::stoi(call)}, {"RefType", type}}}})})
            .get(),
        code));
    // Saved with the task, the same bad type gives exactly one failure message, identical to the
    // one from CreateTaskReference.
    EXPECT_EQ(FailureMessages(saved), std::vector<std::string>{refusal});
  }
  // After the whole loop, no stored reference has a RefType outside the three used here. The
  // ::text cast compares the column as text.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE RefType::text NOT IN ('qmTasks', 'qmHelpcalls', 'qmMachines')"),
            "0");
  // On the hidden task the call is refused for access. The answer is ACCESS_DENIED, not the
  // missing-call message that id 42 would otherwise bring.
  EXPECT_EQ(service_.CreateTaskReference(clerk_->AuthenticationCode, std::stoi(hidden), 42, "qmHelpcalls", false),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE ItemId = " + hidden), "1");
}

// A task saved in a project needs the right to change the project; a reference saved with tasks
// has a task at one end; a project's task keeps its owner unless the owner himself changes it.
TEST_F(People, TaskSavesAreCheckedAgainstTheirProjectTheirReferencesAndTheOwner) {
  const std::int32_t private_project =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Private')");
  const std::int32_t own_task =
      Insert("INSERT INTO qmTasks (OwnerId, IsPublic, Description) VALUES (" + Clerk() + ", 0, 'Own task')");
  // This reference joins a help call and a machine, with no task at either end. Neither id has to
  // exist for the test.
  const std::string call_reference = std::to_string(
      Insert("INSERT INTO qmReferences (ItemId, ItemType, RefId, RefType) VALUES (10000, 'qmHelpcalls', 7, 'qmMachines')"));
  const std::string tasks_in_private = "SELECT count(*) FROM qmTasks WHERE ProjectId = " + std::to_string(private_project);
  TResultCode code{};
  // The helper saves the given deltas through UpdateTasksEx and returns the result code.
  const auto save_tasks = [&](std::vector<data::Delta> deltas) {
    service_.UpdateTasksEx(clerk_->AuthenticationCode, Encoded(deltas).get(), code);
    return code;
  };

  // Inserting a task into the private project, and moving his own task into it, are both refused.
  EXPECT_EQ(save_tasks({DeltaOf("Tasks", {{ChangeKind::kInsert, -1, {{"Description", "Planted"},
                                                                     {"ProjectId", private_project}}}})}),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(save_tasks({DeltaOf("Tasks", {{ChangeKind::kUpdate, own_task, {{"Description", "Moved in"},
                                                                           {"ProjectId", private_project}}}})}),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  // Creating a task through the project's own save path is refused too. No path plants a task in a
  // project the caller may not change.
  service_.UpdateProjectsEx(clerk_->AuthenticationCode,
                            Encoded({DeltaOf("ProjectTasks", {{ChangeKind::kInsert, -1,
                                                               {{"ProjectId", private_project}, {"Description", "Planted"}}}})})
                                .get(),
                            code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql(tasks_in_private), "0");
  // The refused move left his own task exactly as it was, description included.
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + std::to_string(own_task)), "Own task");

  // A reference with no task at either end cannot be deleted through a task save.
  EXPECT_EQ(save_tasks({DeltaOf("References", {{ChangeKind::kDelete, std::stoi(call_reference),
                                                {{"ItemId", 10000}, {"ItemType", "qmHelpcalls"}, {"RefId", 7},
                                                 {"RefType", "qmMachines"}}}})}),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmReferences WHERE Id = " + call_reference), "1");

  // A task of a project his group may change: he changes the task, not its owner.
  const std::int32_t shared =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Shared')");
  Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('qmProjects', " + std::to_string(shared) +
      ", " + std::to_string(Group("Team", {clerk_->Id})) + ", 0)");
  const std::int32_t task = Insert("INSERT INTO qmTasks (OwnerId, ProjectId, InheritsPermissions, Description) VALUES (" +
                                   Admin() + ", " + std::to_string(shared) + ", 1, 'Theirs')");
  // The helper saves the task through UpdateProjectsEx with a new description and owner, then
  // returns "Description OwnerId" as stored.
  const auto save_project_task = [&](const std::string& token, const std::string& description, std::int32_t owner) {
    service_.UpdateProjectsEx(token,
                              Encoded({DeltaOf("ProjectTasks", {{ChangeKind::kUpdate, task,
                                                                 {{"ProjectId", shared}, {"Description", description},
                                                                  {"OwnerId", owner}}}})})
                                  .get(),
                              code);
    return Sql("SELECT Description || ' ' || OwnerId FROM qmTasks WHERE Id = " + std::to_string(task));
  };
  // The clerk's edit is kept, but the OwnerId he sent is ignored and the owner stays the
  // administrator.
  EXPECT_EQ(save_project_task(clerk_->AuthenticationCode, "Edited", clerk_->Id), "Edited " + Admin());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  // The administrator, as the task's owner, may hand it over: both the description and the new
  // owner are stored.
  EXPECT_EQ(save_project_task(served_.AdminToken(), "Handed over", clerk_->Id), "Handed over " + Clerk());
}

// The contacts list archives contacts and organisations, each with its own command; a user's
// contact stays, even sent as a plain contact, and so does a contact whose id an archived
// organisation shares.
TEST_F(People, TheContactsListArchivesContactsAndOrganisationsButNoUser) {
  const std::int32_t contact = Insert("INSERT INTO qmContacts (FileAs) VALUES ('Gone')");
  // OVERRIDING SYSTEM VALUE lets the insert choose the id. The organisation gets the same id as
  // the administrator's contact, so archiving it must not touch that contact.
  const std::int32_t organisation = Insert(
      "INSERT INTO qmOrganizations (Id, Description) OVERRIDING SYSTEM VALUE VALUES (" + Admin() + ", 'Gone Ltd')");
  TResultCode code{};
  // Six rows are sent: the administrator as type qmUsers, the plain contact, the organisation, the
  // contact's id under type qmMachines, the clerk sent as a plain contact, and an insert.
  const data::DataStream answer = Decoded(service_.UpdateContactsAndOrganizations(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("ContactsAndOrganizations", {{ChangeKind::kDelete, served_.Admin().Id, {{"ItemType", "qmUsers"}}},
                                                    {ChangeKind::kDelete, contact, {{"ItemType", "qmContacts"}}},
                                                    {ChangeKind::kDelete, organisation, {{"ItemType", "qmOrganizations"}}},
                                                    {ChangeKind::kDelete, contact, {{"ItemType", "qmMachines"}}},
                                                    {ChangeKind::kDelete, clerk_->Id, {{"ItemType", "qmContacts"}}},
                                                    {ChangeKind::kInsert, -1, {{"ItemType", "qmContacts"}, {"FileAs", "New"}}}})})
          .get(),
      code));
  // The call reports OK although four of the six rows were refused.
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmContacts WHERE Id = " + std::to_string(contact)), "1");
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmOrganizations WHERE Id = " + std::to_string(organisation)), "1");
  // Grouping by IsArchived collapses the two users' contacts into one value when they agree. "0"
  // means neither was archived.
  EXPECT_EQ(Sql("SELECT IsArchived FROM qmContacts WHERE Id IN (" + Admin() + ", " + Clerk() + ") GROUP BY IsArchived"),
            "0");
  const data::Delta* processed = answer.FindDelta("ContactsAndOrganizations");
  ASSERT_NE(processed, nullptr);
  // Only the four refused rows come back, in the order they were sent. The archived contact and
  // organisation are not answered.
  ASSERT_EQ(processed->changes.size(), 4u);
  EXPECT_EQ(processed->changes[0].message, "Unable to delete contact because the contact is a user!");
  EXPECT_EQ(processed->changes[1].message, "Invalid ItemType!");
  EXPECT_EQ(processed->changes[2].message, "Unable to delete contact because the contact is a user!");
  EXPECT_EQ(processed->changes[3].message, "Rows of this list can only be deleted");
  // Inserts are refused on this list, so 'New' was never stored.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmContacts WHERE FileAs = 'New'"), "0");
}

TEST_F(People, ArchivingContactsArchivesNoneWhenOneIsAUser) {
  const std::string first = std::to_string(Insert("INSERT INTO qmContacts (FileAs) VALUES ('First')"));
  const std::string second = std::to_string(Insert("INSERT INTO qmContacts (FileAs) VALUES ('Second')"));
  const std::string archived = "SELECT count(*) FROM qmContacts WHERE IsArchived = 1 AND Id IN (" + first + ", " + second + ")";
  // EWFDeleteContacts takes the ids as one comma-separated string. One of them is the clerk's own
  // contact, and the whole call is refused with none archived.
  EXPECT_EQ(service_.EWFDeleteContacts(clerk_->AuthenticationCode, first + "," + Clerk() + "," + second),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql(archived), "0");
  // An entry that is not a plain number makes the call throw, and nothing is archived.
  EXPECT_ANY_THROW(service_.EWFDeleteContacts(clerk_->AuthenticationCode, first + ",1 OR 1=1"));
  EXPECT_EQ(Sql(archived), "0");
  // A blank after the comma is accepted, and both contacts are archived.
  EXPECT_EQ(service_.EWFDeleteContacts(clerk_->AuthenticationCode, first + ", " + second), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql(archived), "2");
}

TEST_F(People, AQuickOrganisationIsFoundByAliasOrNameAndMarkedWithItsKind) {
  const std::string vendor = std::to_string(Insert("INSERT INTO qmOrganizations (Description, IsVendor) VALUES ('Acme', 1)"));
  Insert("INSERT INTO qmOrganizations (Description, IsArchived) VALUES ('Old Corp', 1)");
  // The alias 'Acme Inc' points at the vendor 'Acme', so the second case finds it by alias instead
  // of by name.
  Insert("INSERT INTO qmAliases (AliasType, AliasDescription, ItemId) VALUES ('qmOrganizations', 'Acme Inc', " + vendor + ")");
  struct Case {
    std::string name;
    contract::TOrganizationFilter kind;
    std::string found;  // the id answered, "new" for a new organisation
    std::string flags;  // IsVendor IsPublisher IsServiceProvider IsManagedSite of it
  };
  // The cases run in order, and flags accumulate on 'Acme'. Found by name as a publisher, it
  // becomes "1 1 0 0". Found by alias as a service provider, it becomes "1 1 1 0". 'Old Corp' is
  // archived and so not found; a new site "0 0 0 1" is made instead.
  const Case cases[] = {
      {"Acme", contract::TOrganizationFilter::ogtPublisher, vendor, "1 1 0 0"},
      {"Acme Inc", contract::TOrganizationFilter::ogtServiceProvider, vendor, "1 1 1 0"},
      {"Old Corp", contract::TOrganizationFilter::ogtSite, "new", "0 0 0 1"},
  };
  for (const Case& c : cases) {
    std::int32_t id = 0;
    EXPECT_EQ(service_.QuickCreateOrganization(clerk_->AuthenticationCode, c.name, c.kind, id), TResultCode::VEX_RESULT_OK)
        << c.name;
    if (c.found != "new") {
      EXPECT_EQ(std::to_string(id), c.found) << c.name;
    }
    // The query keeps IsArchived = 0, so each answered id must be a live organisation, never the
    // archived 'Old Corp'.
    EXPECT_EQ(Sql("SELECT IsVendor || ' ' || IsPublisher || ' ' || IsServiceProvider || ' ' || IsManagedSite "
                  "FROM qmOrganizations WHERE IsArchived = 0 AND Id = " + std::to_string(id)),
              c.flags)
        << c.name;
  }
  std::int32_t id = 0;
  // ogtAll is no single kind to mark an organisation with, so the call throws.
  EXPECT_ANY_THROW(service_.QuickCreateOrganization(clerk_->AuthenticationCode, "Any", contract::TOrganizationFilter::ogtAll, id));
  const auto helpdesk = served_.AddUser("Desk", {TModuleCode::modHelpDesk});
  // A user holding only the help desk module is refused.
  EXPECT_EQ(service_.QuickCreateOrganization(helpdesk->AuthenticationCode, "Desk Ltd",
                                             contract::TOrganizationFilter::ogtVendor, id),
            TResultCode::VEX_RESULT_ACCESS_DENIED);
  // Neither refused call stored anything.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Description IN ('Any', 'Desk Ltd')"), "0");
}

TEST_F(People, ProjectSavesKeepTheAcceptedChangesAndTaskSavesUndoTheWholeCall) {
  const std::string others = std::to_string(Insert(
      "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Private')"));
  const std::string task = std::to_string(Insert(
      "INSERT INTO qmTasks (OwnerId, IsPublic, Description) VALUES (" + Admin() + ", 0, 'Private task')"));
  TResultCode code{};
  // The same call inserts a project and renames another's private one. The insert is stored and
  // the rename refused, while the call reports ACCESS_DENIED.
  service_.UpdateProjectsEx(clerk_->AuthenticationCode,
                            Encoded({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "Kept"}}},
                                                          {ChangeKind::kUpdate, std::stoi(others), {{"ProjectName", "Taken"}}}})})
                                .get(),
                            code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE ProjectName = 'Kept'"), "1");
  EXPECT_EQ(Sql("SELECT ProjectName FROM qmProjects WHERE Id = " + others), "Private");

  // The same shape of call on tasks: the refused update undoes the accepted insert as well, so
  // nothing of the call is stored.
  service_.UpdateTasksEx(clerk_->AuthenticationCode,
                         Encoded({DeltaOf("Tasks", {{ChangeKind::kInsert, -1, {{"Description", "Undone"}}},
                                                    {ChangeKind::kUpdate, std::stoi(task), {{"Description", "Taken"}}}})})
                             .get(),
                         code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmTasks WHERE Description = 'Undone'"), "0");
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + task), "Private task");

  // The assignee may change the task.
  Sql("UPDATE qmTasks SET AssignedToId = " + Clerk() + " WHERE Id = " + task);
  // The assignee's update also sends AssignedToId as the clerk's own id, so the task stays his.
  service_.UpdateTasksEx(clerk_->AuthenticationCode,
                         Encoded({DeltaOf("Tasks", {{ChangeKind::kUpdate, std::stoi(task),
                                                     {{"Description", "Done by the assignee"}, {"AssignedToId", clerk_->Id}}}})})
                             .get(),
                         code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + task), "Done by the assignee");
}

TEST_F(People, MergingOrganisationsMovesTheirReferencesAllOrNothing) {
  const std::string target = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Target')"));
  const std::string first = std::to_string(Insert("INSERT INTO qmOrganizations (Description, IsVendor) VALUES ('First', 1)"));
  const std::string second = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Second')"));
  const std::string locked = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Locked')"));
  // The contact names its organisation by text, not by id. The merge must rewrite this text.
  Insert("INSERT INTO qmContacts (FileAs, Organization) VALUES ('Worker', 'First')");
  // The helper builds the TIds list the merge takes from ids held as text.
  auto ids = [](std::initializer_list<std::string> list) {
    auto array = std::make_unique<contract::TIds>();
    for (const std::string& id : list) array->AddItem(std::stoi(id));
    return array;
  };

  const auto helpdesk = served_.AddUser("Desk", {TModuleCode::modHelpDesk});
  EXPECT_EQ(service_.MergeOrganizations(helpdesk->AuthenticationCode, ids({first}).get(), std::stoi(target)),
            TResultCode::VEX_RESULT_ACCESS_DENIED);

  // The target itself is in the list and is not removed. 'First' and 'Second' are deleted. The
  // target gains IsVendor from 'First', the contact's organisation text becomes 'Target', and two
  // alias rows now point at the target.
  EXPECT_EQ(service_.MergeOrganizations(clerk_->AuthenticationCode, ids({first, target, second}).get(), std::stoi(target)),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id IN (" + first + ", " + second + ")"), "0");
  EXPECT_EQ(Sql("SELECT IsVendor FROM qmOrganizations WHERE Id = " + target), "1");
  EXPECT_EQ(Sql("SELECT Organization FROM qmContacts WHERE FileAs = 'Worker'"), "Target");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAliases WHERE ItemId = " + target), "2");

  // A merge that fails in the database undoes the merges of the call before it.
  const std::string third = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Third')"));
  // The trigger raises on deleting 'Locked'. 'Third' comes first in the list, so its merge has
  // already run when the error strikes. Both rows remaining shows that the whole call was rolled
  // back.
  Sql("CREATE FUNCTION refuse_locked() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF OLD.Description = 'Locked' THEN RAISE EXCEPTION 'locked'; END IF; RETURN OLD; END $$");
  Sql("CREATE TRIGGER refuse_locked BEFORE DELETE ON qmOrganizations FOR EACH ROW EXECUTE FUNCTION refuse_locked()");
  EXPECT_ANY_THROW(service_.MergeOrganizations(clerk_->AuthenticationCode, ids({third, locked}).get(), std::stoi(target)));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id IN (" + third + ", " + locked + ")"), "2");

  // A target that is not there refuses the merge.
  const std::string archived =
      std::to_string(Insert("INSERT INTO qmOrganizations (Description, IsArchived) VALUES ('Gone', 1)"));
  // Both an archived target and an id no row has are refused by throwing, and 'Third' is left in
  // place each time.
  for (const std::string& missing : {archived, std::string("999999")}) {
    SCOPED_TRACE(missing);
    EXPECT_ANY_THROW(service_.MergeOrganizations(clerk_->AuthenticationCode, ids({third}).get(), std::stoi(missing)));
    EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id = " + third), "1");
  }
}

// The contacts list shows every contact to whoever holds the calendar right, and each opens for
// him, another technician's too.
TEST_F(People, EveryContactTheListShowsOpens) {
  const std::int32_t others = Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Admin() + ", 'Fox, Eve')");
  const std::int32_t own = Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Clerk() + ", 'Own')");
  // The administrator's contact and the clerk's own are both read through GetContactDA, and each
  // must answer exactly one row.
  for (const std::int32_t contact : {others, own}) {
    TResultCode code{};
    EXPECT_EQ(Decoded(service_.GetContactDA(clerk_->AuthenticationCode, contact, code)).FindDataset("Contacts")->rows.size(),
              1u)
        << contact;
    EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  }
}

// A project without a name and a task without a description are refused on every path that
// writes them, saying what they need; a stored blank left as it was does not keep the row's other
// fields from changing.
TEST_F(People, ABlankProjectOrTaskIsRefused) {
  // A task with a blank description is stored directly in the database. It checks later that a
  // save which leaves the description alone is still accepted.
  const std::string blank_task = std::to_string(
      Insert("INSERT INTO qmTasks (OwnerId, IsPublic, Description, Priority) VALUES (" + Clerk() + ", 1, '', 3)"));
  const std::string named_task = std::to_string(
      Insert("INSERT INTO qmTasks (OwnerId, IsPublic, Description, Priority) VALUES (" + Clerk() + ", 1, 'Named', 3)"));
  const std::string clerk = clerk_->AuthenticationCode;
  // Both helpers return only the failure messages of the answer, so each check compares the exact
  // refusals.
  const auto projects = [&](std::vector<data::Delta> deltas) {
    TResultCode code{};
    return FailureMessages(Decoded(service_.UpdateProjectsEx(clerk, Encoded(std::move(deltas)).get(), code)));
  };
  const auto tasks = [&](std::vector<data::Delta> deltas) {
    TResultCode code{};
    return FailureMessages(Decoded(service_.UpdateTasksEx(clerk, Encoded(std::move(deltas)).get(), code)));
  };
  const std::vector<std::string> no_name{"A project needs a name"};
  const std::vector<std::string> no_description{"A task needs a description"};
  // A name of two blanks counts as no name.
  EXPECT_EQ(projects({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "  "}}}})}), no_name);
  // The project 'Kept' is fine, but its task has no description. The task is the only failure
  // reported.
  EXPECT_EQ(projects({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "Kept"}}}}),
                      DeltaOf("ProjectTasks", {{ChangeKind::kInsert, -1, {{"ProjectId", -1}}}})}),
            no_description);
  // A task insert with no fields at all is refused for its description.
  EXPECT_EQ(tasks({DeltaOf("Tasks", {{ChangeKind::kInsert, -1, {}}})}), no_description);
  EXPECT_EQ(tasks({DeltaOf("Tasks", {{ChangeKind::kUpdate, std::stoi(named_task), {{"Description", ""}}}})}),
            no_description);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE coalesce(trim(ProjectName), '') = ''"), "0");
  // The one blank task left is the one stored directly. None of the refused saves added another.
  EXPECT_EQ(Sql("SELECT count(*) FROM qmTasks WHERE coalesce(trim(Description), '') = ''"), "1") << "the stored one";
  EXPECT_EQ(Sql("SELECT Description FROM qmTasks WHERE Id = " + named_task), "Named");

  // The change leaves Description out, so the stored blank does not stop the new priority from
  // being saved.
  EXPECT_TRUE(tasks({DeltaOf("Tasks", {{ChangeKind::kUpdate, std::stoi(blank_task), {{"Priority", 1}}}})}).empty());
  EXPECT_EQ(Sql("SELECT Priority FROM qmTasks WHERE Id = " + blank_task), "1");
  std::int32_t id = 0;
  // QuickCreateProject refuses a blank name by throwing, and nothing is stored.
  EXPECT_ANY_THROW(service_.QuickCreateProject(clerk, " ", id));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE coalesce(trim(ProjectName), '') = ''"), "0");
}

// Blank is blank whatever it is made of (null, nothing, blanks, tabs and line breaks, Unicode's
// spaces, characters that show nothing): a customer, an organisation, a project or a task named
// so is refused on every path that writes its name, on insert and on an update to blank, and
// nothing is stored. A contact that is no customer may stay nameless.
TEST_F(People, ANameOfAnyBlankIsRefusedOnEveryPathThatWritesIt) {
  // Every path here runs with the administrator's token.
  const std::string& token = served_.AdminToken();
  const std::int32_t customer = Insert("INSERT INTO qmContacts (OwnerId, IsCustomer, FileAs, FirstName, LastName) "
                                       "VALUES (" + Admin() + ", 1, 'Dora Lee', 'Dora', 'Lee')");
  const std::int32_t organization =
      Insert("INSERT INTO qmOrganizations (OwnerId, Description) VALUES (" + Admin() + ", 'Named Ltd')");
  const std::int32_t project =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 1, 'Named project')");
  const std::int32_t task =
      Insert("INSERT INTO qmTasks (OwnerId, IsPublic, Description, Priority) VALUES (" + Admin() + ", 1, 'Named task', 3)");
  using Update = std::unique_ptr<rpc::Binary> (contract::IVexService::*)(const std::string&, const rpc::Binary*,
                                                                         TResultCode&);
  // A save of one change whose `blanked` fields take the blank.
  struct DeltaPath {
    std::string name;
    Update update;
    std::string dataset;
    ChangeKind kind;
    std::int32_t id;
    std::vector<std::string> blanked;
    FieldValues fixed;
    std::string refusal;
  };
  // In the contact paths all three name fields take the blank together.
  const std::vector<std::string> contact_name = {"FileAs", "FirstName", "LastName"};
  const FieldValues a_customer = {{"IsCustomer", true}};
  const std::string customer_refusal = "A customer needs a name";
  const std::string organization_refusal = "An organisation needs a name";
  const std::string project_refusal = "A project needs a name";
  const std::string task_refusal = "A task needs a description";
  using contract::IVexService;
  // In the customer-list rows, a contact whose company is 'Named' is still refused for a blank
  // CustomerName. An organisation with CustomerName 'Named' is still refused for a blank
  // CustomerCompany.
  const DeltaPath delta_paths[] = {
      {"UpdateContactsEx, a new customer", &IVexService::UpdateContactsEx, "Contacts", ChangeKind::kInsert, -1,
       contact_name, a_customer, customer_refusal},
      {"UpdateContactsEx, a customer renamed blank", &IVexService::UpdateContactsEx, "Contacts", ChangeKind::kUpdate,
       customer, contact_name, {}, customer_refusal},
      {"UpdateData, a new customer contact", &IVexService::UpdateData, "Contacts", ChangeKind::kInsert, -1,
       contact_name, a_customer, customer_refusal},
      {"UpdateData, a new organisation", &IVexService::UpdateData, "Organizations", ChangeKind::kInsert, -1,
       {"Description"}, {}, organization_refusal},
      {"UpdateData, an organisation renamed blank", &IVexService::UpdateData, "Organizations", ChangeKind::kUpdate,
       organization, {"Description"}, {}, organization_refusal},
      {"UpdateData, a new contact of the customers' list", &IVexService::UpdateData, "CustomerDetails",
       ChangeKind::kInsert, -1, {"CustomerName"}, {{"CustomerType", "qmContacts"}, {"CustomerCompany", "Named"}},
       customer_refusal},
      {"UpdateData, a new organisation of the customers' list", &IVexService::UpdateData, "CustomerDetails",
       ChangeKind::kInsert, -1, {"CustomerCompany"}, {{"CustomerType", "qmOrganizations"}, {"CustomerName", "Named"}},
       customer_refusal},
      {"UpdateData, a row of the customers' list renamed blank", &IVexService::UpdateData, "CustomerDetails",
       ChangeKind::kUpdate, customer, {"CustomerName"}, {}, customer_refusal},
      {"UpdateProjectsEx, a new project", &IVexService::UpdateProjectsEx, "Projects", ChangeKind::kInsert, -1,
       {"ProjectName"}, {}, project_refusal},
      {"UpdateProjectsEx, a project renamed blank", &IVexService::UpdateProjectsEx, "Projects", ChangeKind::kUpdate,
       project, {"ProjectName"}, {}, project_refusal},
      {"UpdateProjectsEx, a new task of the project", &IVexService::UpdateProjectsEx, "ProjectTasks",
       ChangeKind::kInsert, -1, {"Description"}, {{"ProjectId", project}}, task_refusal},
      {"UpdateTasksEx, a new task", &IVexService::UpdateTasksEx, "Tasks", ChangeKind::kInsert, -1, {"Description"}, {},
       task_refusal},
      {"UpdateTasksEx, a task renamed blank", &IVexService::UpdateTasksEx, "Tasks", ChangeKind::kUpdate, task,
       {"Description"}, {}, task_refusal},
  };
  // The helper returns the single failure message. Any other count comes back as "N failures", so
  // an unexpected second message also fails the comparison.
  const auto saved = [&](Update update, const data::Delta& delta) {
    TResultCode code{};
    const std::vector<std::string> failures = FailureMessages(Decoded((service_.*update)(token, Encoded({delta}).get(), code)));
    return failures.size() == 1 ? failures.front() : std::to_string(failures.size()) + " failures";
  };
  // The operations that take the name as a value, each given the blank.
  const auto quick_customer = [&](const char* type, const std::string& name, const std::string& company) {
    contract::TCustomer made;
    made.CustomerType = type;
    made.CustomerName = name;
    made.CustomerCompany = company;
    made.CustomerEmail = "blank@example.org";
    TResultCode code{};
    service_.QuickCreateCustomer(token, &made, code);
  };
  // id receives the made item's id for the quick calls. Nothing reads it, because every call here
  // must be refused.
  std::int32_t id = 0;
  const struct {
    std::string name;
    std::function<void(const std::string& blank)> call;
    std::string refusal;
  } value_paths[] = {
      {"QuickCreateCustomer, a contact", [&](const std::string& blank) { quick_customer("qmContacts", blank, "Co"); },
       customer_refusal},
      {"QuickCreateCustomer, an organisation",
       [&](const std::string& blank) { quick_customer("qmOrganizations", "Named", blank); }, customer_refusal},
      {"QuickCreateOrganization, a vendor",
       [&](const std::string& blank) {
         service_.QuickCreateOrganization(token, blank, contract::TOrganizationFilter::ogtVendor, id);
       },
       organization_refusal},
      {"QuickCreateProject", [&](const std::string& blank) { service_.QuickCreateProject(token, blank, id); },
       project_refusal},
  };
  // Seven blanks: null, the empty string, ASCII spaces and control characters, no-break spaces,
  // other Unicode spaces, and characters that show nothing.
  const std::vector<std::pair<std::string, Value>> blanks = {
      {"null", Value()},
      {"nothing", Value("")},
      {"blanks", Value("   ")},
      {"tabs and line breaks", Value("\t\r\n")},
      {"no-break spaces", Value("\u00A0\u00A0")},
      {"Unicode spaces", Value("\u2003\u202F\u3000")},
      {"characters that show nothing", Value("\u200B\uFEFF")},
  };
  // The snapshot holds the row counts of the four tables followed by the four named records'
  // names. Any stored row or any rename changes it.
  const auto stored = [&] {
    return Sql("SELECT (SELECT count(*) FROM qmContacts) || ' ' || (SELECT count(*) FROM qmOrganizations) || ' ' || "
               "(SELECT count(*) FROM qmProjects) || ' ' || (SELECT count(*) FROM qmTasks) || ' ' || "
               "(SELECT FileAs || FirstName || LastName FROM qmContacts WHERE Id = " + std::to_string(customer) +
               ") || (SELECT Description FROM qmOrganizations WHERE Id = " + std::to_string(organization) +
               ") || (SELECT ProjectName FROM qmProjects WHERE Id = " + std::to_string(project) +
               ") || (SELECT Description FROM qmTasks WHERE Id = " + std::to_string(task) + ")");
  };
  const std::string before = stored();
  // Each blank meets every path: 7 × 13 delta saves and 7 × 4 value calls, 119 attempts in all.
  // The snapshot is compared after each one.
  for (const auto& [blank_name, blank] : blanks) {
    for (const DeltaPath& path : delta_paths) {
      SCOPED_TRACE(path.name + ", " + blank_name);
      FieldValues values = path.fixed;
      for (const std::string& field : path.blanked) values.emplace_back(field, blank);
      EXPECT_EQ(saved(path.update, DeltaOf(path.dataset, {{path.kind, path.id, values}})), path.refusal);
      EXPECT_EQ(stored(), before);
    }
    for (const auto& path : value_paths) {
      SCOPED_TRACE(path.name + ", " + blank_name);
      // The value paths take a string, so a null blank is passed as an empty std::string.
      EXPECT_EQ(RefusalOf([&] { path.call(blank.IsNull() ? std::string() : blank.AsString()); }), path.refusal);
      EXPECT_EQ(stored(), before);
    }
  }
  // A contact that is no customer is listed by whatever it has.
  EXPECT_EQ(saved(&IVexService::UpdateContactsEx,
                  DeltaOf("Contacts", {{ChangeKind::kInsert, -1, {{"FileAs", "\u00A0"}, {"Email", "x@example.org"}}}})),
            "0 failures");
}

TEST_F(People, AUsersContactIsChangedOnlyByHimOrAnAdministrator) {
  const std::int32_t plain = Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Admin() + ", 'Plain')");
  // The helper renames a contact through UpdateContactsEx and returns the FileAs stored
  // afterwards, whether or not the save was accepted.
  auto rename = [&](const std::string& token, std::int32_t id, const std::string& name) {
    TResultCode code{};
    service_.UpdateContactsEx(token, Encoded({DeltaOf("Contacts", {{ChangeKind::kUpdate, id, {{"FileAs", name}}}})}).get(),
                              code);
    return Sql("SELECT FileAs FROM qmContacts WHERE Id = " + std::to_string(id));
  };
  // The clerk's rename of the administrator's contact leaves its FileAs matching the
  // administrator's user row, so it was not applied.
  EXPECT_EQ(rename(clerk_->AuthenticationCode, served_.Admin().Id, "Renamed by the clerk"),
            Sql("SELECT FileAs FROM qmUsers WHERE Id = " + Admin()));
  // A plain contact of the administrator's is the clerk's to rename.
  EXPECT_EQ(rename(clerk_->AuthenticationCode, plain, "Plain, renamed"), "Plain, renamed");
  EXPECT_EQ(rename(clerk_->AuthenticationCode, clerk_->Id, "Clerk himself"), "Clerk himself");
  EXPECT_EQ(rename(served_.AdminToken(), clerk_->Id, "Clerk, by the administrator"), "Clerk, by the administrator");
}

// Two sessions on one task, and on one contact: saves of different fields both stand, a later
// save of a field the other changed since it was read is refused and writes nothing, and a save
// into the record deleted or gone since says so.
TEST_F(People, TwoSessionsOnATaskOrAContactKeepEachOthersChangesOrAreToldItChanged) {
  // Each case describes one kind of record: how to read and save it, a row to insert, two
  // sessions' changes to different fields, and the stored columns expected once both saves stand.
  struct Case {
    std::string kind;
    std::string table;
    std::function<std::unique_ptr<rpc::Binary>(const std::string&, std::int32_t, TResultCode&)> read;
    std::function<std::unique_ptr<rpc::Binary>(const std::string&, const rpc::Binary*, TResultCode&)> save;
    std::string row;          // the columns and values of a new record
    FieldValues first, second;  // what each session changes; both change the first field of `first` later
    std::string stored;       // its columns once both were saved
    std::string expected;
  };
  const Case cases[] = {
      {"task", "qmTasks",
       [&](const std::string& t, std::int32_t id, TResultCode& r) { return service_.GetTaskEx(t, id, r); },
       [&](const std::string& t, const rpc::Binary* d, TResultCode& r) { return service_.UpdateTasksEx(t, d, r); },
       "(OwnerId, IsPublic, Description, Priority, EstimatedCost, DueDate) VALUES (" + Admin() +
           ", 1, 'Order toner', 3, 1234.5678, '2026-02-28 17:30:15.250')",
       {{"Description", "Order toner and paper"}},
       {{"Priority", 1}, {"EstimatedCost", 99.95}, {"DueDate", lib::DateTime{At(2026, 3, 2, 9, 0)}}},
       "Description || '|' || Priority || '|' || EstimatedCost || '|' || DueDate",
       "Order toner and paper|1|99.9500|2026-03-02 09:00:00"},
      {"contact", "qmContacts",
       [&](const std::string& t, std::int32_t id, TResultCode& r) { return service_.GetContactDA(t, id, r); },
       [&](const std::string& t, const rpc::Binary* d, TResultCode& r) { return service_.UpdateContactsEx(t, d, r); },
       "(OwnerId, FileAs, Email, Notes) VALUES (" + Admin() + ", 'Dora Eck', 'dora@example.org', 'Rings at noon')",
       {{"FileAs", "Dora Eck-Lind"}},
       {{"Email", "dora.eck@example.org"}, {"Notes", "Rings at nine"}},
       "FileAs || '|' || Email || '|' || Notes",
       "Dora Eck-Lind|dora.eck@example.org|Rings at nine"},
  };
  // Each record is shared with both in full.
  const std::string both = std::to_string(Group("Both", {served_.Admin().Id, clerk_->Id}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The dataset name is the table's without its first two characters: "qmTasks" reads back from
    // "Tasks", "qmContacts" from "Contacts".
    const auto read = [&](const std::string& token, std::int32_t id) {
      TResultCode code{};
      const data::DataStream answer = Decoded(c.read(token, id, code));
      EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
      return *answer.FindDataset(c.table.substr(2));
    };
    const auto save = [&](const std::string& token, const data::Delta& delta) {
      TResultCode code{};
      const data::DataStream answer = Decoded(c.save(token, Encoded({delta}).get(), code));
      EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
      return FailureMessages(answer);
    };
    const std::string This = "This " + c.kind;
    const std::int32_t id = Insert("INSERT INTO " + c.table + " " + c.row);
    Sql("INSERT INTO qmGroupItems (ItemType, ItemId, GroupId, ViewOnly) VALUES ('" + c.table + "', " +
        std::to_string(id) + ", " + both + ", 0)");
    const std::string stored = "SELECT " + c.stored + " FROM " + c.table + " WHERE Id = " + std::to_string(id);
    // Both sessions read before either saves, so the clerk's copy is older than the
    // administrator's save.
    const data::Dataset by_admin = read(served_.AdminToken(), id);
    const data::Dataset by_clerk = read(clerk_->AuthenticationCode, id);

    EXPECT_EQ(save(served_.AdminToken(), UpdateOfFirstRow(by_admin, c.first)), std::vector<std::string>{});
    // The clerk's save from the older copy changes only fields the administrator did not touch, so
    // it is accepted beside the other change.
    EXPECT_EQ(save(clerk_->AuthenticationCode, UpdateOfFirstRow(by_clerk, c.second)), std::vector<std::string>{});
    EXPECT_EQ(Sql(stored), c.expected);
    // The clerk's copy still holds the first field's old value. Changing that field now is
    // refused, and the check after it shows nothing was written.
    EXPECT_EQ(save(clerk_->AuthenticationCode, UpdateOfFirstRow(by_clerk, {{c.first[0].first, "Late"}})),
              std::vector<std::string>{This + " was changed by another user since you opened it: reopen it and enter "
                                                "your changes again"});
    EXPECT_EQ(Sql(stored), c.expected);

    // The administrator's delete is built from a fresh read with no changes and turned into a
    // deletion. The row stays in the table, since the SQL delete below still finds it to remove.
    data::Delta removal = UpdateOfFirstRow(read(served_.AdminToken(), id), {});
    removal.changes[0].kind = ChangeKind::kDelete;
    EXPECT_EQ(save(served_.AdminToken(), removal), std::vector<std::string>{});
    EXPECT_EQ(save(clerk_->AuthenticationCode, UpdateOfFirstRow(by_clerk, c.second)),
              std::vector<std::string>{This + " was deleted by another user since you opened it: your changes were "
                                                "not saved"});
    // Removing the row outright brings the third message: the record no longer exists at all.
    Sql("DELETE FROM " + c.table + " WHERE Id = " + std::to_string(id));
    EXPECT_EQ(save(clerk_->AuthenticationCode, UpdateOfFirstRow(by_clerk, c.second)),
              std::vector<std::string>{This + " no longer exists: another user merged or removed it since you opened "
                                                "it, and your changes were not saved"});
  }
}

// Customer details, as other clients of the service save them through UpdateData: a customer is a
// contact or an organisation, and a save from an older copy writes only what it changed, is refused
// a field another changed since, and one into a customer archived or gone says so.
TEST_F(People, ACustomerSavedFromAnOlderCopyKeepsAnothersChangesOrIsToldItChanged) {
  const auto desk = served_.AddUser("Desk", {TModuleCode::modHelpDesk});
  struct Case {
    std::string kind;
    std::string table;
    // The customer-list fields map onto each table's own columns: CustomerName to FileAs for a
    // contact, CustomerCompany to Description for an organisation, and email and phone to the
    // columns in stored.
    std::string row;            // the columns and values of the customer
    FieldValues first, second;  // what the administrator, then the desk from an older copy, change
    std::string stored;
    std::string expected;
  };
  const Case cases[] = {
      {"contact",
       "qmContacts",
       "(OwnerId, IsCustomer, FileAs, Email, WorkPhone) VALUES (" + Admin() +
           ", 1, 'Dora Eck', 'dora@example.org', '100')",
       {{"CustomerName", "Dora Eck-Lind"}},
       {{"CustomerEmail", "dora.eck@example.org"}, {"CustomerPhone", "101"}},
       "FileAs || '|' || Email || '|' || WorkPhone",
       "Dora Eck-Lind|dora.eck@example.org|101"},
      {"organization",
       "qmOrganizations",
       "(OwnerId, IsCustomer, Description, RegisteredEmail, GeneralPhone) VALUES (" + Admin() +
           ", 1, 'Eck Ltd', 'info@eck.example', '200')",
       {{"CustomerCompany", "Eck Limited"}},
       {{"CustomerEmail", "desk@eck.example"}, {"CustomerPhone", "201"}},
       "Description || '|' || RegisteredEmail || '|' || GeneralPhone",
       "Eck Limited|desk@eck.example|201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::int32_t id = Insert("INSERT INTO " + c.table + " " + c.row);
    const auto read = [&](const std::string& token) {
      // code starts as OK and is passed in along with the customer's id and table.
      TResultCode code = TResultCode::VEX_RESULT_OK;
      const data::DataStream answer = Decoded(service_.GetCustomerDetails(token, id, c.table, code));
      EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
      return *answer.FindDataset("CustomerDetails");
    };
    const auto save = [&](const std::string& token, const data::Dataset& copy, const FieldValues& changes) {
      TResultCode code{};
      const auto answer = Decoded(service_.UpdateData(token, Encoded({UpdateOfFirstRow(copy, changes)}).get(), code));
      EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
      return FailureMessages(answer);
    };
    const std::string This = "This " + c.kind;
    const std::string stored = "SELECT " + c.stored + " FROM " + c.table + " WHERE Id = " + std::to_string(id);
    const data::Dataset by_admin = read(served_.AdminToken());
    // The desk's copy is read before the administrator saves, so it becomes the older copy.
    const data::Dataset older = read(desk->AuthenticationCode);

    EXPECT_EQ(save(served_.AdminToken(), by_admin, c.first), std::vector<std::string>{});
    // From the older copy, the desk changes only email and phone, which are not the
    // administrator's field, and both changes stand.
    EXPECT_EQ(save(desk->AuthenticationCode, older, c.second), std::vector<std::string>{});
    EXPECT_EQ(Sql(stored), c.expected);
    EXPECT_EQ(save(desk->AuthenticationCode, older, {{c.first[0].first, "Late"}}),
              std::vector<std::string>{This + " was changed by another user since you opened it: reopen it and enter "
                                              "your changes again"});
    EXPECT_EQ(Sql(stored), c.expected);

    // Archiving the customer in the database makes the older copy's next save answer the deleted
    // message.
    Sql("UPDATE " + c.table + " SET IsArchived = 1 WHERE Id = " + std::to_string(id));
    EXPECT_EQ(save(desk->AuthenticationCode, older, {{"CustomerPhone", "999"}}),
              std::vector<std::string>{This + " was deleted by another user since you opened it: your changes were "
                                              "not saved"});
    data::Dataset never = older;
    // Pointing the copy at an id no row has yields the no-longer-exists message instead.
    never.rows[0][data::FieldIndex(never.fields, "Id", never.name)] = 99999;
    EXPECT_EQ(save(desk->AuthenticationCode, never, {{"CustomerPhone", "999"}}),
              std::vector<std::string>{This + " no longer exists: another user merged or removed it since you opened "
                                              "it, and your changes were not saved"});
    // None of the refused saves wrote anything.
    EXPECT_EQ(Sql(stored), c.expected);
  }
}

// A user's contact the mail made a customer is still his profile: the customer details change it
// only for him or an administrator, as the contacts' window does.
TEST_F(People, AUsersContactIsNoCustomerAnotherMayChange) {
  const auto desk = served_.AddUser("Desk", {TModuleCode::modHelpDesk});
  // The administrator's own contact is made a customer with an email, so it appears in the
  // customer details like any other customer.
  Sql("UPDATE qmContacts SET IsCustomer = 1, Email = 'admin@example.org' WHERE Id = " + Admin());
  // The helper reads the customer details with the given token and saves one email change from
  // them. It returns the failure messages.
  const auto change_email = [&](const std::string& token, const std::string& email) {
    TResultCode code = TResultCode::VEX_RESULT_OK;
    const data::Dataset details = *Decoded(service_.GetCustomerDetails(token, served_.Admin().Id, "qmContacts", code))
                                       .FindDataset("CustomerDetails");
    const auto sent = Encoded({UpdateOfFirstRow(details, {{"CustomerEmail", email}})});
    return FailureMessages(Decoded(service_.UpdateData(token, sent.get(), code)));
  };
  // The desk may read the contact as a customer, but it is refused the change because the contact
  // belongs to a user.
  EXPECT_EQ(change_email(desk->AuthenticationCode, "desk@example.org"),
            std::vector<std::string>{"Insufficient access to update item"});
  EXPECT_EQ(change_email(served_.AdminToken(), "boss@example.org"), std::vector<std::string>{});
  EXPECT_EQ(Sql("SELECT Email FROM qmContacts WHERE Id = " + Admin()), "boss@example.org");
}

// Values the catalog keeps otherwise than a window sent or holds them: a flag a bulk load stored as
// -1, a cost beyond a double's digits, costs with more decimals than the column keeps. The window
// keeps what it sent as what it read, and its next changes of them stand.
TEST_F(People, ATaskWindowChangesAgainWhatTheDatabaseKeptOtherwise) {
  // Completed is stored as -1. The cost has nineteen significant digits, more than a double keeps.
  const std::int32_t id = Insert(
      "INSERT INTO qmTasks (OwnerId, IsPublic, Description, Priority, Completed, EstimatedCost)"
      " VALUES (" +
      Admin() + ", 1, 'Count the stock', 3, -1, 123456789012345.6789)");
  TResultCode code{};
  data::Dataset window = *Decoded(service_.GetTaskEx(served_.AdminToken(), id, code)).FindDataset("Tasks");
  // The change is encoded from the window as it stands, and only afterwards is the window updated.
  // Each save therefore sends as its original values what the previous save sent, as a client's
  // window keeps them.
  const auto save = [&](const FieldValues& changes) {
    const auto sent = Encoded({UpdateOfFirstRow(window, changes)});
    for (const auto& [field, value] : changes) window.rows[0][data::FieldIndex(window.fields, field, "Tasks")] = value;
    return FailureMessages(Decoded(service_.UpdateTasksEx(served_.AdminToken(), sent.get(), code)));
  };
  // Each save's original differs from what the database keeps. Completed false is sent against -1,
  // and later costs against their rounded stored values: 12.34567 was stored as 12.3457, and 0.1 +
  // 0.2 as 0.3000. None of them may be taken as another user's change.
  for (const FieldValues& changes : std::vector<FieldValues>{{{"Completed", false}},
                                                             {{"EstimatedCost", 12.34567}},
                                                             {{"EstimatedCost", 0.1 + 0.2}},
                                                             {{"EstimatedCost", 1.0 / 3}},
                                                             {{"EstimatedCost", 20.0}}}) {
    EXPECT_EQ(save(changes), std::vector<std::string>{}) << changes[0].first << " " << DescribeValue(changes[0].second);
  }
  // The final row holds the last values sent, with the cost rounded to four decimals.
  EXPECT_EQ(Sql("SELECT Completed || '|' || EstimatedCost FROM qmTasks WHERE Id = " + std::to_string(id)), "0|20.0000");
}

TEST_F(People, AQuickProjectIsOneTheCallerMaySeeOrHisOwnNewOne) {
  const std::int32_t shared =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 1, 'Shared')");
  Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Hidden')");
  std::int32_t id = 0;
  // The public project 'Shared' is found by name, and its id is answered.
  EXPECT_EQ(service_.QuickCreateProject(clerk_->AuthenticationCode, "Shared", id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(id, shared);
  // The private 'Hidden' is not the clerk's to see. A new project of his own is made under the
  // same name, so two rows named 'Hidden' now exist.
  EXPECT_EQ(service_.QuickCreateProject(clerk_->AuthenticationCode, "Hidden", id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT OwnerId FROM qmProjects WHERE Id = " + std::to_string(id)), Clerk());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE ProjectName = 'Hidden'"), "2");
}

}  // namespace
}  // namespace vex::service::testing
