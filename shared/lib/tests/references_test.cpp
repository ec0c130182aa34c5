/*
 * Feeds WriteReferences reference lists and captures each posted row through a fake table. It
 * checks the row contents, the extra row a reciprocal reference adds, and that a missing list or
 * null elements post nothing.
 */
#include "vex/lib/references.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vex::lib {
namespace {

// Stands in for the real table by keeping each posted row in order, so tests can read them back.
class RecordingTable : public IReferencesTable {
public:
  void AppendAndPost(const ReferenceRow& row) override { rows.push_back(row); }
  std::vector<ReferenceRow> rows;
};

void AddReference(contract::TReferences& references, std::int32_t refId, const char* refType,
                  const char* description, bool reciprocal) {
  contract::TReference& reference = references.Add();
  reference.RefId = refId;
  reference.RefType = refType;
  reference.Description = description;
  reference.Reciprocal = reciprocal;
}

TEST(WriteReferences, ReciprocalReferenceAddsTheWayBack) {
  contract::TReferences references;
  AddReference(references, 7, "qmMachines", "Desk PC", false);
  AddReference(references, 9, "qmArticles", "How to", true);
  RecordingTable table;
  WriteReferences(table, 100, "qmHelpcalls", &references);

  ASSERT_EQ(table.rows.size(), 3u);
  const std::int32_t first = table.rows[0].Id;
  // Row ids are negative, below -1, and count down by one per row, so row i has id first - i; here
  // the three rows get first, first - 1 and first - 2.
  EXPECT_LT(first, -1);
  const auto expect = [&](std::size_t i, std::int32_t itemId, const char* itemType, std::int32_t refId,
                          const char* refType, const char* description) {
    const ReferenceRow& row = table.rows[i];
    EXPECT_EQ(row.Id, first - static_cast<std::int32_t>(i)) << "row " << i;
    EXPECT_EQ(row.ItemId, itemId) << "row " << i;
    EXPECT_EQ(row.ItemType, itemType) << "row " << i;
    EXPECT_EQ(row.RefId, refId) << "row " << i;
    EXPECT_EQ(row.RefType, refType) << "row " << i;
    EXPECT_EQ(row.Description, description) << "row " << i;
  };
  expect(0, 100, "qmHelpcalls", 7, "qmMachines", "Desk PC");
  expect(1, 100, "qmHelpcalls", 9, "qmArticles", "How to");
  // The reciprocal reference to item 9 adds a row from item 9 back to item 100 with an empty
  // description; the non-reciprocal one to item 7 adds none.
  expect(2, 9, "qmArticles", 100, "qmHelpcalls", "");
}

TEST(WriteReferences, AbsentListOrElementsWriteNothing) {
  RecordingTable table;
  WriteReferences(table, 1, "qmHelpcalls", nullptr);
  contract::TReferences references;
  references.AddItem(nullptr);
  WriteReferences(table, 1, "qmHelpcalls", &references);
  EXPECT_TRUE(table.rows.empty());
}

}  // namespace
}  // namespace vex::lib
