#include "server/service/core/user_rights.h"

#include "server/service/core/id_list.h"
#include "vex/data/errors.h"

namespace vex::service {
namespace {

// Taken before the count of administrators, so that two removals of the right, each leaving the
// other's administrator, take turns and the second sees the first.
constexpr std::int64_t kAdministratorsLock = 0x7665782D61646D6E;  // "vex-admn"

void KeepAnAdministrator(data::Connection& db) {
  db.Execute("SELECT pg_advisory_xact_lock($1)", {kAdministratorsLock});
  const data::QueryResult left = db.Execute(
      "SELECT 1 FROM qmModuleUsers m JOIN qmUsers u ON u.Id = m.UserId"
      " WHERE m.ModuleCode = 0 AND u.IsArchived = 0 LIMIT 1");
  if (left.RowCount() == 0) throw data::DataError("The last administrator cannot lose the administration right");
}

}  // namespace

void WriteUserAccess(data::Connection& db, std::int32_t user_id, const contract::TUserAccess& access) {
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < access.Count(); ++i) codes.push_back(static_cast<std::int32_t>(access.GetItem(i)));
  const std::string array = IdArray(codes);
  const data::QueryResult removed = db.Execute(
      "DELETE FROM qmModuleUsers WHERE UserId = $1 AND NOT (ModuleCode = ANY ($2::int[])) RETURNING ModuleCode",
      {user_id, array});
  for (int row = 0; row < removed.RowCount(); ++row) {
    if (!removed.IsNull(row, 0) && removed.Text(row, 0) == "0") KeepAnAdministrator(db);
  }
  db.Execute("INSERT INTO qmModuleUsers (UserId, ModuleCode) SELECT DISTINCT $1::int, c FROM unnest($2::int[]) c"
             " WHERE c NOT IN (SELECT ModuleCode FROM qmModuleUsers WHERE UserId = $1 AND ModuleCode IS NOT NULL)",
             {user_id, array});
}

void WriteUserGroups(data::Connection& db, std::int32_t user_id, const std::vector<std::int32_t>& group_ids) {
  const std::string array = IdArray(group_ids);
  db.Execute("DELETE FROM qmGroupUsers WHERE UserId = $1 AND NOT (GroupId = ANY ($2::int[]))", {user_id, array});
  db.Execute("INSERT INTO qmGroupUsers (GroupId, UserId) SELECT DISTINCT g, $1::int FROM unnest($2::int[]) g"
             " WHERE g NOT IN (SELECT GroupId FROM qmGroupUsers WHERE UserId = $1 AND GroupId IS NOT NULL)",
             {user_id, array});
}

}  // namespace vex::service
