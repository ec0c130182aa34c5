/*
 * Checks qm_RebuildAncestry, which rewrites the Ancestry column of qmCategories and qmProjects
 * from ParentId. The path is each row's ancestor Ids from the root down to its own Id, joined by
 * dots. SetUp spoils the paths with the tables' user triggers disabled, so only the rebuild can
 * restore them.
 */
#include <gtest/gtest.h>

#include "server/schema/procedures.h"
#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Paths are spoilt by hand, with the triggers that keep them switched off.
class RebuildAncestryTest : public SchemaTest {
 protected:
  void SetUp() override {
    // Contact 1 with a user config gives the projects' OwnerId 1 a user row.
    Exec("INSERT INTO qmContacts (Id) OVERRIDING SYSTEM VALUE VALUES (1);"
         " INSERT INTO qmUserConfigs (ProfileId) VALUES (1);"
         " INSERT INTO qmCategories (Id, ParentId, Category) OVERRIDING SYSTEM VALUE"
         "   VALUES (7, NULL, 'Root'), (12, 7, 'Child'), (13, 12, 'Grandchild'),"
         "          (20, NULL, 'A'), (21, 20, 'B');"
         " INSERT INTO qmProjects (Id, ParentId, OwnerId) OVERRIDING SYSTEM VALUE"
         "   VALUES (3, NULL, 1), (4, 3, 1);"
         " ALTER TABLE qmCategories DISABLE TRIGGER USER;"
         " ALTER TABLE qmProjects DISABLE TRIGGER USER;"
         " UPDATE qmCategories SET Ancestry = 'x';"
         " UPDATE qmProjects SET Ancestry = NULL;");
  }
};

TEST_F(RebuildAncestryTest, RebuildsPathsFromParents) {
  qm_RebuildAncestry(db());
  // Category 13 under 12 under root 7 reads 7.12.13.
  EXPECT_EQ(Query("SELECT string_agg(Id || ':' || Ancestry, ',' ORDER BY Id) FROM qmCategories"),
            "7:7,12:7.12,13:7.12.13,20:20,21:20.21");
  EXPECT_EQ(Query("SELECT string_agg(Id || ':' || Ancestry, ',' ORDER BY Id) FROM qmProjects"), "3:3,4:3.4");
}

TEST_F(RebuildAncestryTest, StopsOnACycleAndLeavesItsRowsWithoutPath) {
  // 20 and 21 now name each other as parent, so neither reaches a root.
  Exec("UPDATE qmCategories SET ParentId = 21 WHERE Id = 20");
  qm_RebuildAncestry(db());
  // The cycle's rows get no path, and the other trees are still rebuilt.
  EXPECT_EQ(Query("SELECT string_agg(Id || ':' || coalesce(Ancestry, 'NULL'), ',' ORDER BY Id) FROM qmCategories"),
            "7:7,12:7.12,13:7.12.13,20:NULL,21:NULL");
}

}  // namespace
}  // namespace vex::schema::testing
