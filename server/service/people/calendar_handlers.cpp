// The before-change handlers of projects, tasks, task references and item shares, and the share
// writers of projects and tasks.
#include <optional>

#include "server/service/core/access_checks.h"
#include "server/service/core/item_shares.h"
#include "server/service/core/processor_handlers.h"
#include "server/service/core/reference_ends.h"
#include "server/service/people/people_declarations.h"

namespace vex::service {
namespace {

using contract::TAccessLevel;
using contract::TResultCode;
using data::ChangeContext;
using data::ChangeKind;
using data::Value;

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
// id; otherwise the change needs the right to change the task at that end. A reference with no
// task at either end is none of a task's.
void TaskReferenceChange(ChangeContext& change) {
  if (!RefuseUnlessResultOK(change)) return;
  const bool task_item = NamesTable(Judged(change, "ItemType"), kTasks);
  if (!task_item && !NamesTable(Judged(change, "RefType"), kTasks)) {
    ServiceOf(change).last_result = TResultCode::VEX_RESULT_ACCESS_DENIED;
    return change.Refuse(std::string(kInsufficientAccess));
  }
  const std::string_view end = task_item ? "ItemId" : "RefId";
  const data::Value task = Judged(change, end);
  if (change.Call().ids.IsNewInBatch(kTasks, task)) {
    change.MapDeltaId(end, kTasks);
  } else {
    CheckChangedItem(change, task, kTasks, false);
    if (!RefuseUnlessResultOK(change)) return;
  }
  RefuseReferenceToDeletedEnd(change);
}

// What the database holds of a task the change updates: its project and its owner.
struct StoredTask {
  data::Value project, owner;
};

StoredTask StoredTaskOf(ChangeContext& change) {
  if (change.Kind() != ChangeKind::kUpdate) return {};
  const data::QueryResult row =
      change.Db().Execute("SELECT ProjectId, OwnerId FROM qmTasks WHERE Id = $1", {change.OldValue("Id")});
  if (row.RowCount() == 0) return {};
  const auto value = [&](int column) {
    return row.IsNull(0, column) ? Value() : Value(std::stoi(std::string(row.Text(0, column))));
  };
  return {value(0), value(1)};
}

// A task put into a project, new or moved there, needs the right to change the project, unless
// the call inserted the project before.
void CheckTaskProject(ChangeContext& change, const StoredTask& stored) {
  if (change.Kind() == ChangeKind::kDelete) return;
  const data::Value& project = change.NewValue("ProjectId");
  if (project.IsNull() || project == stored.project || change.Call().ids.IsNewInBatch(kProjects, project)) return;
  CheckChangedItem(change, project, kProjects, false);
}

void ProjectChange(ChangeContext& change) {
  if (RefusedAsNameless(change, "ProjectName", kProjectNeedsName)) return;
  ProcessItemChange(change);
}

// A task of the Tasks dataset: as any item, and put into a project only by who may change it.
void TaskChange(ChangeContext& change) {
  if (RefusedAsNameless(change, "Description", kTaskNeedsDescription)) return;
  CheckTaskProject(change, StoredTaskOf(change));
  ProcessItemChange(change);
}

// A task of a project: new ones take the project saved earlier in the call; changing one
// needs the right to change that task, and its owner stays unless he himself changes it.
void ProjectTaskChange(ChangeContext& change) {
  if (RefusedAsNameless(change, "Description", kTaskNeedsDescription)) return;
  const StoredTask stored = StoredTaskOf(change);
  if (change.Kind() != ChangeKind::kInsert) CheckChangedItem(change, change.OldValue("Id"), kTasks, false);
  CheckTaskProject(change, stored);
  if (!RefuseUnlessResultOK(change)) return;
  change.MapDeltaId("ProjectId", kProjects);
  SetOwnerOnInsert(change);
  if (change.Kind() == ChangeKind::kUpdate && stored.owner != Value(ServiceOf(change).user_id))
    change.SetNewValue("OwnerId", stored.owner);
}

}  // namespace

void RegisterCalendarHandlers(data::HandlerRegistry& handlers) {
  handlers.AddBeforeChange("bizProjectsBeforeProcessChange", ProjectChange);
  handlers.AddBeforeChange("bizTasksBeforeProcessChange", TaskChange);
  handlers.AddBeforeChange("bizProjectTasksBeforeProcessChange", ProjectTaskChange);
  handlers.AddBeforeChange("bizTaskReferencesBeforeProcessChange", TaskReferenceChange);
  handlers.AddBeforeChange("bizProjectSharesBeforeProcessChange", ShareChange(kProjects));
  handlers.AddBeforeChange("bizTaskSharesBeforeProcessChange", ShareChange(kTasks));
  handlers.AddStatement("bizProjectSharesGenerateSQL", ShareWriter(kProjects));
  handlers.AddStatement("bizTaskSharesGenerateSQL", ShareWriter(kTasks));
}

}  // namespace vex::service
