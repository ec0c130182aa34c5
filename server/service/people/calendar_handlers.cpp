// The before-change handlers of project tasks, task references and item shares, and the share
// writers of projects and tasks.
#include <optional>

#include "server/service/core/access_checks.h"
#include "server/service/core/item_shares.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/people/people_declarations.h"

namespace vex::service {
namespace {

using contract::TAccessLevel;
using contract::TResultCode;
using data::ChangeContext;
using data::ChangeKind;

constexpr std::string_view kProjects = "qmProjects";
constexpr std::string_view kTasks = "qmTasks";
constexpr std::string_view kInsufficientShareAccess = "Insufficient access to update item shares";

// What a change is judged by: the new value of an insert, the old one of an update or delete.
const data::Value& Judged(ChangeContext& change, std::string_view field) {
  return change.Kind() == ChangeKind::kInsert ? change.NewValue(field) : change.OldValue(field);
}

// The item check of a change; a refusal stays the call's result, so the rest of the call is
// refused too.
void CheckChangedItem(ChangeContext& change, const data::Value& item, std::string_view table, bool owner_only) {
  ServiceContext& service = ServiceOf(change);
  if (!service.LastResultOK()) return;
  if (item.IsNull()) {
    service.last_result = TResultCode::VEX_RESULT_ACCESS_DENIED;
  } else if (owner_only) {
    service.last_result = CheckItemOwner(service.Db(), service.user_id, item.AsInt32(), table);
  } else {
    service.last_result = CheckUserItemAccess(service.Db(), service.user_id, item.AsInt32(), kItemWrite, table);
  }
}

std::optional<TAccessLevel> LevelOf(const data::Value& level) {
  if (level.IsNull()) return std::nullopt;
  switch (level.AsInt32()) {
    case 0: return TAccessLevel::Access_Full;
    case 1: return TAccessLevel::Access_Read;
    case 2: return TAccessLevel::Access_None;
    default: return std::nullopt;
  }
}

// Only the owner (of a task also the assignee) changes an item's shares, unless the call
// created the item before.
data::ChangeHandler ShareChange(std::string_view table) {
  return [table](ChangeContext& change) {
    const data::Value item = Judged(change, "ItemId");
    if (!change.Call().ids.IsNewInBatch(table, item)) {
      CheckChangedItem(change, change.Call().ids.Map(table, item), table, true);
    }
    if (!ServiceOf(change).LastResultOK()) return change.Refuse(std::string(kInsufficientShareAccess));
    if (Judged(change, "GroupId").IsNull() ||
        (change.Kind() != ChangeKind::kDelete && (!LevelOf(change.NewValue("AccessLevel")) ||
                                                  change.NewValue("ItemId").IsNull()))) {
      return change.Refuse("A share names its item, its group and an access level of 0, 1 or 2");
    }
    change.MapDeltaId("ItemId", table);
  };
}

// The share is written here, against the level the database holds, so a change that repeats
// the present level writes nothing; a deleted share row withdraws the share.
data::StatementHandler ShareWriter(std::string_view table) {
  return [table](ChangeContext& change) {
    const bool withdrawn = change.Kind() == ChangeKind::kDelete;
    const data::Value& item = withdrawn ? change.OldValue("ItemId") : change.NewValue("ItemId");
    WriteGroupShare(change.Db(), change.Call().ids.Map(table, item).AsInt32(), table,
                    Judged(change, "GroupId").AsInt32(),
                    withdrawn ? TAccessLevel::Access_None : *LevelOf(change.NewValue("AccessLevel")),
                    ShareChanges::kAll);
    return std::string();
  };
}

// A reference saved with a task: an end naming a task inserted earlier in the call takes its
// id; otherwise the change needs the right to change the task at that end.
void TaskReferenceChange(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change)) return;
  const bool task_item = NamesTable(Judged(change, "ItemType"), kTasks);
  if (!task_item && !NamesTable(Judged(change, "RefType"), kTasks)) return;
  const std::string_view end = task_item ? "ItemId" : "RefId";
  const data::Value task = Judged(change, end);
  if (change.Call().ids.IsNewInBatch(kTasks, task)) return change.MapDeltaId(end, kTasks);
  CheckChangedItem(change, task, kTasks, false);
  RefuseUnlessResultOK(change);
}

// A task of a project: new ones take the project saved earlier in the call; changing one
// needs the right to change that task.
void ProjectTaskChange(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kInsert) CheckChangedItem(change, change.OldValue("Id"), kTasks, false);
  if (!RefuseUnlessResultOK(change)) return;
  change.MapDeltaId("ProjectId", kProjects);
  SetOwnerOnInsert(change);
}

}  // namespace

void RegisterCalendarHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizProjectTasksBeforeProcessChange", ProjectTaskChange);
  handlers.AddBeforeChange("bizTaskReferencesBeforeProcessChange", TaskReferenceChange);
  handlers.AddBeforeChange("bizProjectSharesBeforeProcessChange", ShareChange(kProjects));
  handlers.AddBeforeChange("bizTaskSharesBeforeProcessChange", ShareChange(kTasks));
  handlers.AddStatement("bizProjectSharesGenerateSQL", ShareWriter(kProjects));
  handlers.AddStatement("bizTaskSharesGenerateSQL", ShareWriter(kTasks));
}

}  // namespace vex::service
