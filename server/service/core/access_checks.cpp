#include "server/service/core/access_checks.h"

#include <charconv>
#include <optional>
#include <set>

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

// A monitor's row while it is not archived, and a user's configuration row while he is not;
// `$1` is the id.
constexpr const char* kLiveMonitor = " FROM qmMonitors m WHERE m.Id = $1 AND m.IsArchived = 0";
constexpr const char* kLiveUser =
    " FROM qmUserConfigs u JOIN qmContacts c ON c.Id = u.ProfileId AND c.IsArchived = 0";

bool MonitorSessionIsCurrent(data::Connection& db, std::int32_t id, std::int32_t session_number) {
  return db.Execute(std::string("SELECT 1") + kLiveMonitor + " AND m.SessionId = $2", {id, session_number})
             .RowCount() == 1;
}

// The module codes the user holds now, when the session is still his current one. One statement
// a call, as the session check alone was: rights taken away apply to the sessions already open
// from their next call.
std::optional<std::set<int>> RightsOfCurrentSession(data::Connection& db, contract::TSessionType kind,
                                                    std::int32_t id, std::int32_t session_number) {
  // The column name comes from the token layout's fixed list, never from the client.
  const std::string column = SessionColumnName(kind);
  const data::QueryResult rights = db.Execute(std::string("SELECT mu.ModuleCode") + kLiveUser +
                                                 " LEFT JOIN qmModuleUsers mu ON mu.UserId = u.ProfileId"
                                                 " WHERE u.ProfileId = $1 AND u." + column + " = $2",
                                             {id, session_number});
  if (rights.RowCount() == 0) return std::nullopt;
  std::set<int> codes;
  for (int row = 0; row < rights.RowCount(); ++row)
    if (!rights.IsNull(row, 0)) codes.insert(std::stoi(std::string(rights.Text(row, 0))));
  return codes;
}

// Drops the rights of the token, the user's at his logon, that he no longer holds.
void KeepHeldRights(contract::TUserAccess& access, const std::set<int>& held) {
  contract::TUserAccess kept;
  for (std::int32_t i = 0; i < access.Count(); ++i)
    if (held.contains(static_cast<int>(access.GetItem(i)))) kept.AddItem(access.GetItem(i));
  access.Assign(kept);
}

// The process no longer knows the session current, so that its token's next large request is held
// to the sessionless size.
TResultCode SessionEnded(ServiceContext& context, contract::TSessionType kind, std::int32_t id,
                         std::int32_t session_number, LiveSessions::Clock::time_point checked) {
  context.Environment().Live().Ended(kind, id, session_number, checked);
  return TResultCode::VEX_RESULT_AUTHENTICATION_FAILURE;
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
  const LiveSessions::Clock::time_point checked = LiveSessions::Clock::now();
  if (kind == contract::TSessionType::stMonitor) {
    if (!MonitorSessionIsCurrent(context.Db(), id, session_number))
      return SessionEnded(context, kind, id, session_number, checked);
  } else {
    const auto held = RightsOfCurrentSession(context.Db(), kind, id, session_number);
    if (!held) return SessionEnded(context, kind, id, session_number, checked);
    KeepHeldRights(access, *held);
    context.access.Assign(access);
  }
  context.Environment().Live().Current(kind, id, session_number, checked);
  // A monitor's code is no secret: its session passes only the operations monitors use.
  if (kind == contract::TSessionType::stMonitor &&
      (modules == 0 || !context.Environment().IsMonitorOperation(context.Operation()))) {
    return TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  if (modules == 0) return TResultCode::VEX_RESULT_OK;
  return lib::AccessIncludesAny(access, modules) ? TResultCode::VEX_RESULT_OK
                                                 : TResultCode::VEX_RESULT_ACCESS_DENIED;
}

void RecordStartedSession(ServiceContext& context, contract::TSessionType kind, std::int32_t id, std::int32_t started) {
  context.Environment().Live().Current(kind, id, started, LiveSessions::Clock::now());
}

std::optional<std::int32_t> CurrentSessionNumber(ServiceEnvironment& environment, contract::TSessionType kind,
                                                 std::int32_t id) {
  const data::DatabaseLogin login = environment.Settings().DatabaseLogin();
  if (!data::IsComplete(login)) throw NoDatabaseError();
  const data::PooledConnection db = environment.Pool().Acquire(data::SettingsOf(login));
  const data::QueryResult current =
      kind == contract::TSessionType::stMonitor
          ? db->Execute(std::string("SELECT m.SessionId") + kLiveMonitor, {id})
          : db->Execute("SELECT u." + SessionColumnName(kind) + kLiveUser + " WHERE u.ProfileId = $1", {id});
  std::int32_t number = 0;
  if (current.RowCount() != 1 || current.IsNull(0, 0)) return std::nullopt;
  const std::string_view text = current.Text(0, 0);
  if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc()) return std::nullopt;
  return number;
}

std::vector<EndedSession> EndUserSessions(data::Connection& db, std::int32_t user_id,
                                          std::optional<contract::TSessionType> kept) {
  using contract::TSessionType;
  std::vector<TSessionType> kinds;
  for (const TSessionType kind :
       {TSessionType::stWeb, TSessionType::stWindows, TSessionType::stSOAP, TSessionType::stMonitorGUI})
    if (kind != kept) kinds.push_back(kind);
  // The column names come from the token layout's fixed list.
  std::string cleared, before;
  for (const TSessionType kind : kinds) {
    const std::string column = SessionColumnName(kind);
    cleared += (cleared.empty() ? "" : ", ") + column + " = NULL";
    before += (before.empty() ? "" : ", ") + column;
  }
  const data::QueryResult open = db.Execute(
      "UPDATE qmUserConfigs u SET " + cleared + " FROM (SELECT ProfileId, " + before +
          " FROM qmUserConfigs WHERE ProfileId = $1 FOR UPDATE) o WHERE u.ProfileId = o.ProfileId RETURNING o.*",
      {user_id});
  std::vector<EndedSession> ended;
  for (std::size_t i = 0; open.RowCount() == 1 && i < kinds.size(); ++i) {
    const int column = static_cast<int>(i) + 1;  // after ProfileId
    if (!open.IsNull(0, column)) ended.push_back({kinds[i], std::stoi(std::string(open.Text(0, column)))});
  }
  return ended;
}

void RecordEndedSessions(ServiceContext& context, std::int32_t user_id, const std::vector<EndedSession>& ended) {
  const LiveSessions::Clock::time_point now = LiveSessions::Clock::now();
  for (const EndedSession& session : ended) context.Environment().Live().Ended(session.kind, user_id, session.number, now);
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
  // A share of the item with one of the user's groups (a full one to change it).
  const auto shared_with_user = [&write](const std::string& item, const std::string& type) {
    return "SELECT 1 FROM qmGroupItems gi JOIN qmGroupUsers gu ON gu.GroupId = gi.GroupId"
           " WHERE gu.UserId = $1 AND gi.ItemId = " + item + " AND gi.ItemType = " + type + write;
  };
  if (item_table == "qmTasks") {
    // A task that inherits follows its project; any other follows its own flag and shares.
    const std::string sql = "SELECT 1 FROM qmTasks t LEFT JOIN qmProjects p ON p.Id = t.ProjectId WHERE t.Id = $2 AND ("
          " (t.InheritsPermissions = 1 AND p.Id IS NOT NULL AND (p.IsPublic = 1 OR EXISTS (" +
          shared_with_user("p.Id", "'qmProjects'") + ")))"
          " OR ((t.InheritsPermissions = 0 OR p.Id IS NULL) AND (t.IsPublic = 1 OR EXISTS (" +
          shared_with_user("t.Id", "'qmTasks'") + "))))";
    return db.Execute(sql, {user_id, item_id}).RowCount() > 0 ? TResultCode::VEX_RESULT_OK
                                                              : TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  // A public project is open to every user who passed the module check, for writing too.
  const std::string shared = shared_with_user("$2", "$3");
  const std::string sql =
      item_table == "qmProjects" ? shared + " UNION SELECT 1 FROM qmProjects WHERE Id = $2 AND IsPublic = 1" : shared;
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
