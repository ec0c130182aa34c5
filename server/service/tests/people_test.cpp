// The people and planning operations through the real stack: appointments over a range of days,
// saving projects, tasks and appointments with their item rights, organisation merges, contact
// reads and quick projects.
#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/stream.h"
#include "vex/lib/date_time.h"

namespace vex::service::testing {
namespace {

using contract::TModuleCode;
using contract::TResultCode;
using data::ChangeKind;
using data::Value;

using FieldValues = std::vector<std::pair<std::string, Value>>;

double At(int year, int month, int day, int hour, int minute) {
  return lib::EncodeDateTime({year, month, day, hour, minute}).value;
}

// The clerk works with the calendar; the administrator owns what the fixture makes for him.
class People : public ::testing::Test {
 protected:
  void SetUp() override { clerk_ = served_.AddUser("Clerk", {TModuleCode::modCalendar}); }

  std::string Sql(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }
  std::int32_t Insert(const std::string& sql) { return std::stoi(Sql(sql + " RETURNING Id")); }
  std::string Clerk() const { return std::to_string(clerk_->Id); }
  std::string Admin() const { return std::to_string(served_.Admin().Id); }

  // What a client always sends for a row of the dataset.
  static FieldValues RequiredValues(const std::string& dataset) {
    const Value start = lib::DateTime{At(2026, 3, 1, 10, 0)};
    const Value end = lib::DateTime{At(2026, 3, 1, 11, 0)};
    if (dataset == "Appointments") return {{"StartDate", start}, {"EndDate", end}, {"Reminder", false}, {"Notice", 0}};
    if (dataset == "Projects") return {{"IsPublic", false}};
    if (dataset == "Contacts") return {{"IsCustomer", false}, {"CustomerAutoPriority", 0}};
    if (dataset == "Tasks") return {{"IsPublic", false}, {"InheritsPermissions", false}, {"Completed", false}, {"Priority", 3},
              {"Scheduled", 0}, {"Revised", 0}, {"ElapsedTime", 0}};
    if (dataset == "ProjectTasks") return {{"Completed", false}, {"Priority", 3}, {"Scheduled", 0}, {"Revised", 0}, {"ElapsedTime", 0}};
    return {};
  }

  // A delta of the dataset's fields, each change given by kind, id and the values it sets.
  struct ChangeOf {
    ChangeKind kind;
    std::int32_t id;
    FieldValues values;
  };
  data::Delta DeltaOf(const std::string& dataset, const std::vector<ChangeOf>& changes) {
    const data::DataStream schema = Decoded(service_.GetDatasetSchema(dataset));
    const data::Dataset* shape = schema.FindDataset(dataset);
    data::Delta delta{dataset, shape->fields, {}};
    for (const ChangeOf& c : changes) {
      data::Change change;
      change.id = static_cast<std::int32_t>(delta.changes.size()) + 1;
      change.kind = c.kind;
      change.old_values.assign(shape->fields.size(), Value());
      change.new_values.assign(shape->fields.size(), Value());
      const std::size_t id_field = data::FieldIndex(shape->fields, "Id", dataset);
      if (c.kind != ChangeKind::kInsert) change.old_values[id_field] = c.id;
      change.new_values[id_field] = c.id;
      for (const auto& [field, value] : RequiredValues(dataset)) change.new_values[data::FieldIndex(shape->fields, field, dataset)] = value;
      for (const auto& [field, value] : c.values) change.new_values[data::FieldIndex(shape->fields, field, dataset)] = value;
      delta.changes.push_back(change);
    }
    return delta;
  }

  ServedService served_;
  contract::IVexService& service_ = served_.Service();
  std::unique_ptr<contract::TUser> clerk_;
};

TEST_F(People, AppointmentsOfARangeAreTheCallersStartingOnItsDaysAcrossMidnightAndAMonthEnd) {
  auto add = [&](const std::string& owner, const std::string& description, const std::string& start,
                 const std::string& end) {
    Insert("INSERT INTO qmAppointments (OwnerId, Description, StartDate, EndDate) VALUES (" + owner + ", '" +
           description + "', '" + start + "', '" + end + "')");
  };
  add(Clerk(), "late on the last day", "2026-01-31 23:30", "2026-02-01 00:30");
  add(Clerk(), "early on the first day", "2026-02-01 00:15", "2026-02-01 01:00");
  add(Clerk(), "the day before", "2026-01-30 23:59", "2026-01-31 00:10");
  add(Clerk(), "begun before, ending inside", "2026-01-30 22:00", "2026-01-31 01:00");
  add(Clerk(), "the day after", "2026-02-02 00:00", "2026-02-02 01:00");
  add(Admin(), "another owner", "2026-02-01 09:00", "2026-02-01 10:00");

  std::int32_t total = -1;
  TResultCode code{};
  const data::DataStream page = Decoded(service_.GetAppointmentsDA(
      clerk_->AuthenticationCode, 1, 50, "StartDate", At(2026, 1, 31, 18, 0), At(2026, 2, 1, 6, 0), total, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(total, 2);
  const data::Dataset* appointments = page.FindDataset("Appointments");
  ASSERT_NE(appointments, nullptr);
  ASSERT_EQ(appointments->rows.size(), 2u);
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
  const auto answer = Decoded(service_.UpdateAppointmentsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Appointments", {{ChangeKind::kUpdate, own, {{"Description", "mine, moved"}}},
                                        {ChangeKind::kUpdate, other, {{"Description", "taken"}}}})})
          .get(),
      code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT Description FROM qmAppointments WHERE Id = " + std::to_string(own)), "mine, moved");
  EXPECT_EQ(Sql("SELECT Description FROM qmAppointments WHERE Id = " + std::to_string(other)), "his");
  const data::Delta* processed = answer.FindDelta("Appointments");
  ASSERT_NE(processed, nullptr);
  ASSERT_EQ(processed->changes.size(), 1u);
  EXPECT_EQ(processed->changes[0].message, "Insufficient access to update item");

  const data::DataStream none = Decoded(service_.GetAppointmentDA(clerk_->AuthenticationCode, other, code));
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_TRUE(none.FindDataset("Appointments")->rows.empty());
}

TEST_F(People, ANewProjectWithItsTasksIsSavedInOneCallAndTheTasksCarryItsId) {
  TResultCode code{};
  service_.UpdateProjectsEx(
      clerk_->AuthenticationCode,
      Encoded({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "Move"}, {"IsPublic", false}}}}),
               DeltaOf("ProjectTasks", {{ChangeKind::kInsert, -1, {{"ProjectId", -1}, {"Description", "Pack"}}},
                                        {ChangeKind::kInsert, -2, {{"ProjectId", -1}, {"Description", "Carry"}}}})})
          .get(),
      code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
  const std::string project = Sql("SELECT Id FROM qmProjects WHERE ProjectName = 'Move' AND OwnerId = " + Clerk());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmTasks WHERE OwnerId = " + Clerk() + " AND ProjectId = " + project), "2");
}

TEST_F(People, ProjectSavesKeepTheAcceptedChangesAndTaskSavesUndoTheWholeCall) {
  const std::string others = std::to_string(Insert(
      "INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Private')"));
  const std::string task = std::to_string(Insert(
      "INSERT INTO qmTasks (OwnerId, IsPublic, Description) VALUES (" + Admin() + ", 0, 'Private task')"));
  TResultCode code{};
  service_.UpdateProjectsEx(clerk_->AuthenticationCode,
                            Encoded({DeltaOf("Projects", {{ChangeKind::kInsert, -1, {{"ProjectName", "Kept"}}},
                                                          {ChangeKind::kUpdate, std::stoi(others), {{"ProjectName", "Taken"}}}})})
                                .get(),
                            code);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE ProjectName = 'Kept'"), "1");
  EXPECT_EQ(Sql("SELECT ProjectName FROM qmProjects WHERE Id = " + others), "Private");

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
  Insert("INSERT INTO qmContacts (FileAs, Organization) VALUES ('Worker', 'First')");
  auto ids = [](std::initializer_list<std::string> list) {
    auto array = std::make_unique<contract::TIds>();
    for (const std::string& id : list) array->AddItem(std::stoi(id));
    return array;
  };

  const auto helpdesk = served_.AddUser("Desk", {TModuleCode::modHelpDesk});
  EXPECT_EQ(service_.MergeOrganizations(helpdesk->AuthenticationCode, ids({first}).get(), std::stoi(target)),
            TResultCode::VEX_RESULT_ACCESS_DENIED);

  EXPECT_EQ(service_.MergeOrganizations(clerk_->AuthenticationCode, ids({first, target, second}).get(), std::stoi(target)),
            TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id IN (" + first + ", " + second + ")"), "0");
  EXPECT_EQ(Sql("SELECT IsVendor FROM qmOrganizations WHERE Id = " + target), "1");
  EXPECT_EQ(Sql("SELECT Organization FROM qmContacts WHERE FileAs = 'Worker'"), "Target");
  EXPECT_EQ(Sql("SELECT count(*) FROM qmAliases WHERE ItemId = " + target), "2");

  // A merge that fails in the database undoes the merges of the call before it.
  const std::string third = std::to_string(Insert("INSERT INTO qmOrganizations (Description) VALUES ('Third')"));
  Sql("CREATE FUNCTION refuse_locked() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
      "IF OLD.Description = 'Locked' THEN RAISE EXCEPTION 'locked'; END IF; RETURN OLD; END $$");
  Sql("CREATE TRIGGER refuse_locked BEFORE DELETE ON qmOrganizations FOR EACH ROW EXECUTE FUNCTION refuse_locked()");
  EXPECT_ANY_THROW(service_.MergeOrganizations(clerk_->AuthenticationCode, ids({third, locked}).get(), std::stoi(target)));
  EXPECT_EQ(Sql("SELECT count(*) FROM qmOrganizations WHERE Id IN (" + third + ", " + locked + ")"), "2");
}

TEST_F(People, AContactIsReadOnlyWithReadRightsOnIt) {
  const std::int32_t private_contact =
      Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Admin() + ", 'Private')");
  const std::int32_t own = Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Clerk() + ", 'Own')");
  TResultCode code{};
  EXPECT_TRUE(Decoded(service_.GetContactDA(clerk_->AuthenticationCode, private_contact, code))
                  .FindDataset("Contacts")->rows.empty());
  EXPECT_EQ(code, TResultCode::VEX_RESULT_ACCESS_DENIED);
  EXPECT_EQ(Decoded(service_.GetContactDA(clerk_->AuthenticationCode, own, code)).FindDataset("Contacts")->rows.size(), 1u);
  EXPECT_EQ(code, TResultCode::VEX_RESULT_OK);
}

TEST_F(People, AUsersContactIsChangedOnlyByHimOrAnAdministrator) {
  const std::int32_t plain = Insert("INSERT INTO qmContacts (OwnerId, FileAs) VALUES (" + Admin() + ", 'Plain')");
  auto rename = [&](const std::string& token, std::int32_t id, const std::string& name) {
    TResultCode code{};
    service_.UpdateContactsEx(token, Encoded({DeltaOf("Contacts", {{ChangeKind::kUpdate, id, {{"FileAs", name}}}})}).get(),
                              code);
    return Sql("SELECT FileAs FROM qmContacts WHERE Id = " + std::to_string(id));
  };
  EXPECT_EQ(rename(clerk_->AuthenticationCode, served_.Admin().Id, "Renamed by the clerk"),
            Sql("SELECT FileAs FROM qmUsers WHERE Id = " + Admin()));
  EXPECT_EQ(rename(clerk_->AuthenticationCode, plain, "Plain, renamed"), "Plain, renamed");
  EXPECT_EQ(rename(clerk_->AuthenticationCode, clerk_->Id, "Clerk himself"), "Clerk himself");
  EXPECT_EQ(rename(served_.AdminToken(), clerk_->Id, "Clerk, by the administrator"), "Clerk, by the administrator");
}

TEST_F(People, AQuickProjectIsOneTheCallerMaySeeOrHisOwnNewOne) {
  const std::int32_t shared =
      Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 1, 'Shared')");
  Insert("INSERT INTO qmProjects (OwnerId, IsPublic, ProjectName) VALUES (" + Admin() + ", 0, 'Hidden')");
  std::int32_t id = 0;
  EXPECT_EQ(service_.QuickCreateProject(clerk_->AuthenticationCode, "Shared", id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(id, shared);
  EXPECT_EQ(service_.QuickCreateProject(clerk_->AuthenticationCode, "Hidden", id), TResultCode::VEX_RESULT_OK);
  EXPECT_EQ(Sql("SELECT OwnerId FROM qmProjects WHERE Id = " + std::to_string(id)), Clerk());
  EXPECT_EQ(Sql("SELECT count(*) FROM qmProjects WHERE ProjectName = 'Hidden'"), "2");
}

}  // namespace
}  // namespace vex::service::testing
