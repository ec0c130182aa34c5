/*
 * Builds a parenthesized subquery of the ids of one table's items that a user may see. An item is
 * visible when it is shared with a group the user belongs to, matched on the item id and on the
 * table name stored as the item type. Projects are also visible when public, and tasks follow
 * their own rules.
 */
#include "vex/data/item_permission_sql.h"

#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::data {

namespace {

std::string SharedWithUser(std::string_view item_column, std::string_view item_type,
                           const std::string& user) {
  return " INNER JOIN qmGroupItems gi ON gi.ItemId = " + std::string(item_column) +
         " AND gi.ItemType = " + QuoteLiteral(item_type) +
         " INNER JOIN qmGroupUsers gu ON gi.GroupId = gu.GroupId WHERE gu.UserId = " + user;
}

std::string TaskPermissionSQL(const std::string& user) {
  // A task that inherits permissions takes its project's public flag and group shares; one that
  // does not, or has no project, uses its own. Tasks the user owns but is not assigned to are
  // added as well.
  return " ( Select t.Id FROM qmTasks t LEFT JOIN qmProjects p ON t.ProjectId = p.Id"
         " WHERE (t.InheritsPermissions = 1 AND p.IsPublic = 1)"
         " OR ((t.InheritsPermissions = 0 OR p.Id IS NULL) AND t.IsPublic = 1)"
         // A task of its own permissions is shared as items of every other kind are, public or not.
         " UNION Select t.Id FROM qmTasks t" +
         SharedWithUser("t.Id", "qmTasks", user) +
         " AND (t.InheritsPermissions = 0 OR t.ProjectId IS NULL)"
         " UNION Select t.Id FROM qmTasks t" +
         SharedWithUser("t.ProjectId", "qmProjects", user) +
         " AND t.InheritsPermissions = 1 AND t.ProjectId IS NOT NULL"
         " UNION Select t.Id FROM qmTasks t WHERE t.OwnerId = " + user +
         " AND t.AssignedToId <> " + user + " )";
}

}  // namespace

std::string ItemPermissionSQL(std::string_view table_name, std::int32_t user_id) {
  if (!IsPlainIdentifier(table_name)) {
    throw FilterError("Invalid item table " + lib::Quoted(table_name));
  }
  const std::string user = std::to_string(user_id);
  if (EqualsIgnoringCase(table_name, "qmTasks")) return TaskPermissionSQL(user);
  const std::string table(table_name);
  const std::string shared = " Select gi.ItemId FROM qmGroupUsers gu INNER JOIN qmGroupItems gi"
                             " ON gi.GroupId = gu.GroupId WHERE gu.UserId = " + user +
                             " AND gi.ItemType = " + QuoteLiteral(table);
  // Only projects carry the public flag among the tables listed this way.
  if (EqualsIgnoringCase(table_name, "qmProjects")) {
    return " ( Select Id FROM " + table + " WHERE IsPublic = 1 UNION" + shared + " )";
  }
  return " (" + shared + " )";
}

}  // namespace vex::data
