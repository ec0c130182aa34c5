#include "server/service/core/access_checks.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/core/reference_ends.h"
#include "server/service/helpdesk/helpcall_status.h"
#include "server/service/helpdesk/helpdesk_declarations.h"
#include "server/service/helpdesk/moved_message.h"
#include "server/service/helpdesk/server_time.h"

namespace vex::service {
namespace {

using contract::TResultCode;
using data::ChangeContext;
using data::ChangeKind;

constexpr std::string_view kHelpcalls = "qmHelpcalls";

bool IsClosed(const data::Value& status) { return !status.IsNull() && status.AsInt32() == kStatusClosed; }

// A call that becomes closed is stamped with the server's time; one closed already keeps its date.
void StampDateClosed(ChangeContext& change) {
  if (change.Kind() == ChangeKind::kDelete || !IsClosed(change.NewValue("Status"))) return;
  if (change.Kind() == ChangeKind::kUpdate && IsClosed(change.OldValue("Status"))) return;
  change.SetNewValue("DateClosed", ServerNow(change.Db()));
}

// A reference sent with a new call points at the id the database gave the call, at whichever
// end the call stands.
void MapHelpcallEnds(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kInsert) return;
  if (NamesTable(change.NewValue("ItemType"), kHelpcalls)) change.MapDeltaId("ItemId", kHelpcalls);
  if (NamesTable(change.NewValue("RefType"), kHelpcalls)) change.MapDeltaId("RefId", kHelpcalls);
}

// Whether the call's activity holds the item: a message on the call, or a task it references.
bool InCallActivity(data::Connection& db, const data::Value& call, bool task, const data::Value& item) {
  const char* sql = task ? "SELECT 1 FROM qmReferences WHERE ItemType = 'qmHelpcalls' AND ItemId = $1 "
                           "AND RefType = 'qmTasks' AND RefId = $2"
                         : "SELECT 1 FROM qmMessages WHERE HelpcallId = $1 AND Id = $2";
  return db.Execute(sql, {call, item}).RowCount() > 0;
}

// Archiving a task takes the calendar and the right to change that task; a refusal stays the
// call's result, as an item check's does.
bool MayArchiveTask(ChangeContext& change, std::int32_t task) {
  ServiceContext& service = ServiceOf(change);
  if (!lib::AccessIncludesAny(service.access, modules::kCalendar) ||
      CheckUserItemAccess(change.Db(), service.user_id, task, kItemWrite, "qmTasks") != TResultCode::VEX_RESULT_OK) {
    service.last_result = TResultCode::VEX_RESULT_ACCESS_DENIED;
  }
  return RefuseUnlessResultOK(change);
}

// An activity row names a message (ActionType 0 or 1) or a task (2) of the call ItemId by RefId;
// deleting the row archives that item. Activity rows are never inserted or changed.
void ArchiveActivityItem(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kDelete) return change.Refuse("Activity rows can only be deleted");
  const data::Value& action = change.OldValue("ActionType");
  const data::Value& item = change.OldValue("RefId");
  if (action.IsNull() || item.IsNull() || action.AsInt32() < 0 || action.AsInt32() > 2) {
    return change.Refuse("Invalid ItemType!");
  }
  const bool task = action.AsInt32() == 2;
  if (change.OldValue("ItemId").IsNull() || !InCallActivity(change.Db(), change.OldValue("ItemId"), task, item)) {
    return change.Refuse("The item is not in the call's activity");
  }
  if (task && !MayArchiveTask(change, item.AsInt32())) return;
  ServiceOf(change).Environment().Schema().RunCommand(change.Db(), task ? "Delete_Tasks" : "Delete_Messages",
                                                      {{"OLD_Id", item}});
}

// A message the change put on another call is filed as if it had come there: a change refused
// never gets here, and the stored row, not the window's, tells whether it moved.
void RefileMessageMovedByChange(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kUpdate || !data::FindField(change.GetDelta().fields, "HelpcallId")) return;
  if (change.NewValue("HelpcallId") == change.OldValue("HelpcallId")) return;
  RefileMovedMessage(ServiceOf(change), change.OldValue("Id").AsInt32(), change.OldValue("HelpcallId"));
}

}  // namespace

void RegisterHelpDeskHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizHelpcallsBeforeProcessChange", [](ChangeContext& change) {
    StampDateClosed(change);
    RefuseUnlessResultOK(change);
  });
  handlers.AddBeforeChange("bizHelpcallReferencesBeforeProcessChange", [](ChangeContext& change) {
    if (!RefuseUnlessResultOK(change)) return;
    MapHelpcallEnds(change);
    RefuseReferenceToDeletedEnd(change);
  });
  handlers.AddBeforeChange("bizHelpcallActivityBeforeProcessChange", [](ChangeContext& change) {
    if (RefuseUnlessResultOK(change)) ArchiveActivityItem(change);
  });
  handlers.AddAfterChange("OKAndRefileMovedMessage", [](ChangeContext& change) {
    RefileMessageMovedByChange(change);
    RecordIdOfMaster(change);
  });
  RegisterArticleHandlers(handlers);
}

}  // namespace vex::service
