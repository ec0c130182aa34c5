/*
 * Tests ClientTable: loading a dataset from a stream by name, recording edits as deltas with full
 * old and new rows, fields kept local, merging processed deltas, retrying failed changes,
 * cancelling, and a round trip through the server processors. Most tests start from Orders, two
 * saved rows over the seven order fields.
 */
#include <gtest/gtest.h>

#include "order_fixture.h"
#include "query_ids.h"
#include "test_database.h"
#include "value_printer.h"
#include "vex/data/client_table.h"
#include "vex/data/errors.h"

namespace vex::data {
namespace {

using testing::LineFields;
using testing::OrderFields;

Dataset Orders() {
  // Both rows belong to owner 7; the last false marks the dataset as carrying rows.
  return {"Orders", OrderFields(),
          {{1, 7, "Desk", 10.0, true, Value(), "Owner 7"}, {2, 7, "Chair", 5.0, false, Value(), "Owner 7"}}, false};
}

TEST(ClientTable, LoadsItsDatasetFromAStreamByName) {
  DataStream stream;
  stream.Add(Dataset{"OrderLines", LineFields(), {}, true});
  stream.Add(Orders());
  // "ORDERS" finds "Orders", so lookup by name ignores case.
  ClientTable orders("ORDERS");
  orders.LoadFrom(stream);
  EXPECT_EQ(orders.RowCount(), 2u);
  EXPECT_EQ(orders.Get(1, "description"), Value("Chair"));
  ClientTable lines("OrderLines");
  // A schema-only dataset gives its fields and no rows.
  lines.LoadFrom(stream);
  EXPECT_EQ(lines.GetFields(), LineFields());
  EXPECT_EQ(lines.RowCount(), 0u);
  ClientTable missing("Machines");
  EXPECT_THROW(missing.LoadFrom(stream), DataError);
}

TEST(ClientTable, EditsBecomeADeltaWithFullOldAndNewValues) {
  ClientTable orders("Orders");
  orders.Load(Orders());
  orders.Set(0, "Description", "Big desk");
  orders.Set(0, "Amount", 12);  // an integer converted to the double field
  orders.Insert({-1, Value(), "Lamp", 3.5, true, Value(), Value()});
  orders.Delete(1);
  const std::size_t dropped = orders.Insert({-2, Value(), "Gone", 1.0, true, Value(), Value()});
  orders.Delete(dropped);  // never sent: leaves no change
  EXPECT_EQ(orders.RowCount(), 2u);
  EXPECT_EQ(orders.Get(*orders.Locate("Id", -1), "Description"), Value("Lamp"));

  const Delta delta = orders.BuildDelta();
  // Update, insert and delete come in that order; the row inserted and deleted adds nothing.
  ASSERT_EQ(delta.changes.size(), 3u);
  EXPECT_EQ(delta.changes[0].kind, ChangeKind::kUpdate);
  EXPECT_EQ(delta.changes[0].old_values, Orders().rows[0]);
  EXPECT_EQ(delta.changes[0].new_values[2], Value("Big desk"));
  EXPECT_EQ(delta.changes[0].new_values[3], Value(12.0));
  EXPECT_EQ(delta.changes[1].kind, ChangeKind::kInsert);
  // An insert's old values are one null per field.
  EXPECT_EQ(delta.changes[1].old_values, Row(OrderFields().size()));
  EXPECT_EQ(delta.changes[1].new_values[0], Value(-1));
  EXPECT_EQ(delta.changes[2].kind, ChangeKind::kDelete);
  EXPECT_EQ(delta.changes[2].old_values, Orders().rows[1]);
  EXPECT_THROW(orders.Set(0, "IsOpen", "yes"), DataError);
}

TEST(ClientTable, FieldsNotSentChangeOnlyLocally) {
  Dataset orders = Orders();
  orders.fields[6].flags |= kFieldNotSent;  // the owner's name, joined in for display
  ClientTable table("Orders");
  table.Load(orders);
  table.Set(0, "OwnerName", "Somebody else");
  // A change to a not-sent field alone is no change.
  EXPECT_FALSE(table.HasChanges());
  EXPECT_EQ(table.Get(0, "OwnerName"), Value("Somebody else"));
  table.Set(1, "Description", "Stool");
  table.Set(1, "OwnerName", "Owner 8");
  table.Insert({-1, Value(), "Lamp", 3.5, true, Value(), "Owner 9"});
  const Delta delta = table.BuildDelta();
  ASSERT_EQ(delta.changes.size(), 2u);
  EXPECT_EQ(delta.changes[0].new_values[2], Value("Stool"));
  EXPECT_EQ(delta.changes[0].new_values[6], Value("Owner 7")) << "the server sees the name unchanged";
  // An inserted row sends null for the not-sent field, whatever was set locally.
  EXPECT_TRUE(delta.changes[1].new_values[6].IsNull());
}

TEST(ClientTable, MergeReplacesTemporaryIdsAlsoInLinkedDetailRows) {
  ClientTable orders("Orders"), lines("OrderLines");
  orders.Load({"Orders", OrderFields(), {}, false});
  lines.Load({"OrderLines", LineFields(), {}, false});
  orders.LinkDetail(lines, "OrderId");
  orders.Insert({-1, Value(), "Desk", 1.0, true, Value(), Value()});
  lines.Insert({-5, -1, "Leg", 4});
  Delta sent = orders.BuildDelta();
  // Stands in for the server's answer: the insert applied and its temporary -1 replaced by 100.
  sent.changes[0].status = ChangeStatus::kApplied;
  sent.changes[0].new_values[0] = Value(100);
  orders.MergeProcessed(sent);
  EXPECT_FALSE(orders.HasChanges());
  EXPECT_EQ(orders.Get(0, "Id"), Value(100));
  // Through LinkDetail the detail's OrderId follows, and its pending insert now carries 100.
  EXPECT_EQ(lines.Get(0, "OrderId"), Value(100));
  EXPECT_EQ(lines.BuildDelta().changes[0].new_values[1], Value(100));
}

TEST(ClientTable, FailedChangesKeepTheirMessageAndAreSentAgain) {
  ClientTable orders("Orders");
  orders.Load(Orders());
  orders.Set(0, "Description", "Mine");
  orders.Delete(1);
  Delta answer = orders.BuildDelta();
  for (Change& change : answer.changes) {
    change.status = ChangeStatus::kFailed;
    change.message = "Insufficient access to update item";
  }
  orders.MergeProcessed(answer);
  EXPECT_EQ(orders.RowMessage(0), "Insufficient access to update item");
  // Both failed changes stay pending with their messages and go out again.
  EXPECT_EQ(orders.FailureMessages().size(), 2u);
  EXPECT_EQ(orders.BuildDelta().changes.size(), 2u);
  orders.MergeProcessed({"Orders", OrderFields(), {}});  // both applied and left out of the answer
  EXPECT_FALSE(orders.HasChanges());
  EXPECT_EQ(orders.RowMessage(0), "");
}

TEST(ClientTable, CancelledChangesLeaveTheRowsAsLoaded) {
  ClientTable orders("Orders");
  Dataset three = Orders();
  three.rows.push_back({3, 8, "Lamp", 2.0, true, Value(), "Owner 8"});
  orders.Load(three);
  orders.Set(1, "Description", "Stool");
  orders.Delete(1);  // an edited row deleted: comes back with its loaded values
  orders.Delete(0);
  orders.Insert({-1, Value(), "New", 1.0, true, Value(), Value()});
  orders.CancelChanges();
  EXPECT_FALSE(orders.HasChanges());
  ASSERT_EQ(orders.RowCount(), 3u);
  for (std::size_t row = 0; row < 3; ++row) EXPECT_EQ(orders.RowValues(row), three.rows[row]) << row;
  orders.SetLocal(2, "Description", "Read");  // a local mark is no change
  EXPECT_EQ(orders.Get(2, "Description"), Value("Read"));
  EXPECT_FALSE(orders.HasChanges());
}

TEST(ClientTable, AnUnchangedTableWithoutAKeyTakesItsEmptyAnswer) {
  const Fields fields{{"ItemId", FieldType::kInt32}, {"Summary", FieldType::kString, 255}};
  ClientTable activity("Activity");
  activity.Load({"Activity", fields, {{7, "Mail"}}, false});
  // An empty delta merged back keeps the loaded row.
  activity.MergeProcessed(activity.BuildDelta());
  EXPECT_EQ(activity.RowCount(), 1u);
  EXPECT_FALSE(activity.HasChanges());
}

// Both sides of the stream: client tables send a master and its details in one delta stream,
// the server's processors apply it, and the processed deltas come back to the tables.
TEST(ClientTable, RoundTripThroughTheBusinessProcessors) {
  testing::TestDatabase database;
  testing::OrderProcessing processing;
  ClientTable orders("Orders"), lines("OrderLines");
  DataStream loaded;
  loaded.Add(processing.schema.DatasetSchema("Orders"));
  loaded.Add(processing.schema.DatasetSchema("OrderLines"));
  orders.LoadFrom(loaded);
  lines.LoadFrom(loaded);
  orders.LinkDetail(lines, "OrderId");
  orders.Insert({-1, Value(), "Desk", 99.5, true, Value(), Value()});
  lines.Insert({-5, -1, "Leg", 4});
  lines.Insert({-6, -1, "Top", 1});

  DataStream request;
  request.Add(orders.BuildDelta());
  request.Add(lines.BuildDelta());
  ApplyCall call;
  DataStream answer;
  // The request is encoded and decoded so the processors see what a real stream carries.
  for (Delta& processed : processing.processors.Apply(database.Db(), DataStream::Decode(request.Encode()).Deltas(), call)) {
    answer.Add(std::move(processed));
  }
  const DataStream received = DataStream::Decode(answer.Encode());
  orders.MergeProcessed(*received.FindDelta("Orders"));
  lines.MergeProcessed(*received.FindDelta("OrderLines"));

  // The id given by the database replaces -1 in the master and in both detail rows.
  const int id = testing::QueryIds(database.Db(), "SELECT Id FROM qmOrders").at(0);
  EXPECT_EQ(orders.Get(0, "Id"), Value(id));
  EXPECT_EQ(orders.Get(0, "OwnerId"), Value(testing::kOwner));
  EXPECT_EQ(lines.Get(1, "OrderId"), Value(id));
  EXPECT_FALSE(orders.HasChanges() || lines.HasChanges());
  EXPECT_EQ(testing::QueryIds(database.Db(), "SELECT OrderId FROM qmOrderLines"), (std::vector<int>{id, id}));

  ClientTable reloaded("Orders");
  // Reloading from the database must match the merged client values field by field.
  reloaded.Load(processing.schema.OpenDataset(database.Db(), "Orders", {{"aOwnerId", testing::kOwner}}));
  for (const char* field : {"Id", "OwnerId", "Description", "Amount", "IsOpen", "Created"}) {
    EXPECT_EQ(reloaded.Get(0, field), orders.Get(0, field)) << field;
  }
}

}  // namespace
}  // namespace vex::data
