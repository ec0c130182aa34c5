/*
 * Checks ItemPermissionSQL against PostgreSQL. The function yields the text that follows "WHERE Id
 * IN", and the tests compare the Ids it selects for a given table and user. kSharing builds a
 * small sharing model: users in groups, projects that are public or shared with a group, group
 * shares keyed by item id and item type, and tasks that either inherit their project's visibility
 * or rely on their own public flag, owner and assignee. Each case expects an exact, ordered list
 * of Ids, and a separate test checks that table names which are not plain are refused.
 */
#include <gtest/gtest.h>

#include "query_ids.h"
#include "test_database.h"
#include "vex/data/errors.h"
#include "vex/data/item_permission_sql.h"

namespace vex::data {
namespace {

using testing::QueryIds;
using testing::TestDatabase;

// User 10 is in group 1, user 20 in group 2.
const char* const kSharing = R"sql(
INSERT INTO qmGroupUsers VALUES (1, 10), (2, 20);
INSERT INTO qmProjects (Id, IsPublic) VALUES (1, 1), (2, 0), (3, 0), (4, 0);
INSERT INTO qmContacts VALUES (101), (102);
INSERT INTO qmGroupItems (GroupId, ItemId, ItemType) VALUES
  (1, 2, 'qmProjects'), (2, 3, 'qmProjects'), (1, 101, 'qmContacts'), (1, 102, 'qmProjects'),
  (1, 8, 'qmTasks'), (1, 9, 'qmTasks');
INSERT INTO qmTasks (Id, ProjectId, OwnerId, AssignedToId, IsPublic, InheritsPermissions) VALUES
  (1, 1, 30, 30, 0, 1),    -- inherits a public project
  (2, 2, 30, 30, 0, 1),    -- inherits a project shared with group 1
  (3, 4, 30, 30, 1, 1),    -- inherits a private, unshared project
  (4, NULL, 30, 30, 1, 1), -- no project, public itself
  (6, NULL, 10, 30, 0, 0), -- owned by user 10, assigned to someone else
  (7, NULL, 10, 10, 0, 0), -- owned by and assigned to user 10
  (8, 4, 30, 30, 0, 0),    -- private, of its own permissions, shared with group 1
  (9, 4, 30, 30, 0, 1);    -- shared with group 1, but inherits a private, unshared project
)sql";

struct PermissionCase {
  std::string name;
  std::string table;
  int user = 0;
  std::vector<int> ids;
  friend void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }
};

class ItemPermissionTest : public ::testing::TestWithParam<PermissionCase> {};

// The result of ItemPermissionSQL is appended straight after "Id IN", so it must form the whole IN
// operand by itself.
TEST_P(ItemPermissionTest, SelectsTheVisibleItems) {
  const PermissionCase& c = GetParam();
  TestDatabase database;
  database.Run(kSharing);
  EXPECT_EQ(QueryIds(database.Db(), "SELECT Id FROM " + c.table + " WHERE Id IN" +
                                        ItemPermissionSQL(c.table, c.user) + " ORDER BY Id"),
            c.ids);
}

// For user 10, tasks 1 and 2 follow their projects (public, shared with group 1), 4 is public with
// no project, 6 is owned by user 10, and 8 is shared and uses its own permissions. Tasks 3 and 9
// inherit private project 4, so their own flag or share is not counted. Contact 102 is shared
// under type qmProjects, so it is not visible as a contact.
INSTANTIATE_TEST_SUITE_P(
    Tables, ItemPermissionTest,
    ::testing::Values(PermissionCase{"ProjectsPublicOrShared", "qmProjects", 10, {1, 2}},
                      PermissionCase{"ProjectsOfAnotherGroup", "qmProjects", 20, {1, 3}},
                      PermissionCase{"ContactsSharedOnlyOfTheirType", "qmContacts", 10, {101}},
                      PermissionCase{"TasksOfUser10", "qmTasks", 10, {1, 2, 4, 6, 8}},
                      PermissionCase{"TasksOfUser20", "qmTasks", 20, {1, 4}}),
    [](const auto& info) { return info.param.name; });

// An empty name and a name carrying a second statement both throw FilterError.
TEST(ItemPermissionSQL, RefusesATableNameThatIsNotPlain) {
  EXPECT_THROW(ItemPermissionSQL("qmTasks; DROP TABLE qmTasks", 1), FilterError);
  EXPECT_THROW(ItemPermissionSQL("", 1), FilterError);
}

}  // namespace
}  // namespace vex::data
