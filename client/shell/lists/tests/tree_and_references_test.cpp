// The category forest over rows with an orphan and looping parents, and the reference entries.
#include <gtest/gtest.h>

#include "client/shell/lists/category_forest.h"
#include "client/shell/lists/reference_items.h"
#include "client/shell/lists/tests/quiet_prompts.h"
#include "client/shell/lists/window_openers.h"

namespace vex::client {
namespace {

// Renders a forest as nested brackets of key, text and children, with siblings side by side. One
// string can then compare a whole tree; for example, Printers under Hardware gives "[1 Hardware [2
// Printers]]".
std::string Shape(const std::vector<CategoryNode>& level) {
  std::string text;
  for (const CategoryNode& node : level) {
    text += "[" + std::to_string(node.key) + " " + node.text;
    if (!node.children.empty()) text += " " + Shape(node.children);
    text += "]";
  }
  return text;
}

// Loads a Categories table from (Id, ParentId, Category) tuples. The tests pass an empty Value as
// ParentId for rows at the top level.
data::ClientTable Categories(const std::vector<std::tuple<std::int32_t, data::Value, const char*>>& rows) {
  data::Dataset dataset{"Categories",
                        {{"Id", data::FieldType::kInt32, 0, data::kFieldKey},
                         {"ParentId", data::FieldType::kInt32, 0, 0},
                         {"Category", data::FieldType::kString, 255, 0}},
                        {}};
  for (const auto& [id, parent, text] : rows) dataset.rows.push_back({id, parent, text});
  data::ClientTable table("Categories");
  table.Load(dataset);
  return table;
}

// Each forest starts with the extra node given to CategoryForest, even when there are no rows.
// Each level keeps row order, which is why Software (3) comes before Hardware (1). Rows whose
// parent is missing, or whose parents loop, are left out.
TEST(CategoryForestTest, ListsEachLevelInRowOrderLeavingOrphansAndLoopsOut) {
  struct Case {
    const char* name;
    std::vector<std::tuple<std::int32_t, data::Value, const char*>> rows;
    const char* shape;
  };
  const data::Value top;
  for (const Case& c : {
           Case{"EmptyList", {}, "[-1 Unpublished]"},
           Case{"LevelsInRowOrder",
                {{3, top, "Software"}, {1, top, "Hardware"}, {2, 1, "Printers"}, {5, 1, "Disks"}, {6, 2, "Toner"}},
                "[-1 Unpublished][3 Software][1 Hardware [2 Printers [6 Toner]][5 Disks]]"},
           Case{"OrphanIsNotShown", {{1, top, "Hardware"}, {4, 99, "Orphan"}}, "[-1 Unpublished][1 Hardware]"},
           Case{"OwnParentAndTwoRowLoopAreNotShown", {{1, top, "Hardware"}, {5, 5, "Self"}, {6, 7, "A"}, {7, 6, "B"}},
                "[-1 Unpublished][1 Hardware]"},
           // A key listed twice lets a row reach itself from the top: it is not entered again.
           Case{"LoopReachedFromTheTopStops", {{8, top, "Top"}, {9, 8, "Child"}, {8, 9, "Again"}},
                "[-1 Unpublished][8 Top [9 Child]]"},
       }) {
    const data::ClientTable table = Categories(c.rows);
    // CategoryRowsOf reads the rows by column name. The extra node's key, -1, and its text are
    // passed separately.
    const auto forest = CategoryForest(CategoryRowsOf(table, "Id", "ParentId", "Category"), -1, "Unpublished");
    EXPECT_EQ(Shape(forest), c.shape) << c.name;
  }
}

// FindCategory reaches the nested Printers row, finds the extra node with is_extra set, and
// returns null for a key no node has.
TEST(CategoryForestTest, FindsCategoriesDepthFirst) {
  const data::ClientTable table = Categories({{1, data::Value(), "Hardware"}, {2, 1, "Printers"}});
  const auto forest = CategoryForest(CategoryRowsOf(table, "Id", "ParentId", "Category"), -2, "Unassigned");
  ASSERT_NE(FindCategory(forest, 2), nullptr);
  EXPECT_EQ(FindCategory(forest, 2)->text, "Printers");
  EXPECT_TRUE(FindCategory(forest, -2)->is_extra);
  EXPECT_EQ(FindCategory(forest, 77), nullptr);
}

// ReferenceItems leaves out the row whose type matches the item's own type, qmHelpcalls, and keeps
// the other three in order. For qmTasks nothing matches, so all four rows stay.
TEST(ReferenceItemsTest, LeavesTheItemsOwnTypeOutAndPicksImages) {
  data::Dataset references{"References",
                           {{"Id", data::FieldType::kInt32, 0, data::kFieldKey},
                            {"RefId", data::FieldType::kInt32, 0, 0},
                            {"RefType", data::FieldType::kString, 30, 0},
                            {"Description", data::FieldType::kString, 255, 0}},
                           {{1, 40, "qmMachines", "Front desk PC"},
                            {2, 41, "qmHelpcalls", "Helpcall 41"},
                            {3, 42, "qmPrinters", "Unknown kind"},
                            {4, 43, "qmMachinesSoftware", "Office suite"}}};
  data::ClientTable table("References");
  table.Load(references);
  const std::vector<ReferenceItem> items = ReferenceItems(table, "qmHelpcalls");
  ASSERT_EQ(items.size(), 3u);
  const ReferenceImageIndexes images;
  std::vector<int> indexes;
  // IndexOf gives 2 for qmMachines, -1 for qmPrinters, which has no image, and 4 for
  // qmMachinesSoftware.
  for (const ReferenceItem& item : items) indexes.push_back(images.IndexOf(item.ref_type));
  EXPECT_EQ(indexes, (std::vector<int>{2, -1, 4}));
  EXPECT_EQ(items[0].caption, "Front desk PC");
  EXPECT_EQ(items[2].ref_id, 43);
  EXPECT_EQ(ReferenceItems(table, "qmTasks").size(), 4u);
}

// A kind is opened, created and created for an item through what its window family registered;
// a later registration adds to the kind without dropping what it does not name, and a kind
// without a window says so instead of doing nothing.
TEST(WindowOpenersTest, OpensThroughRegisteredWindowsAndSaysWhenNoneExists) {
  // QuietPrompts keeps each error and message text, so a kind without a window shows up in
  // prompts.said.
  testing::QuietPrompts prompts;
  WindowOpeners openers(prompts);
  std::vector<std::string> done;
  openers.Register("qmTasks", {.open = [&](std::int32_t id) { done.push_back("open " + std::to_string(id)); }});
  // The second qmTasks registration names only create and create_for. The open callback registered
  // earlier still runs for Open("qmTasks", 7).
  openers.Register("qmTasks", {.create = [&] { done.push_back("new"); },
                               .create_for = [&](const ItemLink& about) { done.push_back("for " + about.item_type); }});
  // The period callback receives the start and end; half an hour from nine gives 1800 seconds.
  openers.Register("qmAppointments", {.create_for_period = [&](const QDateTime& start, const QDateTime& end) {
                                        done.push_back("slot " + std::to_string(start.secsTo(end)));
                                      }});
  openers.Register("qmOrganizations", {.merge = [&](const std::vector<std::int32_t>& ids) {
                                         done.push_back("merge " + std::to_string(ids.size()));
                                       }});
  openers.Open("qmTasks", 7);
  openers.Create("qmTasks");
  openers.CreateFor("qmTasks", {"qmHelpcalls", 3, "Helpcall 3"});
  const QDateTime nine(QDate(2024, 3, 4), QTime(9, 0));
  openers.CreateForPeriod("qmAppointments", nine, nine.addSecs(1800));
  openers.Merge("qmOrganizations", {4, 5});
  EXPECT_EQ(done, (std::vector<std::string>{"open 7", "new", "for qmHelpcalls", "slot 1800", "merge 2"}));
  EXPECT_TRUE(openers.CanOpen("qmTasks"));
  EXPECT_FALSE(openers.CanCreate("qmMachines"));
  // qmMachines was never registered, and qmTasks has no merge. Each call adds the same message
  // instead of doing nothing.
  openers.Open("qmMachines", 1);
  openers.Merge("qmTasks", {1, 2});
  EXPECT_EQ(prompts.said, (QStringList{"This window is not available yet.", "This window is not available yet."}));
}

}  // namespace
}  // namespace vex::client
