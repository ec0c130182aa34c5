#include "server/service/core/processor_handlers.h"
#include "server/service/helpdesk/helpdesk_declarations.h"
#include "server/service/helpdesk/server_time.h"

namespace vex::service {
namespace {

using data::ChangeContext;
using data::ChangeKind;

constexpr std::int32_t kStatusClosed = 1;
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

// An activity row names a message (ActionType 0 or 1) or a task (2) by RefId; deleting the row
// archives that item. Activity rows are never inserted or changed.
void ArchiveActivityItem(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kDelete) return change.Refuse("Activity rows can only be deleted");
  const data::Value& action = change.OldValue("ActionType");
  const data::Value& item = change.OldValue("RefId");
  if (action.IsNull() || item.IsNull() || action.AsInt32() < 0 || action.AsInt32() > 2) {
    return change.Refuse("Invalid ItemType!");
  }
  const std::string command = action.AsInt32() == 2 ? "Delete_Tasks" : "Delete_Messages";
  ServiceOf(change).Environment().Schema().RunCommand(change.Db(), command, {{"OLD_Id", item}});
}

}  // namespace

void RegisterHelpDeskHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizHelpcallsBeforeProcessChange", [](ChangeContext& change) {
    StampDateClosed(change);
    RefuseUnlessResultOK(change);
  });
  handlers.AddBeforeChange("bizHelpcallReferencesBeforeProcessChange", [](ChangeContext& change) {
    if (RefuseUnlessResultOK(change)) MapHelpcallEnds(change);
  });
  handlers.AddBeforeChange("bizHelpcallActivityBeforeProcessChange", [](ChangeContext& change) {
    if (RefuseUnlessResultOK(change)) ArchiveActivityItem(change);
  });
}

}  // namespace vex::service
