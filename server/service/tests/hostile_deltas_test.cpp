// The delta-applying operations under streams a hostile or broken client sends: memory bounded
// and given back, values checked against their fields' types, and a call that cannot apply
// one of its changes keeping none of them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <limits>

#include "platform/rpc/errors.h"
#include "server/service/tests/support/service_conversation.h"
#include "server/service/tests/support/streams.h"
#include "server/service/service_areas.h"
#include "server/service/tests/support/test_cluster.h"

namespace vex::service::testing {
namespace {

using contract::TResultCode;
using data::ChangeKind;
using data::FieldType;

// Copies the bytes into a new rpc::Binary that the caller owns, so a test can send exact raw
// bytes, NULs included, where a Delta would not encode them.
std::unique_ptr<rpc::Binary> BinaryOf(std::string_view bytes) {
  auto binary = std::make_unique<rpc::Binary>();
  binary->data.assign(bytes.begin(), bytes.end());
  return binary;
}

// Builds one insert change with id 1. Its old_values row is as wide as values but left default,
// and new_values takes the values given, so both rows have one entry per value.
data::Change InsertOf(data::Row values) {
  data::Change change;
  change.id = 1;
  change.kind = ChangeKind::kInsert;
  change.old_values = data::Row(values.size());
  change.new_values = std::move(values);
  return change;
}

// Each test gets its own ServedService, so the tables and EventLog.txt it checks hold only that
// test's effects.
class HostileDeltas : public ::testing::Test {
 protected:
  // UpdateData's error text; fails the test when the call succeeds.
  std::string UpdateDataError(const rpc::Binary& stream) {
    TResultCode code{};
    try {
      service_.UpdateData(served_.AdminToken(), &stream, code);
    } catch (const rpc::ServerException& e) {
      return e.ServerMessage();
    }
    // A success is recorded as a non-fatal failure and returns "", so the caller's comparison
    // fails too while the test runs on.
    ADD_FAILURE() << "the call succeeded";
    return "";
  }
  // Returns the query's single value as text, so counts compare as strings such as "0".
  std::string Query(const std::string& sql) { return QueryValue(served_.Catalog(), sql); }

  ServedService served_;
  // Binds to served_, which must already be built; declaring served_ first guarantees that.
  contract::IVexService& service_ = served_.Service();
};

TEST_F(HostileDeltas, ADatasetWithoutFieldsAndMillionsOfRowsIsRefused) {
  // Magic, version 1, one entry: a dataset "" without fields and 10,000,000 rows.
  const std::string bytes("VXDS\x01\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x80\x96\x98\x00", 24);
  // Uses find rather than equality, so the error text only has to contain this phrase.
  EXPECT_NE(UpdateDataError(*BinaryOf(bytes)).find("row count 10000000 for a dataset without fields"),
            std::string::npos);
}

// One refused delta: name gives the test's suffix and its printed form, and message is the exact
// error text expected.
struct MistypedCase {
  std::string name;
  data::Delta delta;
  std::string message;
};

// Makes gtest show a failing case by its name rather than a dump of its bytes.
void PrintTo(const MistypedCase& c, std::ostream* out) { *out << c.name; }

class MistypedValues : public HostileDeltas, public ::testing::WithParamInterface<MistypedCase> {};

// Refused before any statement: the database refuses nothing, and the log holds no line of it.
TEST_P(MistypedValues, FailTheCallNamingTheFieldAndStoreNothing) {
  EXPECT_EQ(UpdateDataError(*Encoded({GetParam().delta})), GetParam().message);
  // Neither check's table may hold the refused row, so no case stored anything before its call
  // failed.
  EXPECT_EQ(Query("SELECT count(*) FROM qmGroups"), "0");
  EXPECT_EQ(Query("SELECT count(*) FROM qmCurrencies WHERE Description = 'Mistyped'"), "0");
  // A "Database error" line would mean a statement reached the database despite the refusal.
  const std::string log = served_.Host().Folder().ReadFile("EventLog.txt");
  EXPECT_EQ(log.find("Database error"), std::string::npos) << log;
}

// Shared by the NaN and NUL cases. Description holds up to 50 characters, CurrencySymbol 1 and
// Abbreviation 3.
data::Fields CurrencyFields() {
  return {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"Description", FieldType::kString, 50, 0},
          {"CurrencySymbol", FieldType::kString, 1, 0},  {"Abbreviation", FieldType::kString, 3, 0},
          {"DefaultExchange", FieldType::kDouble, 0, 0}};
}

// Byte positions in the messages count from 1. In "Gr\xF6\xDF" 0xF6 has index 2 and is reported as
// byte 3; in "Mist\0yped" the NUL has index 4 and is byte 5. The literal is split after \xDF
// because a hex escape would otherwise swallow the following "e", and the NUL string passes its
// length 9 so it is not cut at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistypedValues,
    ::testing::Values(
        MistypedCase{"BlobForAString",
                     {"Groups",
                      {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"GroupName", FieldType::kBlob, 0, 0}},
                      {InsertOf({-1, data::Blob{'x', 'y'}})}},
                     "Value blob of 2 bytes does not fit the string field \"GroupName\" of \"Groups\""},
        MistypedCase{"NaNForMoney",
                     {"Currencies", CurrencyFields(),
                      {InsertOf({-1, "Mistyped", "$", "MIS", std::numeric_limits<double>::quiet_NaN()})}},
                     "Value nan does not fit the double field \"DefaultExchange\" of \"Currencies\""},
        MistypedCase{"BytesThatAreNotUtf8",
                     {"Groups",
                      {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"GroupName", FieldType::kString, 50, 0}},
                      {InsertOf({-1, "Gr\xF6\xDF" "e"})}},
                     "The value of \"GroupName\" is not text: byte 3 (0xF6) is not UTF-8"},
        MistypedCase{"Nul",
                     {"Currencies", CurrencyFields(), {InsertOf({-1, std::string("Mist\0yped", 9), "$", "MIS", 1.0})}},
                     "The value of \"Description\" is not text: byte 5 is a NUL"}),
    [](const auto& info) { return info.param.name; });

// The summary's delete would apply; its insert takes a field the summary does not carry.
TEST_F(HostileDeltas, AnInsertMissingAFieldFailsTheCallAndItsDeleteIsUndone) {
  // RETURNING Id makes the insert answer the new machine's id as text.
  const std::string id = Query("INSERT INTO qmMachines (MachineName) VALUES ('Kept') RETURNING Id");
  data::Schema schema;
  // Takes MachineSummary's fields from the schema the service registers, so the delta carries
  // exactly the server's field list.
  RegisterServiceSchema(schema);
  const data::Fields& fields = schema.GetDataset("MachineSummary").fields;
  const std::size_t key = data::FieldIndex(fields, "Id", "MachineSummary");
  data::Row kept(fields.size()), added(fields.size());
  kept[key] = std::stoi(id);
  added[key] = -1;
  // A delete with id 2 whose old row names the kept machine. It comes before the insert, so
  // undoing it can be seen once the insert fails.
  data::Change remove{2, ChangeKind::kDelete, data::ChangeStatus::kPending, "", kept, data::Row(fields.size())};
  const data::Delta delta{"MachineSummary", fields, {remove, InsertOf(added)}};

  EXPECT_EQ(UpdateDataError(*Encoded({delta})),
            "Business processor \"bizMachineSummary\" cannot apply insert changes: \"Insert_Machines\" takes the "
            "field \"SuiteMask\", which \"MachineSummary\" does not carry");
  // The row still counts as unarchived under its id, so nothing of the delete remained after the
  // call failed.
  EXPECT_EQ(Query("SELECT count(*) FROM qmMachines WHERE IsArchived = 0 AND Id = " + id), "1");
}

// Resident pages are the second field of /proc/self/statm, multiplied by the page size. Nothing
// uses it when the sanitizer branch below compiles the test out.
[[maybe_unused]] std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A stream of many small values takes tens of megabytes to decode, then the call fails; the
// server (in this process) gives the memory back each time instead of keeping it.
TEST_F(HostileDeltas, RepeatedLargeRequestsLeaveTheServersMemoryWhereItStarted) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#else
  // No business processor exists for this dataset, so each call decodes the whole stream and then
  // fails.
  data::Delta delta{"NoSuchDataset",
                    {{"Id", FieldType::kInt32, 0, data::kFieldKey}, {"Name", FieldType::kString, 50, 0}},
                    {}};
  for (int i = 0; i < 200'000; ++i) delta.changes.push_back(InsertOf({i, "name " + std::to_string(i)}));
  const auto stream = Encoded({delta});
  // Frees the test's own copy of the changes before the baseline is read, leaving only the encoded
  // stream.
  delta = {};
  const std::size_t start = ResidentBytes();
  // Eight calls, so memory kept by each one would add up far past the allowance.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(UpdateDataError(*stream), "Cannot find a business processor for delta \"NoSuchDataset\"");
  }
  // The allowance is 24u << 20, which is 24 MiB above the starting figure.
  EXPECT_LT(ResidentBytes(), start + (24u << 20)) << "started at " << start;
#endif
}

}  // namespace
}  // namespace vex::service::testing
