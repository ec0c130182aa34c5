// The per-call session and rights check, and the item rights on contacts, projects, tasks and
// report folders: owner, public items and group shares.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/service/core/service_context.h"
#include "vex/lib/module_rights.h"

namespace vex::service {

using lib::ModuleSet;
using lib::ModuleSetOf;

// Decodes the token into the context (user, session kind, rights) and answers 1 for a token
// that does not decode or whose session was replaced, whose user is archived or gone; 2 when
// the session holds none of `modules`. A user session's rights are those of its logon that the
// user still holds: a right taken away is gone from his open sessions' next call. The empty set admits any user session but no monitor
// session; a monitor's session passes only in the operations the areas list for monitors.
contract::TResultCode CheckAccess(ServiceContext& context, std::string_view token, ModuleSet modules);

// After a logon wrote `started` as the current session of its kind for `id`: the process knows it
// current, and the one it replaced ended.
void RecordStartedSession(ServiceContext& context, contract::TSessionType kind, std::int32_t id, std::int32_t started);

// The number of the current session of `kind` for `id` (a user, or a monitor for stMonitor) as
// the database holds it, on a connection of the environment's pool; nullopt for none, or for an
// archived or missing user or monitor. Raises when the database cannot be reached.
std::optional<std::int32_t> CurrentSessionNumber(ServiceEnvironment& environment, contract::TSessionType kind,
                                                 std::int32_t id);

// A session of a user that a statement ended.
struct EndedSession {
  contract::TSessionType kind;
  std::int32_t number;
};

// In `db`'s transaction: every session of the user ends but the one of `kept`'s kind (none: every
// one), as a change of his password ends them. Answers those that were open, for
// RecordEndedSessions once the transaction committed.
std::vector<EndedSession> EndUserSessions(data::Connection& db, std::int32_t user_id,
                                          std::optional<contract::TSessionType> kept);
// The process remembers them as ended, as it does a replaced one.
void RecordEndedSessions(ServiceContext& context, std::int32_t user_id, const std::vector<EndedSession>& ended);

enum ItemAccessFlag : std::uint8_t {
  kItemWrite = 1,      // change rights instead of read rights
  kItemSkipOwner = 2,  // ownership grants nothing
  kItemOwnerOnly = 4,  // ownership alone grants
};

// 0 when the user owns the item (for tasks also when it is assigned to him), else 2.
contract::TResultCode CheckItemOwner(data::Connection& db, std::int32_t user_id, std::int32_t item_id,
                                     std::string_view item_table);
// 0 when the user may read (or with kItemWrite change) the item, else 2.
contract::TResultCode CheckUserItemAccess(data::Connection& db, std::int32_t user_id, std::int32_t item_id,
                                          std::uint8_t flags, std::string_view item_table);
// CheckAccess, then, when it passed, CheckUserItemAccess for the caller.
contract::TResultCode CheckItemAccess(ServiceContext& context, std::string_view token, ModuleSet modules,
                                      std::uint8_t flags, std::string_view item_table, std::int32_t item_id);

}  // namespace vex::service
