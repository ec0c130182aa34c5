// Every dataset opens on the fixture with sample parameters, finds rows, and PostgreSQL
// describes its columns with the declared names, in the declared order, of a kind that fits
// each declared type, and then the columns of its order keys, each keying a field it has.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <set>

#include "server/service/service_areas.h"
#include "server/service/schema/tests/service_database.h"
#include "vex/data/names.h"

namespace vex::service {
namespace {

using data::FieldType;
using data::NamedValues;
using data::Value;

// Parameters not named here take the integer 1, the id of most fixture rows.
const std::map<std::string, NamedValues> kSampleParameters = {
    {"VerifyLogon", {{"aUserName", "TECH"}, {"aPassword", "digest"}}},
    {"UsersInGroups", {{"aGroupIds", 1}}},
    {"ItemShares", {{"UserId", 1}, {"ItemId", 1}, {"ItemType", "qmTasks"}}},
    {"CustomerReferences", {{"aId", 2}}},
    {"CustomerActivity", {{"aCustomerId", 2}, {"aCustomerType", "qmContacts"}}},
    {"ProjectByName", {{"aProjectName", "Rollout"}}},
    {"References", {{"AItemType", "qmTasks"}, {"AItemId", 1}}},
    {"ActivityHistory", {{"AItemType", "qmTasks"}, {"AItemId", 1}}},
    {"OpenHelpcallSummary", {{"aExclude", 1}}},
    {"HelpcallActivity", {{"ACallId", 10000}, {"ATimeOffset", 60}}},
    {"CustomersActivity", {{"ACallId", 10000}, {"ATimeOffset", 60}}},
    {"SupportRequests", {{"aArchived", 0}}},
    {"MessagesWithStatus", {{"aStatus", 3}}},
    {"FolderMessages", {{"aFolderId", -1}, {"aTimeOffset", 0}}},
    {"Attachments", {{"AItemId", 1}, {"AItemType", "qmMessages"}}},
    {"RemoteNameExistsOnNetwork", {{"aRemoteName", "PC-1"}, {"aNetworkId", 1}}},
    {"MachineExistsOnNetwork", {{"aMachineName", "pc-1"}, {"aNetworkId", 1}}},
    {"ProductByPublisher", {{"aDescription", "Editor"}, {"aVersion", "1.0"}, {"aPublisher", "Acme"}}},
    {"ProductWithoutPublisher", {{"aDescription", "Viewer"}, {"aVersion", "2.0"}}},
    {"SoftwareContract", {{"aId", 2}}},
    {"NetworkMachinesToAudit",
     {{"aIncludeManual", 1}, {"aIncludeNetworked", 0}, {"aIncludeSnapshots", 0}, {"aNetworkId", 1}}},
    {"VerifyMonitorLogon", {{"aNetworkId", 1}, {"aMonitorName", "mon-1"}}},
};

// Builds one value for each name in sql.params: where the dataset has an entry in
// kSampleParameters naming that parameter, its value is used, and any other parameter takes the
// integer 1. For example, HelpcallActivity's ACallId gets 10000, and a dataset with no entry at
// all gets 1 for every parameter.
NamedValues SampleParameters(const std::string& dataset, const data::ParsedSql& sql) {
  NamedValues values;
  auto sample = kSampleParameters.find(dataset);
  for (const std::string& name : sql.params) {
    // The end check comes first, since calling Find through the end iterator would be undefined.
    const Value* given = sample == kSampleParameters.end() ? nullptr : sample->second.Find(name);
    values.Set(name, given != nullptr ? *given : Value(1));
  }
  return values;
}

// The PostgreSQL types a field of each kind is read from; bit columns are smallint.
bool Fits(FieldType type, const std::string& pg_type) {
  // Keyed by declared type. at() throws std::out_of_range for a FieldType with no entry, so a new
  // type needs a row here before any dataset declares it. kString and kMemo both accept text,
  // while int2 fits both kInt32 and kBoolean.
  static const std::map<FieldType, std::set<std::string>> kFits = {
      {FieldType::kInt32, {"int2", "int4"}},
      {FieldType::kInt64, {"int8"}},
      {FieldType::kDouble, {"float4", "float8", "numeric"}},
      {FieldType::kBoolean, {"int2"}},
      {FieldType::kDateTime, {"timestamp"}},
      {FieldType::kString, {"varchar", "bpchar", "citext", "text"}},
      {FieldType::kMemo, {"text"}},
      {FieldType::kBlob, {"bytea"}},
  };
  // The match is exact against typname, so only the listed names fit.
  return kFits.at(type).contains(pg_type);
}

// Lets unique_ptr free each PGresult with PQclear when the Result leaves scope, also when an
// ASSERT returns from the test early.
struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Flattens every table from DatasetTables into one list of names, and each name becomes one
// instance of the parameterized test below.
std::vector<std::string> DatasetNames() {
  std::vector<std::string> names;
  for (auto table : DatasetTables()) {
    for (const DatasetRow& row : table) names.emplace_back(row.name);
  }
  return names;
}

class DatasetTest : public testing::ServiceDatabaseTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Returns the typname for the oid the described column reports, since Fits compares names rather
  // than oids.
  std::string TypeName(Oid type) {
    return Query("SELECT typname FROM pg_type WHERE oid = " + std::to_string(type));
  }
};

// Opens the dataset through the schema with sample parameters and expects rows on the fixture. It
// then prepares the same statement text directly on the PostgreSQL connection and checks its
// described columns against the declaration.
TEST_P(DatasetTest, OpensOnTheFixtureWithItsFieldsInOrderAndOfTheirTypes) {
  // The fixture is loaded before opening, since the row check depends on its rows.
  LoadFixture();
  const data::DatasetDef& def = Schema().GetDataset(GetParam());
  // Parsing gives both the text PostgreSQL prepares and the parameter names SampleParameters
  // fills.
  const data::ParsedSql sql = data::ParseNamedParameters(def.sql);

  const data::Dataset dataset = Schema().OpenDataset(Db(), def.name, SampleParameters(def.name, sql));
  EXPECT_FALSE(dataset.rows.empty()) << "no row on the fixture";

  // No parameter types are given, so the server infers the type of each parameter from the
  // statement.
  const Result prepared(PQprepare(Pg(), "dataset", sql.text.c_str(), 0, nullptr));
  ASSERT_EQ(PQresultStatus(prepared.get()), PGRES_COMMAND_OK) << PQresultErrorMessage(prepared.get());
  const Result described(PQdescribePrepared(Pg(), "dataset"));
  // The statement's columns are the declared fields first, then one per order key. For example, 5
  // fields and 2 keys must describe 7 columns, the keys being columns 5 and 6. ASSERT stops here
  // because both loops below index columns by that layout.
  ASSERT_EQ(PQnfields(described.get()), static_cast<int>(def.fields.size() + def.order_keys.size()));
  for (std::size_t k = 0; k < def.order_keys.size(); ++k) {
    const int column = static_cast<int>(def.fields.size() + k);
    EXPECT_TRUE(data::EqualsIgnoringCase(PQfname(described.get(), column), def.order_keys[k].column))
        << "column " << column << " is " << PQfname(described.get(), column) << ", the order key "
        << def.order_keys[k].column;
    // Each key must name one of the declared fields, as FindField finds it.
    EXPECT_TRUE(data::FindField(def.fields, def.order_keys[k].field).has_value())
        << "no field " << def.order_keys[k].field;
  }
  for (std::size_t f = 0; f < def.fields.size(); ++f) {
    const data::FieldDef& field = def.fields[f];
    const int column = static_cast<int>(f);
    // Names are compared ignoring case, as PostgreSQL folds unquoted identifiers to lower case.
    EXPECT_TRUE(data::EqualsIgnoringCase(PQfname(described.get(), column), field.name))
        << "column " << f << " is " << PQfname(described.get(), column) << ", the field " << field.name;
    const std::string type = TypeName(PQftype(described.get(), column));
    EXPECT_TRUE(Fits(field.type, type)) << field.name << " is declared " << data::FieldTypeName(field.type)
                                        << " but reads " << type;
  }
}

// Each dataset name is used as its test's name, so it must consist of characters gtest accepts in
// a test name.
INSTANTIATE_TEST_SUITE_P(Every, DatasetTest, ::testing::ValuesIn(DatasetNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace vex::service
