// The business-processor engine on a master and a detail table.
#include <gtest/gtest.h>

#include <limits>

#include "order_fixture.h"
#include "query_ids.h"
#include "test_database.h"
#include "value_printer.h"
#include "vex/data/errors.h"

namespace vex::data {
namespace {

using testing::kOwner;
using testing::LineFields;
using testing::OrderFields;
using testing::OrderProcessing;
using testing::QueryIds;
using testing::TestDatabase;

// Values follow the Orders field positions the tests index: id, OwnerId left null, description,
// amount, IsOpen set true, and two nulls. The tests read a date default at position 5.
Row OrderRow(Value id, std::string description, double amount) {
  return {id, Value(), Value(std::move(description)), amount, true, Value(), Value()};
}

// A detail row of id, owning order id, product and quantity; negative ids are temporary client
// ids.
Row LineRow(Value id, Value order_id, std::string product, int quantity) {
  return {id, order_id, Value(std::move(product)), quantity};
}

// Braced initialisation runs left to right, so values.size() sizes the null old-values row before
// values is moved.
Change Insert(std::int32_t change_id, Row values) {
  return {change_id, ChangeKind::kInsert, ChangeStatus::kPending, "", Row(values.size()), std::move(values)};
}

Change Update(std::int32_t change_id, Row old_values, Row new_values) {
  return {change_id, ChangeKind::kUpdate, ChangeStatus::kPending, "", std::move(old_values), std::move(new_values)};
}

// old_values is copied into the change and then read again for its size to build the null
// new-values row.
Change Delete(std::int32_t change_id, Row old_values) {
  return {change_id, ChangeKind::kDelete, ChangeStatus::kPending, "", old_values, Row(old_values.size())};
}

class ProcessorTest : public ::testing::Test {
 protected:
  // Every call records into the shared call_, so its id map and last identity accumulate over the
  // test.
  std::vector<Delta> Apply(std::vector<Delta> deltas) { return processing_.processors.Apply(database_.Db(), deltas, call_); }
  // at(0) throws std::out_of_range when no order has that description.
  int OrderId(const std::string& description) {
    return QueryIds(database_.Db(), "SELECT Id FROM qmOrders WHERE Description = '" + description + "'").at(0);
  }

  TestDatabase database_;
  OrderProcessing processing_;
  // Carries what Apply records for one call: the map from client ids to database ids, and the last
  // identity inserted.
  ApplyCall call_;
};

TEST_F(ProcessorTest, InsertsAMasterAndItsDetailsInOneCallWithTemporaryIds) {
  // Both lines point at order -1, the client id of the order inserted in the same call.
  const std::vector<Delta> processed = Apply(
      {Delta{"Orders", OrderFields(), {Insert(1, OrderRow(-1, "Printer", 12.5))}},
       Delta{"OrderLines", LineFields(), {Insert(2, LineRow(-5, -1, "Toner", 2)), Insert(3, LineRow(-6, -1, "Paper", 5))}}});

  const int id = OrderId("Printer");
  // Each line's OrderId was mapped from -1 to the database id of the new order.
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT OrderId FROM qmOrderLines ORDER BY Id"), (std::vector<int>{id, id}));
  // The id map prints as table;client id;database id for each entry.
  EXPECT_EQ(call_.ids.Text(), "qmOrders;-1;" + std::to_string(id));
  // The last identity is that of the last row inserted, here the second line.
  EXPECT_EQ(call_.last_identity.AsInt64(), QueryIds(database_.Db(), "SELECT max(Id) FROM qmOrderLines").at(0));

  ASSERT_EQ(processed.size(), 2u);
  ASSERT_EQ(processed[0].changes.size(), 1u);
  const Change& order = processed[0].changes[0];
  EXPECT_EQ(order.status, ChangeStatus::kApplied);
  EXPECT_EQ(order.new_values[0], Value(id));          // refreshed: the database's id
  EXPECT_EQ(order.new_values[1], Value(kOwner));      // set by the before-change handler
  EXPECT_TRUE(order.new_values[5].Holds<lib::DateTime>());  // the column default, read back
  EXPECT_TRUE(processed[1].changes.empty());          // the after-change handler removed them
}

TEST_F(ProcessorTest, UpdatesAndDeletesByTheOldKey) {
  // Order 2 owns the only line, so the delete of order 2 is what must remove it.
  database_.Run("INSERT INTO qmOrders (Id, OwnerId, Description) VALUES (1, 7, 'Old'), (2, 7, 'Gone');"
                "INSERT INTO qmOrderLines (OrderId, Product, Quantity) VALUES (2, 'Ink', 1)");
  const std::vector<Delta> processed =
      Apply({Delta{"Orders", OrderFields(),
                   {Update(1, OrderRow(1, "Old", 0), OrderRow(1, "New", 3.25)), Delete(2, OrderRow(2, "Gone", 0))}}});
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT Id FROM qmOrders WHERE Description = 'New' AND Amount = 3.25"),
            std::vector<int>{1});
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{1});
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrderLines"), std::vector<int>{0});
  ASSERT_EQ(processed[0].changes.size(), 2u);
  EXPECT_EQ(processed[0].changes[0].status, ChangeStatus::kApplied);
  EXPECT_EQ(processed[0].changes[0].new_values[1], Value(7));  // refreshed from the row
  EXPECT_EQ(processed[0].changes[1].status, ChangeStatus::kApplied);
}

TEST_F(ProcessorTest, ARefusedChangeComesBackFailedWithItsMessageAndTheOthersApply) {
  const std::vector<Delta> processed = Apply({Delta{
      "Orders", OrderFields(), {Insert(1, OrderRow(-1, testing::kRefusedDescription, 1)), Insert(2, OrderRow(-2, "Fine", 1))}}});
  const std::vector<Change>& changes = processed[0].changes;
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].status, ChangeStatus::kFailed);
  EXPECT_EQ(changes[0].message, testing::kRefusal);
  EXPECT_EQ(changes[0].new_values[0], Value(-1));
  EXPECT_EQ(changes[1].status, ChangeStatus::kApplied);
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{1});
}

TEST_F(ProcessorTest, ADatabaseErrorRollsTheWholeCallBack) {
  const std::vector<Delta> deltas = {
      Delta{"Orders", OrderFields(), {Insert(1, OrderRow(-1, "Printer", 1))}},
      Delta{"OrderLines", LineFields(), {Insert(2, LineRow(-5, -1, "Toner", 2)), Insert(3, LineRow(-6, -1, "Nothing", 0))}}};
  try {
    // A database error does not become a failed change: it escapes Apply and ends the transaction,
    // so the order inserted earlier is gone too.
    Apply(deltas);
    FAIL() << "no error";
  } catch (const DatabaseError& e) {
    EXPECT_EQ(e.SqlState(), "23514");  // the quantity check
  }
  EXPECT_FALSE(database_.Db().InTransaction());
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{0});
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrderLines"), std::vector<int>{0});
  // No id mapping is left behind from the rolled-back order insert.
  EXPECT_EQ(call_.ids.Text(), "");
}

// The database would refuse the whole call without naming the column.
TEST_F(ProcessorTest, AnAmountItsColumnCannotHoldFailsItsChangeNamingTheFieldAndTheOthersApply) {
  // 1e15 has 16 digits before the decimal point, one more than the Amount column holds, while
  // 999999999999999 has exactly 15. The check is made for each change, so only the first one
  // fails.
  const std::vector<Delta> processed =
      Apply({Delta{"Orders",
                   OrderFields(),
                   {Insert(1, OrderRow(-1, "Too dear", 1e15)), Insert(2, OrderRow(-2, "Dear", 999999999999999.0))}}});
  const std::vector<Change>& changes = processed[0].changes;
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].status, ChangeStatus::kFailed);
  EXPECT_EQ(changes[0].message,
            "The value of \"Amount\" is too large: it holds at most 15 digits before the decimal point, and "
            "1000000000000000 was given");
  EXPECT_EQ(changes[1].status, ChangeStatus::kApplied);
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders WHERE Amount = 999999999999999"),
            std::vector<int>{1});
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{1});
}

// One case of a value that does not fit its field: the field's index in OrderFields, the type the
// delta claims for it, the value and the expected message.
struct MistypedCase {
  std::string name;
  std::size_t field;
  FieldType declared;  // as the delta declares the field
  Value value;
  std::string message;
};

// Makes gtest print a case by its name.
void PrintTo(const MistypedCase& c, std::ostream* out) { *out << c.name; }

class MistypedValueTest : public ProcessorTest, public ::testing::WithParamInterface<MistypedCase> {};

// The delete runs first; the mistyped insert after it fails the call and the delete goes too.
TEST_P(MistypedValueTest, FailsTheWholeCallNamingTheField) {
  database_.Run("INSERT INTO qmOrders (Id, OwnerId, Description) VALUES (2, 7, 'Kept')");
  Fields fields = OrderFields();
  // Each message names the field's schema type, not the declared one: StringForDouble declares
  // string yet reports a double field, and BooleanForInteger reports int32.
  fields[GetParam().field].type = GetParam().declared;
  Row row = OrderRow(-1, "Printer", 1);
  row[GetParam().field] = GetParam().value;
  // A mistyped value throws DataError instead of failing only its change, so the delete of order
  // 2, already run, is rolled back and order 2 stays.
  const Delta delta{"Orders", fields, {Delete(1, OrderRow(2, "Kept", 0)), Insert(2, row)}};
  try {
    Apply({delta});
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), GetParam().message.c_str());
  }
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT Id FROM qmOrders"), std::vector<int>{2});
}

// The generator lambda names each instantiated test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MistypedValueTest,
    ::testing::Values(
        MistypedCase{"BlobForString", 2, FieldType::kBlob, Blob{0x41, 0x42},
                     "Value blob of 2 bytes does not fit the string field \"Description\" of \"Orders\""},
        MistypedCase{"NaNForDouble", 3, FieldType::kDouble, std::numeric_limits<double>::quiet_NaN(),
                     "Value nan does not fit the double field \"Amount\" of \"Orders\""},
        MistypedCase{"InfinityForDouble", 3, FieldType::kDouble, std::numeric_limits<double>::infinity(),
                     "Value inf does not fit the double field \"Amount\" of \"Orders\""},
        MistypedCase{"StringForDouble", 3, FieldType::kString, Value("12"),
                     "Value \"12\" does not fit the double field \"Amount\" of \"Orders\""},
        MistypedCase{"BooleanForInteger", 1, FieldType::kBoolean, true,
                     "Value true does not fit the int32 field \"OwnerId\" of \"Orders\""}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProcessorTest, ADeltaWithoutProcessorStopsTheCallBeforeAnythingRuns) {
  try {
    // The missing processor for "Foo" is found before any delta runs, so the Orders insert never
    // happens.
    Apply({Delta{"Orders", OrderFields(), {Insert(1, OrderRow(-1, "Printer", 1))}}, Delta{"Foo", {}, {}}});
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(), "Cannot find a business processor for delta \"Foo\"");
  }
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{0});
  // An empty list of deltas returns an empty result.
  EXPECT_TRUE(Apply({}).empty());
}

TEST_F(ProcessorTest, GeneratedStatementsWriteChangedFieldsAndLocateByKey) {
  database_.Run("INSERT INTO qmOrders (Id, Description) VALUES (1, 'A');"
                "INSERT INTO qmOrderLines (Id, OrderId, Product, Quantity) VALUES (10, 1, 'Ink', 1), (11, 1, 'Pen', 1)");
  // Another session renames line 10 meanwhile; the generated update writes only Quantity.
  database_.Db().Execute("UPDATE qmOrderLines SET Product = 'Ink (black)' WHERE Id = 10");
  Apply({Delta{"OrderLines", LineFields(),
               {Update(1, LineRow(10, 1, "Ink", 1), LineRow(10, 1, "Ink", 4)), Delete(2, LineRow(11, 1, "Pen", 1))}}});
  const QueryResult rows = database_.Db().Execute("SELECT Product, Quantity FROM qmOrderLines");
  ASSERT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rows.Text(0, 0), "Ink (black)");
  EXPECT_EQ(rows.Text(0, 1), "4");
}

TEST_F(ProcessorTest, AStatementHandlerSuppliesTheStatement) {
  database_.Run("INSERT INTO qmOrders (Id, Description) VALUES (1, 'quiet')");
  // :Description takes the new value and :OLD_Id the old key value of the change.
  processing_.handlers.AddStatement("Shout", [](ChangeContext&) {
    return std::string("UPDATE qmOrders SET Description = upper(:Description) WHERE Id = :OLD_Id");
  });
  // An operation may hand a delta to a processor of its choice.
  const ProcessorDef def{.name = "bizShout", .dataset = "Orders", .statement = "Shout"};
  processing_.processors.Process(database_.Db(), def,
                                 Delta{"Orders", OrderFields(), {Update(1, OrderRow(1, "quiet", 0), OrderRow(1, "loud", 0))}},
                                 call_);
  // The handler's statement ran on the new description, and upper('loud') is 'LOUD'.
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders WHERE Description = 'LOUD'"), std::vector<int>{1});
}

TEST_F(ProcessorTest, AnAfterChangeHandlerSetsTheMessageOfAnAppliedChange) {
  // The handler runs after the change is applied and sets its message without changing its status.
  processing_.handlers.AddAfterChange("Note", [](ChangeContext& change) { change.SetMessage("noted"); });
  const ProcessorDef def{.name = "bizNotedOrders", .dataset = "Orders", .insert_command = "Insert_Orders",
                         .after_change = "Note"};
  const Delta processed =
      processing_.processors.Process(database_.Db(), def, Delta{"Orders", OrderFields(), {Insert(1, OrderRow(-1, "Desk", 1))}},
                                     call_);
  ASSERT_EQ(processed.changes.size(), 1u);
  EXPECT_EQ(processed.changes[0].status, ChangeStatus::kApplied);
  EXPECT_EQ(processed.changes[0].message, "noted");
  EXPECT_EQ(QueryIds(database_.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{1});
}

TEST_F(ProcessorTest, ProcessorsAreFoundInTheOrderTheyWereAdded) {
  processing_.handlers.AddStatement("Nothing", [](ChangeContext&) { return std::string(); });
  // Added after bizOrders with a lower-case dataset name; FindFor matches case-insensitively and
  // returns the earlier bizOrders.
  processing_.processors.Add({.name = "bizSecondOrders", .dataset = "orders", .statement = "Nothing"});
  EXPECT_EQ(processing_.processors.FindFor("ORDERS")->name, "bizOrders");
  EXPECT_EQ(processing_.processors.TargetTable(*processing_.processors.FindFor("OrderLines")), "qmOrderLines");
  // Add checks the handler and command names it refers to, and throws SchemaError when one is not
  // registered.
  EXPECT_THROW(processing_.processors.Add({.name = "bizBad", .dataset = "Orders", .before_change = "Missing"}), SchemaError);
  EXPECT_THROW(processing_.processors.Add({.name = "bizBad", .dataset = "Orders", .insert_command = "Missing"}), SchemaError);
}

TEST(NewIdMap, FirstEntryWinsAndUnknownIdsStay) {
  NewIdMap ids;
  ids.Record("qmOrders", Value(-1), Value(std::int64_t{100}));
  // A second entry for the same table and client id is still listed by Text, but Map keeps
  // answering the first one.
  ids.Record("qmOrders", Value(-1), Value(std::int64_t{200}));
  ids.Record("qmLines", Value(-1), Value(std::int64_t{300}));
  ids.Record("qmOrders", Value(), Value(std::int64_t{400}));  // no client id: nothing recorded
  // The table name matches case-insensitively, and the int64 database id compares equal to
  // Value(100).
  EXPECT_EQ(ids.Map("QMORDERS", Value(-1)), Value(100));
  // An id that was never recorded, and likewise a null id, comes back unchanged.
  EXPECT_EQ(ids.Map("qmOrders", Value(-7)), Value(-7));
  EXPECT_TRUE(ids.Map("qmOrders", Value()).IsNull());
  // IsNewInBatch is true only for client ids recorded in this map.
  EXPECT_TRUE(ids.IsNewInBatch("qmLines", Value(-1)));
  EXPECT_FALSE(ids.IsNewInBatch("qmLines", Value(-2)));
  EXPECT_EQ(ids.Text(), "qmOrders;-1;100,qmOrders;-1;200,qmLines;-1;300");
}

}  // namespace
}  // namespace vex::data
