#include "server/schema/pg_session.h"
#include "server/schema/procedures.h"
#include "server/schema/transaction.h"

namespace vex::schema {
namespace {

// Paths grow from the roots down, so a parent cycle, which no root reaches, ends the walk
// instead of looping; its rows get no path. The parent keys leave no dangling ParentId.
void RebuildTree(PGconn* connection, const std::string& table) {
  Execute(connection,
          "WITH RECURSIVE tree (Id, Path) AS ("
          " SELECT Id, Id::text FROM " + table + " WHERE ParentId IS NULL"
          " UNION ALL"
          " SELECT c.Id, tree.Path || '.' || c.Id FROM " + table + " c"
          " JOIN tree ON c.ParentId = tree.Id)"
          " UPDATE " + table + " t SET Ancestry = (SELECT Path FROM tree WHERE tree.Id = t.Id)");
}

}  // namespace

void qm_RebuildAncestry(PGconn* connection) {
  Transaction transaction(connection);
  RebuildTree(connection, "qmCategories");
  RebuildTree(connection, "qmProjects");
  transaction.Commit();
}

}  // namespace vex::schema
