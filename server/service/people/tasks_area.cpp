/*
 * Serves the task calls of the people area: a task with its references; its references, shares or
 * team alone; a paged task list narrowed by owner and activity; saving task deltas in one
 * transaction; and adding references from a task to another item. Reads check the caller's right
 * on the task and leave the outcome in aResultCode. Writes check the calendar module or the
 * caller's write right on the task before any data is changed. The owner filter is turned into SQL
 * here, while permission SQL and activity conditions come from shared helpers.
 */
#include "server/service/people/tasks_area.h"

#include "server/service/core/data_readers.h"
#include "server/service/core/delta_writers.h"
#include "server/service/core/module_sets.h"
#include "server/service/core/reference_ends.h"
#include "server/service/people/item_reads.h"
#include "vex/data/item_permission_sql.h"
#include "vex/data/transaction.h"

namespace vex::service {

using Binary = std::unique_ptr<rpc::Binary>;
using contract::TActivityFilter;
using contract::TOwnerFilter;
using contract::TResultCode;

namespace {

// This is the item table name used for task access checks, permission SQL, references and shares.
constexpr std::string_view kTasks = "qmTasks";

// Personal: his own tasks nobody is assigned to, and those assigned to him; group: those he may
// see through a group or a public flag.
std::string OwnerCondition(const ServiceContext& context, TOwnerFilter owner) {
  // This clause binds :aCaller, so every query that uses it must pass the caller's id under that
  // name.
  const std::string personal = "((Z.OwnerId = :aCaller AND Z.AssignedToId IS NULL) OR Z.AssignedToId = :aCaller)";
  // The group branch puts the caller's id into the permission SQL text itself rather than binding
  // it.
  const std::string group = "Z.Id IN" + data::ItemPermissionSQL(kTasks, context.user_id);
  switch (owner) {
    case TOwnerFilter::oftPersonal: return personal;
    case TOwnerFilter::oftGroup: return group;
    // oftAll, or any value outside the three, falls through to the OR of both clauses.
    case TOwnerFilter::oftAll: break;
  }
  return "(" + personal + " OR " + group + ")";
}

}  // namespace

Binary TasksArea::GetTaskEx(const std::string& aAuthenticationCode, std::int32_t aId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kTasks, aId);
  return ItemWithDetails(context, "Tasks", aId, kTasks, ItemReferences(context, aId, kTasks));
}

Binary TasksArea::GetTaskReferencesDA(const std::string& aAuthenticationCode, std::int32_t aItemId,
                                      TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kTasks, aItemId);
  return SingleDataset(ItemReferences(context, aItemId, kTasks));
}

// A task not saved yet (id 0 or below) has the caller's groups, none sharing it.
Binary TasksArea::GetTaskSharesDA(const std::string& aAuthenticationCode, std::int32_t aId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kTasks, aId, true);
  return SingleDataset(ItemShares(context, aId, kTasks));
}

Binary TasksArea::GetTaskTeam(const std::string& aAuthenticationCode, std::int32_t aTaskId, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = CheckItemRead(context, aAuthenticationCode, kTasks, aTaskId);
  // When the read is refused, the query runs with -1 in place of the task id, so the asked task's
  // team is not read.
  return SingleDataset(OpenDatasetWhere(context, "TaskTeam", {}, {{"aTaskId", context.LastResultOK() ? aTaskId : -1}}));
}

Binary TasksArea::GetTaskSummary(const std::string& aAuthenticationCode, std::int32_t aPageNumber,
                                 std::int32_t aPageSize, const std::string& aOrderBy, TOwnerFilter aOwnerType,
                                 TActivityFilter aActivityType, const contract::TqmFilterCriteriaList* aFilters,
                                 std::int32_t& aTotalRecords, TResultCode& aResultCode) {
  ServiceContext& context = Context();
  aResultCode = context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  // The owner and activity conditions are joined with AND; for example, oftPersonal gives the
  // personal clause AND the ActivityCondition clause.
  const std::string condition = OwnerCondition(context, aOwnerType) + " AND " + ActivityCondition(aActivityType, true);
  return FilteredPage(context, "TaskSummary", condition, {{"aCaller", context.user_id}},
                      {aPageNumber, aPageSize, aOrderBy, aFilters}, aTotalRecords);
}

// One refused change undoes the whole call.
Binary TasksArea::UpdateTasksEx(const std::string& aAuthenticationCode, const rpc::Binary* aDelta,
                                TResultCode& aResultCode) {
  ServiceContext& context = Context();
  // A failed access check is stored, but it does not stop the stream from being read or processed;
  // it keeps the transaction below from committing.
  context.last_result = CheckAccess(context, aAuthenticationCode, modules::kCalendar);
  const data::DataStream stream = ReadStream(context, aDelta);
  std::vector<data::Delta> processed;
  {
    // The transaction lives only in this block, so leaving it without a Commit call, including
    // through an exception, leaves the work uncommitted.
    data::Transaction transaction(context.Db());
    processed = ProcessNamedDeltas(context, stream, {"bizTasks", "bizTaskReferences", "bizTaskShares"});
    // The commit happens only if last_result is still OK after all three delta names have been
    // processed.
    if (context.LastResultOK()) transaction.Commit();
  }
  // The processed deltas are returned even when nothing was committed.
  aResultCode = context.last_result;
  return DeltasToBinary(processed);
}

// The reference from the task, and with `ABidirectional` the one back to it, both or neither; one
// to an item deleted or merged away is refused saying so.
TResultCode TasksArea::CreateTaskReference(const std::string& aAuthenticationCode, std::int32_t aItemId,
                                           std::int32_t ARefId, const std::string& ARefType, bool ABidirectional) {
  ServiceContext& context = Context();
  // Write access is checked only on the source task; the referenced item's rights are not checked
  // here.
  const TResultCode result = CheckItemAccess(context, aAuthenticationCode, modules::kCalendar, kItemWrite, kTasks, aItemId);
  if (result != TResultCode::VEX_RESULT_OK) return result;
  const data::Schema& schema = context.Environment().Schema();
  data::RunInTransaction(context.Db(), [&](data::Connection& db) {
    // A non-empty refusal is thrown as a DataError before either insert, which ends the
    // transaction without writing anything.
    const std::string refusal = DeletedEndRefusal(db, std::string(kTasks), aItemId, ARefType, ARefId);
    if (!refusal.empty()) throw data::DataError(refusal);
    schema.RunCommand(db, "Insert_References",
                      {{"ItemId", aItemId}, {"ItemType", kTasks}, {"RefId", ARefId}, {"RefType", ARefType}});
    // The back reference swaps the item and the reference, so both rows are written in the same
    // transaction or neither is.
    if (ABidirectional) {
      schema.RunCommand(db, "Insert_References",
                        {{"ItemId", ARefId}, {"ItemType", ARefType}, {"RefId", aItemId}, {"RefType", kTasks}});
    }
  });
  // This line is reached only when the transaction body returned without throwing; failures leave
  // through exceptions instead.
  return TResultCode::VEX_RESULT_OK;
}

}  // namespace vex::service
