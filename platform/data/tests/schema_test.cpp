/*
 * Exercises Schema, which holds named datasets and commands over the order tables. Commands run
 * with named parameter values, and datasets open by name with their columns converted to the
 * declared field types. Unknown or duplicated names raise SchemaError, and a missing parameter
 * value raises DataError before any statement runs. OpenQuery reads any SQL text into a given
 * field list, and a field with no matching column stays null.
 */
#include <gtest/gtest.h>

#include "order_fixture.h"
#include "query_ids.h"
#include "test_database.h"
#include "vex/data/schema.h"

namespace vex::data {
namespace {

using testing::OrderSchema;
using testing::QueryIds;
using testing::TestDatabase;

TEST(Schema, RunsCommandsAndOpensDatasetsByName) {
  TestDatabase database;
  Schema schema = OrderSchema();
  // The command names its table and contains :Subject inside a string literal as well as a real
  // :Subject parameter.
  schema.AddCommand({"Rename_Order",
                     "UPDATE qmOrders SET Description = ':Subject ' || :Subject WHERE Id = :OLD_Id", "qmOrders"});
  const CommandResult inserted = schema.RunCommand(
      database.Db(), "insert_orders",
      {{"OwnerId", 7}, {"Description", "Printer"}, {"Amount", 12.5}, {"IsOpen", true}});
  EXPECT_EQ(inserted.affected_rows, 1);
  ASSERT_FALSE(inserted.identity.IsNull());
  // Parameter names match case-insensitively, so subject and OLD_ID bind :Subject and :OLD_Id.
  schema.RunCommand(database.Db(), "Rename_Order", {{"subject", "toner"}, {"OLD_ID", inserted.identity}});

  // The dataset name matches case-insensitively, and aOwnerId filters to owner 7.
  const Dataset orders = schema.OpenDataset(database.Db(), "ORDERS", {{"aOwnerId", 7}});
  EXPECT_EQ(orders.name, "Orders");
  ASSERT_EQ(orders.rows.size(), 1u);
  const Row& row = orders.rows[0];
  // The identity is converted to int32 to compare with the field's int32 value.
  EXPECT_EQ(row[0], inserted.identity.ConvertedTo(FieldType::kInt32));
  EXPECT_EQ(row[2], Value(":Subject toner"));  // the name inside the literal stayed text
  EXPECT_EQ(row[1], Value(7));
  EXPECT_EQ(row[3], Value(12.5));              // numeric money as double
  EXPECT_EQ(row[4], Value(true));              // smallint flag as Boolean
  EXPECT_TRUE(row[5].Holds<lib::DateTime>());
  EXPECT_EQ(row[6], Value("Owner 7"));          // a computed column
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
  // A dataset name differing only in case counts as a duplicate.
  EXPECT_THROW(twice.AddDataset({"orders", "SELECT 1", "", {}}), SchemaError);
}

TEST(Schema, AMissingParameterValueRunsNothing) {
  TestDatabase database;
  // Insert_Orders needs more values than Description, so binding fails before the statement is
  // sent and no row is inserted.
  EXPECT_THROW(OrderSchema().RunCommand(database.Db(), "Insert_Orders", {{"Description", "x"}}), DataError);
  EXPECT_EQ(QueryIds(database.Db(), "SELECT count(*) FROM qmOrders"), std::vector<int>{0});
}

TEST(Schema, SchemaOnlyDatasetHasTheDefinedFields) {
  // Reading a dataset's field definitions takes no database connection, and such a dataset has no
  // rows.
  const Dataset schema = OrderSchema().DatasetSchema("orders");
  EXPECT_TRUE(schema.schema_only);
  EXPECT_EQ(schema.fields.size(), 7u);
  EXPECT_TRUE(schema.rows.empty());
}

TEST(OpenQuery, ReadsAWrappedStatementIntoTheDatasetFields) {
  TestDatabase database;
  database.Run("INSERT INTO qmOrders (OwnerId, Description, Amount) VALUES (1, 'a', 1), (2, 'b', 2)");
  const Schema schema = OrderSchema();
  Fields fields = schema.GetDataset("Orders").fields;
  fields.push_back({"Missing", FieldType::kString, 10, 0});
  // The dataset's own SQL is wrapped as subquery Z with an extra filter, and aOwnerId still binds
  // inside it: owner 2 with amount 2 is the only row.
  const Dataset page = OpenQuery(database.Db(), "Select * FROM (" + schema.GetDataset("Orders").sql + ") Z WHERE Z.Amount > 1",
                                 {{"aOwnerId", 2}}, "Orders", fields);
  ASSERT_EQ(page.rows.size(), 1u);
  EXPECT_EQ(page.rows[0][2], Value("b"));
  EXPECT_TRUE(page.rows[0][7].IsNull());  // a field without a column stays null
}

}  // namespace
}  // namespace vex::data
