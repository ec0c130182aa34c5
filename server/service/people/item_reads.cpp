/*
 * Helpers shared by project and task reads. A check stores its result in context.last_result, and
 * ProjectTasks reads it back to bind project -1 after a failure, so the check must run first. The
 * condition fragments refer to the item as Z.
 */
#include "server/service/people/item_reads.h"

#include "server/service/core/caller_time.h"
#include "server/service/core/data_readers.h"
#include "server/service/core/module_sets.h"
#include "vex/data/item_permission_sql.h"

namespace vex::service {

using contract::TActivityFilter;
using contract::TResultCode;

TResultCode CheckItemRead(ServiceContext& context, std::string_view token, std::string_view table, std::int32_t id,
                          bool only_existing) {
  context.last_result = CheckAccess(context, token, modules::kCalendar);
  // With only_existing, an id of 0 or below skips the item test and keeps the calendar check's
  // result, as for an item not yet saved.
  if (context.LastResultOK() && (!only_existing || id > 0))
    context.last_result = CheckUserItemAccess(context.Db(), context.user_id, id, 0, table);
  return context.last_result;
}

std::string OwnedOrVisible(const ServiceContext& context, std::string_view table, std::string_view owner_column) {
  // Outer parentheses let the fragment be ANDed with other conditions; for owner_column "OwnerId"
  // it reads "(OwnerId = :aCaller OR Z.Id IN…)".
  return "(" + std::string(owner_column) + " = :aCaller OR Z.Id IN" +
         data::ItemPermissionSQL(table, context.user_id) + ")";
}

std::string ActivityCondition(TActivityFilter activity, bool whole_days) {
  switch (activity) {
    case TActivityFilter::aftOpen: return "Z.Completed = 0";
    case TActivityFilter::aftActive:
      // Comparing dates with whole_days counts a task starting later today as active; without it,
      // only start times already past count.
      return std::string("Z.Completed = 0 AND (Z.StartDate IS NULL OR ") +
             (whole_days ? "CAST(Z.StartDate AS date) <= CAST(" + CallersNowSql(":aCaller") + " AS date))"
                         : "Z.StartDate <= LOCALTIMESTAMP)");
    case TActivityFilter::aftAll: break;
  }
  // aftAll, and any value the switch does not list, gives an always-true condition.
  return "1 = 1";
}

std::unique_ptr<rpc::Binary> ItemWithDetails(ServiceContext& context, std::string_view dataset, std::int32_t id,
                                             std::string_view table, data::Dataset details) {
  DatasetOutput output;
  output.Add(DatasetById(context, dataset, id));
  output.Add(std::move(details));
  output.Add(ItemShares(context, id, table));
  return std::move(output).Finish();
}

data::Dataset ProjectTasks(ServiceContext& context, std::int32_t project_id, TActivityFilter activity) {
  // Project -1 is bound after a failed check instead of the requested id.
  return OpenDatasetWhere(context, "ProjectTasks", ActivityCondition(activity, false),
                          {{"AProjectId", context.LastResultOK() ? project_id : -1}});
}

}  // namespace vex::service
