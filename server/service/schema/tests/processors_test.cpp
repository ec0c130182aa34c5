// The service's processors through the platform's engine, with stand-in handlers for the few
// names these deltas need: round trips with temporary ids, the refusals of changes that have
// no statement or a handler no area registered, and the failed call of a delta that lacks a
// field its command takes.
#include <gtest/gtest.h>

#include "server/service/schema/service_processors.h"
#include "server/service/schema/tests/service_database.h"

namespace vex::service {
namespace {

using data::Change;
using data::ChangeContext;
using data::ChangeKind;
using data::ChangeStatus;
using data::Delta;
using data::Row;
using data::Value;

constexpr std::int32_t kOwner = 1;

// Builds a fresh registry under the handler names the tested processors look up. A processor
// naming a handler left out here, such as bizHelpcallsBeforeProcessChange, has its changes
// refused, and the refusal cases rely on that.
data::HandlerRegistry StandInHandlers() {
  data::HandlerRegistry handlers;
  // Does nothing; it is registered only so that a processor naming it is not refused.
  handlers.AddBeforeChange("ProcessIfResultOK", [](ChangeContext&) {});
  // Writes kOwner into OwnerId on inserts only, and updates and deletes pass as they came; two
  // handler names share it.
  const auto owned_item = [](ChangeContext& change) {
    if (change.Kind() == ChangeKind::kInsert) change.SetNewValue("OwnerId", kOwner);
  };
  handlers.AddBeforeChange("ProcessItemChange", owned_item);
  handlers.AddBeforeChange("bizTasksBeforeProcessChange", owned_item);
  handlers.AddBeforeChange("SetPNPDeviceId", [](ChangeContext&) {});
  // Inserts stay in the delta that goes back, so that the client learns their ids.
  handlers.AddAfterChange("OKProcessChange", [](ChangeContext& change) {
    // Because only non-inserts are marked removable, a processor using this handler keeps its
    // inserts in the returned delta.
    if (change.Kind() != ChangeKind::kInsert) change.MarkRemovable();
  });
  // Records an insert's new id in the call, then marks every change removable, inserts too. The
  // task test therefore gets back an empty change list and learns its id from call_.ids instead.
  handlers.AddAfterChange("OKAndRecordId", [](ChangeContext& change) {
    if (change.Kind() == ChangeKind::kInsert) change.RecordNewId();
    change.MarkRemovable();
  });
  return handlers;
}

// Each test gets its own database, schema, registry and call. handlers_ is declared before
// processors_ so the registry exists when the processors are built, and the base constructor has
// registered the schema before either member is initialized.
class ProcessorTest : public testing::ServiceDatabaseTest {
 protected:
  // Inserts contact 1 with its user config; OVERRIDING SYSTEM VALUE forces Id 1 into the identity
  // column so it matches kOwner. Only the task test calls this.
  void AddOwner() {
    Db().ExecuteBatch(
        "INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Owner');"
        "INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'owner')");
  }

  // A row of the dataset's fields, null but for the values named.
  Row RowOf(const std::string& dataset, std::initializer_list<std::pair<std::string, Value>> values) {
    // The row is as wide as the dataset's field list, and each named value goes to its field's
    // position; naming a field twice leaves the later value.
    const data::Fields& fields = Schema().GetDataset(dataset).fields;
    Row row(fields.size());
    for (const auto& [name, value] : values) row[data::FieldIndex(fields, name, dataset)] = value;
    return row;
  }

  // The delta carries the dataset's field list beside its changes, so row positions can be matched
  // to fields.
  Delta DeltaOf(const std::string& dataset, std::vector<Change> changes) {
    return Delta{dataset, Schema().GetDataset(dataset).fields, std::move(changes)};
  }

  // All deltas go through one engine call that shares the fixture's call_, which is where the task
  // test reads the recorded ids.
  std::vector<Delta> Apply(std::vector<Delta> deltas) {
    return processors_.Engine().Apply(Db(), deltas, call_);
  }

  data::HandlerRegistry handlers_ = StandInHandlers();
  ServiceProcessors processors_{Schema(), handlers_};
  data::ApplyCall call_;
};

// A pending insert whose old values are an all-null row as wide as the new ones; Update and Delete
// have the same shape, and a delete's new values are the null row.
Change Insert(Row values) { return {1, ChangeKind::kInsert, ChangeStatus::kPending, "", Row(values.size()), values}; }
Change Update(Row old_values, Row new_values) {
  return {2, ChangeKind::kUpdate, ChangeStatus::kPending, "", std::move(old_values), std::move(new_values)};
}
Change Delete(Row old_values) {
  return {3, ChangeKind::kDelete, ChangeStatus::kPending, "", old_values, Row(old_values.size())};
}

// The task comes in under the temporary id -1; OKAndRecordId maps it to the stored id, and the
// later update and delete must name that stored id, not -1.
TEST_F(ProcessorTest, ATaskIsInsertedUnderATemporaryIdThenUpdatedThenArchived) {
  AddOwner();
  Row task = RowOf("Tasks", {{"Id", -1}, {"IsPublic", true}, {"InheritsPermissions", true},
                             {"Description", "Install"}, {"Completed", false}, {"Scheduled", 0},
                             {"Revised", 0}, {"ElapsedTime", 0}});
  const std::vector<Delta> inserted = Apply({DeltaOf("Tasks", {Insert(task)})});
  EXPECT_TRUE(inserted.at(0).changes.empty());  // applied and removed by OKAndRecordId
  const std::string id = Query("SELECT Id FROM qmTasks");
  // For a stored id of 1 the recorded text reads "qmTasks;-1;1": the table, the temporary id, then
  // the stored id.
  EXPECT_EQ(call_.ids.Text(), "qmTasks;-1;" + id);
  EXPECT_EQ(Query("SELECT OwnerId, Description FROM qmTasks"), "1|Install");

  Row stored = task;
  // Position 0 is taken to be Id here, as the currency and disk tests also assume.
  stored[0] = std::stoi(id);
  Row renamed = stored;
  renamed[data::FieldIndex(Schema().GetDataset("Tasks").fields, "Description", "Tasks")] = Value("Configure");
  Apply({DeltaOf("Tasks", {Update(stored, renamed)})});
  EXPECT_EQ(Query("SELECT Description, IsArchived FROM qmTasks"), "Configure|0");

  // The delete leaves the row in place and sets IsArchived to 1; had the row been removed, the
  // query would return empty.
  Apply({DeltaOf("Tasks", {Delete(renamed)})});
  EXPECT_EQ(Query("SELECT Description, IsArchived FROM qmTasks"), "Configure|1");
}

// The insert under temporary id -7 comes back applied, with position 0 replaced by the identity
// the database assigned.
TEST_F(ProcessorTest, AnInsertedCurrencyComesBackWithItsIdentityAndStoredDefaults) {
  const std::vector<Delta> processed =
      Apply({DeltaOf("Currencies", {Insert(RowOf("Currencies", {{"Id", -7}, {"Description", "Euro"}}))})});

  ASSERT_EQ(processed.at(0).changes.size(), 1u);  // bizCurrencies keeps its changes
  const Change& change = processed[0].changes[0];
  EXPECT_EQ(change.status, ChangeStatus::kApplied);
  EXPECT_EQ(Value(std::stoi(Query("SELECT Id FROM qmCurrencies"))), change.new_values[0]);
  EXPECT_EQ(change.new_values[2], Value());  // the statement wrote the NULL it was given
}

// LoadFixture's identity reset leaves qmDisks' next id at 2, since the highest id given is 1, and
// device 2 is machine 1's network adapter. The new disk's id therefore names a device of machine
// 1, while its own device 5 is on machine 2, so a row read back by that id from the devices would
// carry machine 1.
TEST_F(ProcessorTest, AnInsertedDiskIsReadBackFromTheDisksNotFromTheDevices) {
  LoadFixture();
  Db().ExecuteBatch("INSERT INTO qmPNPDevices (Id, DeviceType, MachineId) OVERRIDING SYSTEM VALUE VALUES (5, 'Disk', 2)");
  const std::vector<Delta> processed = Apply(
      {DeltaOf("Disks", {Insert(RowOf("Disks", {{"Id", -1}, {"MachineId", 2}, {"PNPDeviceId", 5}, {"DiskSize", 10}}))})});

  ASSERT_EQ(processed.at(0).changes.size(), 1u);
  const Row& disk = processed[0].changes[0].new_values;
  const std::string id = Query("SELECT Id FROM qmDisks WHERE PNPDeviceId = 5");
  // The disk's id is also a device's, of another machine.
  ASSERT_EQ(Query("SELECT MachineId FROM qmPNPDevices WHERE Id = " + id), "1");
  EXPECT_EQ(disk, RowOf("Disks", {{"Id", std::stoi(id)}, {"MachineId", 2}, {"PNPDeviceId", 5},
                                  {"DiskSize", std::int64_t{10}}}));
}

// Machine 2 comes from the fixture, and IsAudited is set outside the delta; renamed[1] assumes
// MachineName is the dataset's second field.
TEST_F(ProcessorTest, ADisconnectedMachineIsRenamedAndKeepsItsAuditedFlag) {
  LoadFixture();
  Db().ExecuteBatch("UPDATE qmMachines SET IsAudited = 1 WHERE Id = 2");
  const Row stored = RowOf("DisconnectedMachines", {{"Id", 2}, {"MachineName", "Loose"}, {"AlertLevel", 0},
                                                    {"AuditMethod", 1}, {"AlertStatus", 0}});
  Row renamed = stored;
  renamed[1] = Value("Found");
  const std::vector<Delta> processed = Apply({DeltaOf("DisconnectedMachines", {Update(stored, renamed)})});

  EXPECT_EQ(processed.at(0).changes.at(0).status, ChangeStatus::kApplied);
  EXPECT_EQ(Query("SELECT MachineName, IsAudited FROM qmMachines WHERE Id = 2"), "Found|1");
}

// One refused insert: name labels the instantiated test, dataset picks the processor, and message
// is the exact text expected on the failed change.
struct RefusalCase {
  std::string name;
  std::string dataset;
  std::string message;
};

// Lets gtest print a case by its name.
void PrintTo(const RefusalCase& refusal, std::ostream* out) { *out << refusal.name; }

class RefusalTest : public ProcessorTest, public ::testing::WithParamInterface<RefusalCase> {};

// An all-null insert into each dataset comes back as its one change, failed with the case's
// message.
TEST_P(RefusalTest, AnInsertIsRefusedBeforeAnythingIsWritten) {
  const std::vector<Delta> processed = Apply({DeltaOf(GetParam().dataset, {Insert(RowOf(GetParam().dataset, {}))})});

  ASSERT_EQ(processed.at(0).changes.size(), 1u);
  EXPECT_EQ(processed[0].changes[0].status, ChangeStatus::kFailed);
  EXPECT_EQ(processed[0].changes[0].message, GetParam().message);
}

// For Monitors the engine stops at the missing before-change handler; the after-change handler is
// reached only in AMissingAfterChangeHandlerRefusesTheChangeToo, which registers the former.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusalCase{"ProcessorWithoutAnInsertStatement", "Alerts",
                    "Business processor \"bizAlerts\" has no statement for insert changes"},
        RefusalCase{"HandlerNoAreaRegistered", "Helpcalls",
                    "The handler \"bizHelpcallsBeforeProcessChange\" of business processor \"bizHelpcalls\" is "
                    "not registered"},
        RefusalCase{"ReferencesGoToTheFirstProcessorThatNamesThem", "References",
                    "The handler \"bizTaskReferencesBeforeProcessChange\" of business processor "
                    "\"bizTaskReferences\" is not registered"},
        RefusalCase{"AfterChangeHandlerNoAreaRegistered", "Monitors",
                    "The handler \"bizMonitorsBeforeProcessChange\" of business processor \"bizMonitors\" is not "
                    "registered"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A summary shares the machines' commands but not all their fields: its delete applies, its
// insert cannot, and the call keeps neither.
TEST_F(ProcessorTest, ACommandTakingAFieldTheDeltaLacksFailsTheWholeCall) {
  // The fixture supplies machine 2, the row the delete names.
  LoadFixture();
  const std::string machines = Query("SELECT count(*) FROM qmMachines");
  // The delete comes first and the insert second, so the delete is applied before the insert's
  // command is found to take SuiteMask.
  const Delta delta = DeltaOf("MachineSummary", {Delete(RowOf("MachineSummary", {{"Id", 2}})),
                                                 Insert(RowOf("MachineSummary", {{"Id", -1}}))});
  try {
    Apply({delta});
    // Reached only if Apply returns, which fails the test.
    FAIL() << "no error";
  } catch (const data::DataError& e) {
    EXPECT_STREQ(e.what(),
                 "Business processor \"bizMachineSummary\" cannot apply insert changes: \"Insert_Machines\" "
                 "takes the field \"SuiteMask\", which \"MachineSummary\" does not carry");
  }
  // The count before and after match and machine 2 still exists, so the delete applied earlier was
  // not kept once the call failed.
  EXPECT_EQ(Query("SELECT count(*) FROM qmMachines"), machines);
  EXPECT_EQ(Query("SELECT count(*) FROM qmMachines WHERE Id = 2"), "1");
}

// A save refuses a text longer than the size its dataset declares for the field, so every text
// field a processor writes into a column of its table declares that column's size: a larger one
// would leave the database to fail the whole call, a smaller one would refuse what the column
// keeps. A field written to a column of another name is matched through its command's field list.
TEST_F(ProcessorTest, EveryTextFieldASaveWritesDeclaresTheSizeOfItsColumn) {
  // For each processor, lists every place a field is written: each dataset field under its own
  // name in the processor's target table, and each field that an update command's field updates
  // send to a column, possibly of another table and under another name.
  for (const ProcessorRow& row : ServiceProcessorRows()) {
    const data::ProcessorDef& processor = *processors_.Engine().Named(row.name);
    const std::string table = processors_.Engine().TargetTable(processor);
    struct Written {
      std::string field, table, column;
    };
    std::vector<Written> columns;
    for (const data::FieldDef& field : Schema().GetDataset(row.dataset).fields)
      columns.push_back({field.name, table, field.name});
    if (!row.update_command.empty()) {
      for (const data::FieldUpdate& update : Schema().GetCommand(row.update_command).field_updates)
        for (const data::UpdatedColumn& column : update.columns)
          if (!column.field.empty()) columns.push_back({column.field, update.table, column.column});
    }
    const data::Fields& fields = Schema().GetDataset(row.dataset).fields;
    for (const auto& [field_name, column_table, column] : columns) {
      // PostgreSQL keeps unquoted names lowercased in information_schema, hence lower(); the query
      // yields nothing for a column that is absent or not character varying.
      const std::string size = Query(
          "SELECT character_maximum_length FROM information_schema.columns WHERE "
          "table_schema = current_schema() AND table_name = lower('" +
          column_table + "') AND column_name = lower('" + column + "') AND data_type = 'character varying'");
      const std::optional<std::size_t> index = data::FindField(fields, field_name);
      if (size.empty() || !index) continue;  // a summary writes the fields it carries
      const data::FieldDef& field = fields[*index];
      // A field passes only as a string of exactly the column's size: a string of size 50 written
      // to a varchar(60) fails, and so does an integer field written there.
      EXPECT_TRUE(field.type == data::FieldType::kString && std::to_string(field.size) == size)
          << row.dataset << "." << field.name << " (" << data::FieldTypeName(field.type) << " " << field.size
          << ") is written to " << column_table << "." << column << " of " << size << " characters";
    }
  }
}

// The fixture's processors_ was built on handlers_, which lacks bizMonitorsBeforeProcessChange; a
// local ServiceProcessors over the extended registry lets the insert get past the before-change
// handler to the missing after-change one.
TEST_F(ProcessorTest, AMissingAfterChangeHandlerRefusesTheChangeToo) {
  data::HandlerRegistry handlers = StandInHandlers();
  handlers.AddBeforeChange("bizMonitorsBeforeProcessChange", [](ChangeContext&) {});
  ServiceProcessors processors(Schema(), handlers);
  const std::vector<Delta> processed =
      processors.Engine().Apply(Db(), {DeltaOf("Monitors", {Insert(RowOf("Monitors", {}))})}, call_);
  EXPECT_EQ(processed.at(0).changes.at(0).message,
            "The handler \"bizMonitorsAfterProcessChange\" of business processor \"bizMonitors\" is not registered");
  // No fixture is loaded, so a count of 0 shows the refused insert wrote no monitor.
  EXPECT_EQ(Query("SELECT count(*) FROM qmMonitors"), "0");
}

}  // namespace
}  // namespace vex::service
