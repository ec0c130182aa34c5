#include <gtest/gtest.h>

#include "all_types.h"
#include "query_ids.h"
#include "test_database.h"
#include "vex/data/schema.h"

namespace vex::data {
namespace {

using testing::QueryIds;
using testing::TestDatabase;

Schema OrderSchema() {
  Schema schema;
  schema.AddDataset({"Orders", "SELECT Id, Description, Amount, IsOpen, Created FROM qmOrders WHERE OwnerId = :aOwnerId ORDER BY Id",
                     "qmOrders",
                     {{"Id", FieldType::kInt32, 0, kFieldKey},
                      {"Description", FieldType::kString, 255, kFieldRequired},
                      {"Amount", FieldType::kDouble, 0, 0},
                      {"IsOpen", FieldType::kBoolean, 0, 0},
                      {"Created", FieldType::kDateTime, 0, 0},
                      {"OwnerName", FieldType::kString, 100, kFieldReadOnly}}});
  schema.AddCommand({"Insert_Orders",
                     "INSERT INTO qmOrders (OwnerId, Description, Amount, IsOpen) "
                     "VALUES (:OwnerId, :Description, :Amount, :IsOpen) RETURNING Id",
                     "qmOrders"});
  schema.AddCommand({"Rename_Order",
                     "UPDATE qmOrders SET Description = ':Subject ' || :Subject WHERE Id = :OLD_Id", "qmOrders"});
  return schema;
}

TEST(Schema, RunsCommandsAndOpensDatasetsByName) {
  TestDatabase database;
  const Schema schema = OrderSchema();
  const CommandResult inserted = schema.RunCommand(
      database.Db(), "insert_orders",
      {{"OwnerId", 7}, {"Description", "Printer"}, {"Amount", 12.5}, {"IsOpen", true}});
  EXPECT_EQ(inserted.affected_rows, 1);
  ASSERT_FALSE(inserted.identity.IsNull());
  schema.RunCommand(database.Db(), "Rename_Order", {{"subject", "toner"}, {"OLD_ID", inserted.identity}});

  const Dataset orders = schema.OpenDataset(database.Db(), "ORDERS", {{"aOwnerId", 7}});
  EXPECT_EQ(orders.name, "Orders");
  ASSERT_EQ(orders.rows.size(), 1u);
  const Row& row = orders.rows[0];
  EXPECT_EQ(row[0], inserted.identity.ConvertedTo(FieldType::kInt32));
  EXPECT_EQ(row[1], Value(":Subject toner"));  // the name inside the literal stayed text
  EXPECT_EQ(row[2], Value(12.5));              // numeric money as double
  EXPECT_EQ(row[3], Value(true));              // smallint flag as Boolean
  EXPECT_TRUE(row[4].Holds<OleDate>());
  EXPECT_TRUE(row[5].IsNull());                // a field without a column
}

TEST(Schema, UnknownNamesAreClearErrors) {
  TestDatabase database;
  const Schema schema = OrderSchema();
  try {
    schema.OpenDataset(database.Db(), "Foo");
    FAIL() << "no error";
  } catch (const SchemaError& e) {
    EXPECT_STREQ(e.what(), "Unknown dataset \"Foo\"");
  }
  try {
    schema.RunCommand(database.Db(), "Delete_Foo", {});
    FAIL() << "no error";
  } catch (const SchemaError& e) {
    EXPECT_STREQ(e.what(), "Unknown command \"Delete_Foo\"");
  }
  Schema twice = OrderSchema();
  EXPECT_THROW(twice.AddDataset({"orders", "SELECT 1", "", {}}), SchemaError);
}

TEST(Schema, AMissingParameterValueRunsNothing) {
  TestDatabase database;
  EXPECT_THROW(OrderSchema().RunCommand(database.Db(), "Insert_Orders", {{"Description", "x"}}), DataError);
  EXPECT_EQ(QueryIds(database.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{0});
}

TEST(Schema, SchemaOnlyDatasetHasTheDefinedFields) {
  const Dataset schema = OrderSchema().DatasetSchema("orders");
  EXPECT_TRUE(schema.schema_only);
  EXPECT_EQ(schema.fields.size(), 6u);
  EXPECT_TRUE(schema.rows.empty());
}

TEST(OpenQuery, ReadsAWrappedStatementIntoTheDatasetFields) {
  TestDatabase database;
  database.Run("INSERT INTO qmOrders (OwnerId, Description, Amount) VALUES (1, 'a', 1), (2, 'b', 2)");
  const Schema schema = OrderSchema();
  const Dataset page = OpenQuery(database.Db(),
                                 "Select * FROM (" + schema.GetDataset("Orders").sql + ") Z WHERE 1 = 2",
                                 {{"aOwnerId", 1}}, "Orders", schema.GetDataset("Orders").fields);
  EXPECT_EQ(page.fields.size(), 6u);
  EXPECT_TRUE(page.rows.empty());
}

}  // namespace
}  // namespace vex::data
