#include "server/service/core/user_rights.h"

#include "server/service/core/id_list.h"

namespace vex::service {

void WriteUserAccess(data::Connection& db, std::int32_t user_id, const contract::TUserAccess& access) {
  std::vector<std::int32_t> codes;
  for (std::int32_t i = 0; i < access.Count(); ++i) codes.push_back(static_cast<std::int32_t>(access.GetItem(i)));
  const std::string array = IdArray(codes);
  // The catalog's trigger refuses the removal of the last administrator's right.
  db.Execute("DELETE FROM qmModuleUsers WHERE UserId = $1 AND NOT (ModuleCode = ANY ($2::int[]))", {user_id, array});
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
