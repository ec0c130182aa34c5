// The list model's edit states and what reaches the change log, and a reload that meets an edit.
#include "client/shell/lists/list_table_model.h"

#include <gtest/gtest.h>

namespace vex::client {
namespace {

using data::FieldType;

data::Dataset Calls() {
  data::Dataset calls{"Helpcalls",
                      {{"Id", FieldType::kInt32, 0, data::kFieldKey},
                       {"Subject", FieldType::kString, 255, 0},
                       {"Priority", FieldType::kInt32, 0, 0},
                       {"OwnerName", FieldType::kString, 100, data::kFieldReadOnly}},
                      {}};
  for (std::int32_t id : {11, 12, 13}) calls.rows.push_back({id, "Call " + std::to_string(id), 3, "Ann"});
  return calls;
}

TEST(ListTableModelTest, EditsAreHeldApartUntilPosted) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  EXPECT_EQ(model.CurrentRow(), 0);
  EXPECT_FALSE(model.setData(model.index(1, 2), "high")) << "not a number";
  EXPECT_FALSE(model.setData(model.index(1, 3), "Bob")) << "read-only field";
  EXPECT_EQ(model.State(), EditState::kBrowse);

  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Printer jam")));
  EXPECT_EQ(model.State(), EditState::kEdit);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Printer jam");
  EXPECT_FALSE(model.Table().HasChanges());
  model.Cancel();
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Call 12");

  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Printer jam")));
  ASSERT_TRUE(model.setData(model.index(2, 2), 1)) << "editing another row posts the first";
  model.Post();
  model.Append({-1, "New call", 2, {}});
  EXPECT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.State(), EditState::kInsert);
  model.Post();
  model.DeleteRow(0);

  const data::Delta delta = model.Table().BuildDelta();
  ASSERT_EQ(delta.changes.size(), 4u);
  EXPECT_EQ(delta.changes[0].kind, data::ChangeKind::kUpdate);
  EXPECT_EQ(delta.changes[0].new_values[1], data::Value("Printer jam"));
  EXPECT_EQ(delta.changes[0].old_values[1], data::Value("Call 12"));
  EXPECT_EQ(delta.changes[1].new_values[2], data::Value(1));
  EXPECT_EQ(delta.changes[2].kind, data::ChangeKind::kInsert);
  EXPECT_EQ(delta.changes[3].kind, data::ChangeKind::kDelete);
  EXPECT_EQ(delta.changes[3].old_values[0], data::Value(11));
}

TEST(ListTableModelTest, CancelledInsertLeavesNoRow) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  model.Append({-1, "Draft", 3, {}});
  model.Cancel();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_FALSE(model.Table().HasChanges());
  EXPECT_EQ(model.CurrentRow(), 2);
}

// A speaker speaks while a row is being edited: the edit survives, and the reload runs after it.
TEST(ListTableModelTest, ReloadWaitsForTheEditAndKeepsTheRowByKey) {
  ListTableModel model("Helpcalls");
  model.Load(Calls());
  lib::RefreshSubscriber subscriber("refHelpcalls");
  subscriber.SetDataset(&model);
  subscriber.SetKeyField("Id");
  model.SetSubscriber(&subscriber);
  int reloads = 0;
  subscriber.on_refresh = [&] {
    ++reloads;
    data::Dataset fresh = Calls();
    fresh.rows.insert(fresh.rows.begin(), {10, "Newer call", 1, "Ann"});
    model.Load(fresh);
  };
  lib::RefreshSpeaker helpcalls;
  subscriber.Listen(helpcalls);

  model.SetCurrentRow(1);
  ASSERT_TRUE(model.setData(model.index(1, 1), QString("Still typing")));
  helpcalls.Speak();
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Still typing");
  model.Post();
  EXPECT_EQ(reloads, 0) << "the posted change is not sent yet: a reload would drop it";
  EXPECT_TRUE(subscriber.RefreshPending());

  model.Table().MergeProcessed(model.Table().BuildDelta());  // as the server's answer would
  subscriber.EditEnded();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(model.Value(model.CurrentRow(), "Id"), data::Value(12)) << "the row moved down by one and is still current";
}

}  // namespace
}  // namespace vex::client
