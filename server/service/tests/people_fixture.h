// The fixture of the people and planning tests: a clerk with the calendar's rights beside the
// administrator, and the deltas and rows a client sends and reads.
#pragma once

#include <gtest/gtest.h>

#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/tests/support/test_cluster.h"
#include "vex/data/stream.h"
#include "vex/lib/date_time.h"

namespace vex::service::testing {

using contract::TModuleCode;
using contract::TResultCode;
using data::ChangeKind;
using data::Value;

using FieldValues = std::vector<std::pair<std::string, Value>>;

inline double At(int year, int month, int day, int hour, int minute) {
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

  // The table a dataset's rows are kept in.
  static std::string TableOf(const std::string& dataset) {
    if (dataset == "CustomerDetails")  // a contact's row of the customers' list
      return "(SELECT Id, 'qmContacts'::varchar AS CustomerType, FileAs::varchar AS CustomerName, Organization AS "
             "CustomerCompany, Email AS CustomerEmail, WorkPhone AS CustomerPhone FROM qmContacts) AS customer";
    return dataset == "ProjectTasks" ? "qmTasks" : "qm" + dataset;
  }

  // What a client always sends for a new row of the dataset.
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

  // A delta of the dataset's fields, each change given by kind, id and the values it sets; an
  // update carries the row as stored for its old values, as a client that read it does.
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
      if (c.kind == ChangeKind::kUpdate) {
        change.old_values = StoredRow(served_.Catalog(), TableOf(dataset), c.id, shape->fields);
        change.new_values = change.old_values;
      } else if (c.kind == ChangeKind::kDelete) {
        change.old_values[id_field] = c.id;
      }
      change.new_values[id_field] = c.id;
      if (c.kind == ChangeKind::kInsert) {
        for (const auto& [field, value] : RequiredValues(dataset)) {
          change.new_values[data::FieldIndex(shape->fields, field, dataset)] = value;
        }
      }
      // A delete describes the row it removes in its old values.
      data::Row& described = c.kind == ChangeKind::kDelete ? change.old_values : change.new_values;
      for (const auto& [field, value] : c.values) described[data::FieldIndex(shape->fields, field, dataset)] = value;
      delta.changes.push_back(change);
    }
    return delta;
  }

  // A group of these users; its id.
  std::int32_t Group(const std::string& name, const std::vector<std::int32_t>& members) {
    const std::int32_t group = Insert("INSERT INTO qmGroups (GroupName) VALUES ('" + name + "')");
    for (const std::int32_t user : members)
      Sql("INSERT INTO qmGroupUsers (GroupId, UserId) VALUES (" + std::to_string(group) + ", " + std::to_string(user) + ")");
    return group;
  }

  // A delta of "ItemShares": each change moves one group's level on the item, as the client
  // sends a row of the share list it read.
  struct ShareOf {
    std::int32_t item;
    std::int32_t group;
    std::int32_t old_level;
    std::int32_t new_level;
    ChangeKind kind = ChangeKind::kUpdate;  // an insert has no old values
  };
  data::Delta SharesDelta(const std::vector<ShareOf>& shares) {
    const data::DataStream schema = Decoded(service_.GetDatasetSchema("ItemShares"));
    data::Delta delta{"ItemShares", schema.FindDataset("ItemShares")->fields, {}};
    for (const ShareOf& share : shares) {
      data::Change change;
      change.id = static_cast<std::int32_t>(delta.changes.size()) + 1;
      change.kind = share.kind;
      change.old_values = {share.group, share.item, "group", share.old_level};
      if (share.kind == ChangeKind::kInsert) change.old_values.assign(change.old_values.size(), Value());
      change.new_values = {share.group, share.item, "group", share.new_level};
      delta.changes.push_back(change);
    }
    return delta;
  }

  // The values of one field of the dataset's rows, in their order.
  static std::vector<std::string> Column(const data::DataStream& stream, const std::string& dataset,
                                         const std::string& field) {
    const data::Dataset* rows = stream.FindDataset(dataset);
    std::vector<std::string> values;
    if (rows == nullptr) return values;
    const std::size_t index = data::FieldIndex(rows->fields, field, dataset);
    for (const data::Row& row : rows->rows) {
      const Value& value = row[index];
      values.push_back(value.IsNull() ? "" : value.IsInteger() ? std::to_string(value.AsInt64()) : value.AsString());
    }
    return values;
  }

  ServedService served_;
  contract::IVexService& service_ = served_.Service();
  std::unique_ptr<contract::TUser> clerk_;
};

}  // namespace vex::service::testing
