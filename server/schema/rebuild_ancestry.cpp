#include "server/schema/procedures.h"
#include "vex/data/transaction.h"

namespace vex::schema {
namespace {

// Paths grow from the roots down, so a parent cycle, which no root reaches, ends the walk
// instead of looping; its rows get no path. The parent keys leave no dangling ParentId.
void RebuildTree(data::Connection& db, const std::string& table) {
  db.Execute(
          "WITH RECURSIVE tree (Id, Path) AS ("
          " SELECT Id, Id::text FROM " + table + " WHERE ParentId IS NULL"
          " UNION ALL"
          " SELECT c.Id, tree.Path || '.' || c.Id FROM " + table + " c"
          " JOIN tree ON c.ParentId = tree.Id)"
          " UPDATE " + table + " t SET Ancestry = (SELECT Path FROM tree WHERE tree.Id = t.Id)");
}

}  // namespace

void qm_RebuildAncestry(data::Connection& db) {
  data::Transaction transaction(db, data::Nesting::kSavepoint);
  RebuildTree(db, "qmCategories");
  RebuildTree(db, "qmProjects");
  transaction.Commit();
}

}  // namespace vex::schema
