#include "server/service/core/access_checks.h"

#include <charconv>

#include "server/token/session_token.h"
#include "vex/data/errors.h"
#include "vex/data/names.h"
#include "vex/lib/text.h"

namespace vex::service {
namespace {

using contract::TResultCode;

// Item tables enter statements as identifiers, so only plain names are taken.
const std::string& CheckedTable(const std::string& table) {
  if (!data::IsPlainIdentifier(table)) throw data::DataError("Invalid item table " + lib::Quoted(table));
  return table;
}

bool SessionIsCurrent(data::Connection& db, contract::TSessionType kind, std::int32_t id,
                      std::int32_t session_number) {
  if (kind == contract::TSessionType::stMonitor) {
    return db.Execute("SELECT 1 FROM qmMonitors m WHERE m.Id = $1 AND m.SessionId = $2 AND m.IsArchived = 0",
                      {id, session_number})
               .RowCount() == 1;
  }
  // The column name comes from the token layout's fixed list, never from the client.
  const std::string column = SessionColumnName(kind);
  return db.Execute("SELECT 1 FROM qmUserConfigs u JOIN qmContacts c ON c.Id = u.ProfileId"
                    " WHERE u.ProfileId = $1 AND u." + column + " = $2 AND c.IsArchived = 0",
                    {id, session_number})
             .RowCount() == 1;
}

}  // namespace

TResultCode CheckAccess(ServiceContext& context, std::string_view token, ModuleSet modules) {
  contract::TSessionType kind{};
  std::int32_t id = 0;
  std::int32_t session_number = 0;
  contract::TUserAccess access;
  if (!DecodeSessionToken(context.Environment().Key(), token, kind, id, session_number, access)) {
    return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  }
  context.user_id = id;
  context.session_type = kind;
  context.access.Assign(access);
  if (!SessionIsCurrent(context.Db(), kind, id, session_number)) {
    context.Environment().Ended().Add(kind, id, session_number);
    return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
  }
  // A monitor's code is no secret: its session passes only the operations monitors use.
  if (kind == contract::TSessionType::stMonitor &&
      (modules == 0 || !context.Environment().IsMonitorOperation(context.Operation()))) {
    return TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  if (modules == 0) return TResultCode::VEX_RESULT_OK;
  return lib::AccessIncludesAny(access, modules) ? TResultCode::VEX_RESULT_OK
                                                 : TResultCode::VEX_RESULT_ACCESS_DENIED;
}

void RecordReplacedSession(ServiceContext& context, contract::TSessionType kind, std::int32_t id, std::int32_t started,
                           const data::QueryResult& replaced) {
  EndedSessions& ended = context.Environment().Ended();
  ended.Forget(kind, id, started);
  if (replaced.RowCount() != 1 || replaced.IsNull(0, 0)) return;
  std::int32_t number = 0;
  const std::string_view text = replaced.Text(0, 0);
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc() && number != started)
    ended.Add(kind, id, number);
}

TResultCode CheckItemOwner(data::Connection& db, std::int32_t user_id, std::int32_t item_id,
                           std::string_view item_table) {
  const std::string table(item_table);
  const std::string owner = table == "qmTasks" ? " AND ( i.OwnerId = $2 OR i.AssignedToId = $2 )"
                                               : " AND i.OwnerId = $2";
  const bool owns = db.Execute("SELECT i.Id FROM " + CheckedTable(table) + " i WHERE i.Id = $1" + owner,
                               {item_id, user_id})
                        .RowCount() > 0;
  return owns ? TResultCode::VEX_RESULT_OK : TResultCode::VEX_RESULT_ACCESS_DENIED;
}

TResultCode CheckUserItemAccess(data::Connection& db, std::int32_t user_id, std::int32_t item_id,
                                std::uint8_t flags, std::string_view item_table) {
  if ((flags & kItemSkipOwner) == 0 && CheckItemOwner(db, user_id, item_id, item_table) == TResultCode::VEX_RESULT_OK) {
    return TResultCode::VEX_RESULT_OK;
  }
  if ((flags & kItemOwnerOnly) != 0) return TResultCode::VEX_RESULT_ACCESS_DENIED;
  const std::string write = (flags & kItemWrite) != 0 ? " AND gi.ViewOnly = 0" : "";
  const std::string shared_with_user =
      "SELECT 1 FROM qmGroupItems gi JOIN qmGroupUsers gu ON gu.GroupId = gi.GroupId"
      " WHERE gu.UserId = $1 AND gi.ItemId = $2 AND gi.ItemType = $3" + write;
  if (item_table == "qmTasks") {
    const std::string sql = "SELECT 1 FROM qmTasks t LEFT JOIN qmProjects p ON p.Id = t.ProjectId WHERE t.Id = $2 AND ("
          " (t.InheritsPermissions = 1 AND p.Id IS NOT NULL AND p.IsPublic = 1)"
          " OR ((t.InheritsPermissions = 0 OR p.Id IS NULL) AND t.IsPublic = 1)"
          " OR (t.InheritsPermissions = 1 AND p.Id IS NOT NULL AND EXISTS ("
          " SELECT 1 FROM qmGroupItems gi JOIN qmGroupUsers gu ON gu.GroupId = gi.GroupId"
          " WHERE gu.UserId = $1 AND gi.ItemId = p.Id AND gi.ItemType = 'qmProjects'" + write + ")))";
    return db.Execute(sql, {user_id, item_id}).RowCount() > 0 ? TResultCode::VEX_RESULT_OK
                                                              : TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  // A public project is open to every user who passed the module check, for writing too.
  const std::string sql =
      item_table == "qmProjects" ? shared_with_user + " UNION SELECT 1 FROM qmProjects WHERE Id = $2 AND IsPublic = 1"
                                 : shared_with_user;
  const bool accessible = db.Execute(sql, {user_id, item_id, std::string(item_table)}).RowCount() > 0;
  return accessible ? TResultCode::VEX_RESULT_OK : TResultCode::VEX_RESULT_ACCESS_DENIED;
}

TResultCode CheckItemAccess(ServiceContext& context, std::string_view token, ModuleSet modules,
                            std::uint8_t flags, std::string_view item_table, std::int32_t item_id) {
  const TResultCode result = CheckAccess(context, token, modules);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  return CheckUserItemAccess(context.Db(), context.user_id, item_id, flags, item_table);
}

}  // namespace vex::service
