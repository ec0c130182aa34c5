// The category and project trees: ancestry on insert and move, cycles refused, subtree deletes,
// and archiving carried to the items and descendants of a row.
#include <gtest/gtest.h>

#include "server/schema/tests/test_database.h"

namespace vex::schema::testing {
namespace {

// Categories 1 > 2 > 3 and the roots 4 and 12; articles 1 (category 2), 2 (category 3) and
// 3 (category 2, archived the day before); help calls 10001 (category 3) and 10002 (category
// 12). Projects 1 > 2 with task 1 in project 2.
constexpr const char* kTreeFixture = R"(
INSERT INTO qmContacts (Id, FileAs) OVERRIDING SYSTEM VALUE VALUES (1, 'Owner');
INSERT INTO qmUserConfigs (ProfileId, UserName) VALUES (1, 'owner');
INSERT INTO qmCategories (Id, ParentId, Category) OVERRIDING SYSTEM VALUE
  VALUES (1, NULL, 'Hardware'), (2, 1, 'Printers'), (3, 2, 'Toner'), (4, NULL, 'Software'),
         (12, NULL, 'Network');
INSERT INTO qmArticles (Id, OwnerId, CategoryId, Subject, IsArchived, ArchivedDate)
  OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 2, 'Paper jam', 0, NULL), (2, 1, 3, 'Refill', 0, NULL),
         (3, 1, 2, 'Old model', 1, LOCALTIMESTAMP - interval '1 day');
INSERT INTO qmHelpcalls (Id, CategoryId, Subject) OVERRIDING SYSTEM VALUE
  VALUES (10001, 3, 'Empty toner'), (10002, 12, 'No link');
INSERT INTO qmProjects (Id, ParentId, OwnerId, ProjectName) OVERRIDING SYSTEM VALUE
  VALUES (1, NULL, 1, 'Rollout'), (2, 1, 1, 'Pilot');
INSERT INTO qmTasks (Id, OwnerId, ProjectId, Description) OVERRIDING SYSTEM VALUE
  VALUES (1, 1, 2, 'Install');
)";

// Ancestry joins the ids from the root down to the row with dots, so category 3 under 2 under 1
// reads "1.2.3" and a root reads just its own id.
constexpr const char* kCategories = "SELECT Id, Ancestry, IsArchived FROM qmCategories ORDER BY Id";
// Articles with their category and archive flag, ordered by Id, as "Id|CategoryId|IsArchived"
// rows.
constexpr const char* kArticles = "SELECT Id, CategoryId, IsArchived FROM qmArticles ORDER BY Id";

// Each tree case runs on a new schema database loaded with kTreeFixture.
class TreeTriggersTest : public SqlCaseTest {};

TEST_P(TreeTriggersTest, Case) { Run(kTreeFixture); }

// FixtureAncestry's action "SELECT 1" changes nothing, so its query shows the ancestry the insert
// trigger built. Moving 1 under 4 prefixes "4." to 1, 2 and 3. Category 12 stays "12" even though
// its ancestry begins with the digit 1, so it is not taken for part of 1's subtree. A move under a
// descendant or under the row itself is refused, and all ancestry stays as in the fixture.
// Deleting 2 also deletes 3 and sets help call 10001's category to NULL, while 10002 keeps 12. The
// UNION ALL queries yield two one-field rows, which QueryText joins with ';'.
INSTANTIATE_TEST_SUITE_P(
    Trees, TreeTriggersTest,
    ::testing::Values(
        SqlCase{.name = "FixtureAncestry",
                .action = "SELECT 1",
                .query = kCategories,
                .expected = "1|1|0;2|1.2|0;3|1.2.3|0;4|4|0;12|12|0"},
        SqlCase{.name = "InsertedChildExtendsParentPath",
                .action = "INSERT INTO qmCategories (Id, ParentId, Category) OVERRIDING SYSTEM VALUE"
                          " VALUES (42, 3, 'Colour')",
                .query = "SELECT Ancestry FROM qmCategories WHERE Id = 42",
                .expected = "1.2.3.42"},
        SqlCase{.name = "MovingToTopRewritesSubtree",
                .action = "UPDATE qmCategories SET ParentId = NULL WHERE Id = 2",
                .query = kCategories,
                .expected = "1|1|0;2|2|0;3|2.3|0;4|4|0;12|12|0"},
        SqlCase{.name = "MovingOneLeavesTwelveAlone",
                .action = "UPDATE qmCategories SET ParentId = 4 WHERE Id = 1",
                .query = kCategories,
                .expected = "1|4.1|0;2|4.1.2|0;3|4.1.2.3|0;4|4|0;12|12|0"},
        SqlCase{.name = "MovingUnderDescendantRefused",
                .action = "UPDATE qmCategories SET ParentId = 3 WHERE Id = 1",
                .query = kCategories,
                .expected = "1|1|0;2|1.2|0;3|1.2.3|0;4|4|0;12|12|0",
                .error = "Unable to update Category - cannot make a parent its own child"},
        SqlCase{.name = "OwnParentRefused",
                .action = "UPDATE qmCategories SET ParentId = 2 WHERE Id = 2",
                .query = kCategories,
                .expected = "1|1|0;2|1.2|0;3|1.2.3|0;4|4|0;12|12|0",
                .error = "Unable to update Category - cannot make a parent its own child"},
        SqlCase{.name = "ProjectMovedUnderItsChildRefused",
                .action = "UPDATE qmProjects SET ParentId = 2 WHERE Id = 1",
                .query = "SELECT Id, Ancestry FROM qmProjects ORDER BY Id",
                .expected = "1|1;2|1.2",
                .error = "Unable to update Project - cannot make a parent its own child"},
        SqlCase{.name = "ProjectMovedToTop",
                .action = "UPDATE qmProjects SET ParentId = NULL WHERE Id = 2",
                .query = "SELECT Id, Ancestry FROM qmProjects ORDER BY Id",
                .expected = "1|1;2|2"},
        SqlCase{.name = "DeleteTakesSubtreeAndClearsHelpcalls",
                .action = "DELETE FROM qmCategories WHERE Id = 2",
                .query = "SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmCategories"
                         " UNION ALL SELECT string_agg(Id || ':' || coalesce(CategoryId::text, 'NULL'),"
                         " ',' ORDER BY Id) FROM qmHelpcalls",
                .expected = "1,4,12;10001:NULL,10002:12"},
        SqlCase{.name = "DeletedCategoryLeavesArticlesWithoutCategory",
                .action = "DELETE FROM qmCategories WHERE Id = 1",
                .query = kArticles,
                .expected = "1|-1|0;2|-1|0;3|-1|1"},
        SqlCase{.name = "DeletingOneLeavesTwelveAlone",
                .action = "DELETE FROM qmCategories WHERE Id = 1",
                .query = "SELECT string_agg(Id::text, ',' ORDER BY Id) FROM qmCategories"
                         " UNION ALL SELECT CategoryId::text FROM qmHelpcalls WHERE Id = 10002",
                .expected = "4,12;12"},
        SqlCase{.name = "DeletingProjectTakesSubprojectsAndTasks",
                .action = "DELETE FROM qmProjects WHERE Id = 1",
                .query = "SELECT (SELECT count(*) FROM qmProjects), (SELECT count(*) FROM qmTasks)",
                .expected = "0|0"},
        SqlCase{.name = "ArchiveReachesArticlesAndDescendantsButNotTheirArticles",
                .action = "UPDATE qmCategories SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP"
                          " WHERE Id = 2",
                .query = "SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id) FROM qmCategories"
                         " UNION ALL SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id)"
                         " FROM qmArticles",
                .expected = "1:0,2:1,3:1,4:0,12:0;1:1,2:0,3:1"},
        SqlCase{.name = "RestoreBringsBackOnlyWhatWasArchivedWithIt",
                .action = "UPDATE qmCategories SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP"
                          " WHERE Id = 2;"
                          " UPDATE qmCategories SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 2",
                .query = "SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id) FROM qmCategories"
                         " UNION ALL SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id)"
                         " FROM qmArticles",
                .expected = "1:0,2:0,3:0,4:0,12:0;1:0,2:0,3:1"},
        SqlCase{.name = "ProjectArchiveReachesTasksOfItselfOnly",
                .action = "UPDATE qmProjects SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP"
                          " WHERE Id = 1",
                .query = "SELECT (SELECT string_agg(Id || ':' || IsArchived, ',' ORDER BY Id)"
                         " FROM qmProjects), (SELECT IsArchived FROM qmTasks WHERE Id = 1)",
                .expected = "1:1,2:1|0"},
        SqlCase{.name = "ProjectRestoreBringsBackItsTasks",
                .action = "UPDATE qmProjects SET IsArchived = 1, ArchivedDate = LOCALTIMESTAMP"
                          " WHERE Id = 2;"
                          " UPDATE qmProjects SET IsArchived = 0, ArchivedDate = NULL WHERE Id = 2",
                .query = "SELECT IsArchived, ArchivedDate FROM qmTasks WHERE Id = 1",
                .expected = "0|NULL"}),
    SqlCaseName);

}  // namespace
}  // namespace vex::schema::testing
